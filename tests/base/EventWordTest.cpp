/*
 * Checks the packing of five integers into one event word, the bounded queue that holds such
 * words, and the way words travel from a sender to a listener. A sender adds a word to its own
 * queue and then sends a change message, which carries no data itself. The listener finds the
 * sender by its pointer, walks that queue by index and clears it. Several posts can share one
 * callback, so the queue, not the number of callbacks, tells what happened.
 */
#include "base/EventWord.h"
#include "Waits.h"
#include "base/EventQueue.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <vector>

using cqstest::settle;

namespace
{
struct Fields
{
    int code, id, group, sub, value;
};

TEST(EventWord, PacksAndReadsBackEveryField)
{
    // The rows include the limits of the fields: 65535 for code and id, 4095 for group, 15 for
    // sub, and -32768 to 32767 for the signed value.
    const Fields cases[] = {
        {17, 200, 1234, 3, 8191},     {7, 11, 11, 15, 8192},     {13, 0, 0, 0, -10},
        {65535, 65535, 4095, 15, -1}, {1, 2311, 0, 0, 16000},    {19, 5, 0, 9, -16000},
        {26, 14, 14, 0, 32767},       {72, 138, 138, 1, -32768}, {0, 0, 0, 0, 0},
    };
    for (const auto& f : cases)
    {
        const EventWord w = MakeEventWord(f.code, f.id, f.group, f.sub, f.value);
        EXPECT_EQ(EventCode(w), f.code);
        EXPECT_EQ(EventId(w), f.id);
        EXPECT_EQ(EventGroup(w), f.group);
        EXPECT_EQ(EventSub(w), f.sub);
        EXPECT_EQ(EventValue(w), f.value);
    }
}

TEST(EventWord, LayoutMatchesTheBitPositions)
{
    EXPECT_EQ(MakeEventWord(1, 2, 3, 4, 5),
              (EventWord{1} << 48) | (EventWord{2} << 32) | (3u << 20) | (4u << 16) | 5u);
    // The low half is (group * 16 + sub) * 65536 plus the low 16 bits of the value.
    EXPECT_EQ(EventLowHalf(MakeEventWord(9, 9, 6, 2, -1)), (6u * 16u + 2u) * 65536u + 0xFFFFu);
}

TEST(EventWord, NegativeValueLeavesTheOtherFieldsAlone)
{
    // In 16 bits -10 is 0xFFF6. Its sign bits must be cut off before packing, or they would set
    // every bit of the fields above.
    const EventWord w = MakeEventWord(13, 0x1234, 0xABC, 0x5, -10);
    EXPECT_EQ(EventValue(w), -10);
    EXPECT_EQ(EventCode(w), 13);
    EXPECT_EQ(EventId(w), 0x1234);
    EXPECT_EQ(EventGroup(w), 0xABC);
    EXPECT_EQ(EventSub(w), 0x5);
}

TEST(EventWord, FieldsAreCutToTheirWidth)
{
    // Each input is one bit or more too wide, and the high bits are dropped rather than clamped:
    // group keeps 12 bits, so 0x1003 reads as 3, and sub keeps 4, so 0x14 reads as 4.
    const EventWord w = MakeEventWord(0x1FFFF, 0x10002, 0x1003, 0x14, 0x12345);
    EXPECT_EQ(EventCode(w), 0xFFFF);
    EXPECT_EQ(EventId(w), 2);
    EXPECT_EQ(EventGroup(w), 3);
    EXPECT_EQ(EventSub(w), 4);
    EXPECT_EQ(EventValue(w), 0x2345);
}

TEST(EventWord, LowHalfComparisonSortsLikeTheGroupField)
{
    for (int group : {0, 1, 5, 6, 7, 4095})
        for (int sub : {0, 15})
            for (int value : {-32768, -1, 0, 32767})
            {
                const EventWord w = MakeEventWord(1, 1, group, sub, value);
                // Group starts at bit 20, so with group 0 even sub 15 and value -1 give 0xFFFFF,
                // one below the bound.
                EXPECT_EQ(EventLowHalf(w) < (1u << 20), EventGroup(w) == 0);
                // The bound is 0x5FFFFF, exactly what group 5, sub 15 and value -1 give, so only
                // group 6 and up exceed it.
                EXPECT_EQ(EventLowHalf(w) > 6u * (1u << 20) - 1u, EventGroup(w) >= 6);
            }
}

TEST(EventQueue, CapsWhatItHoldsAndKeepsTheNewestInOrder)
{
    EventQueue q;
    const int extra = 10;
    // The index doubles as the value, so the ten oldest words dropped leave 10 at the front. This
    // holds only while the last index fits the signed 16-bit value.
    for (int i = 0; i < EventQueue::capacity + extra; ++i) q.add(MakeEventWord(1, 0, 0, 0, i));
    ASSERT_EQ(q.size(), EventQueue::capacity);
    EXPECT_EQ(EventValue(q[0]), extra);
    EXPECT_EQ(EventValue(q[q.size() - 1]), EventQueue::capacity + extra - 1);
    q.clearQuick();
    EXPECT_TRUE(q.isEmpty());
    q.add(MakeEventWord(7, 0, 0, 0, 3));
    EXPECT_EQ(q.size(), 1);
}

// A sender of the kind the panels own: a queue and its own broadcaster.
struct Sender : juce::ChangeBroadcaster
{
    void Format_Message(int code, int value)
    {
        events.add(MakeEventWord(code, 42, 11, 3, value));
        // The message is delivered later, from the message loop, and further calls before then
        // merge into the same callback.
        sendChangeMessage();
    }
    EventQueue events;
};

// A listener that walks its children's queues the way every panel does.
struct Walker : juce::ChangeListener
{
    Sender* a = nullptr;
    Sender* b = nullptr;
    int callbacks = 0;
    std::vector<EventWord> handled;
    bool appendDuringWalk = false;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override
    {
        ++callbacks;
        // A source that is neither child gives null, and its queue is left as it was.
        Sender* s = source == a ? a : (source == b ? b : nullptr);
        if (s == nullptr) return;
        for (int i = 0; i < s->events.size(); ++i)
        {
            const EventWord w = s->events[i];
            if (EventCode(w) == 99) continue; // not a code this listener knows
            handled.push_back(w);
            // Only the first word triggers an add; adding on every pass would keep the walk from
            // ending.
            if (appendDuringWalk && i == 0) s->events.add(MakeEventWord(14, 0, 0, 0, 5));
        }
        // This also discards the skipped unknown codes, and keeps handled words from being handled
        // again at the next callback.
        s->events.clearQuick();
    }
};

TEST(EventQueueProtocol, TwoPostsAreDeliveredByOneCallbackInOrder)
{
    Sender s;
    Walker l;
    l.a = &s;
    s.addChangeListener(&l);
    s.Format_Message(72, 5);
    s.Format_Message(13, -10);
    settle();
    EXPECT_EQ(l.callbacks, 1);
    ASSERT_EQ(l.handled.size(), 2u);
    EXPECT_EQ(EventCode(l.handled[0]), 72);
    EXPECT_EQ(EventCode(l.handled[1]), 13);
    EXPECT_EQ(EventValue(l.handled[1]), -10);
    EXPECT_TRUE(s.events.isEmpty());
    // The listener is destroyed before the sender, which holds a plain pointer to it, so it is
    // taken off first.
    s.removeChangeListener(&l);
}

TEST(EventQueueProtocol, WordAddedDuringTheWalkIsHandledInTheSameWalk)
{
    Sender s;
    Walker l;
    l.a = &s;
    l.appendDuringWalk = true;
    s.addChangeListener(&l);
    s.Format_Message(7, 1);
    settle();
    ASSERT_EQ(l.handled.size(), 2u);
    EXPECT_EQ(EventCode(l.handled[1]), 14);
    EXPECT_TRUE(s.events.isEmpty());
    s.removeChangeListener(&l);
}

TEST(EventQueueProtocol, UnknownCodesAndUnknownSendersLeaveNothingBehind)
{
    Sender known, stranger;
    Walker l;
    l.a = &known;
    known.addChangeListener(&l);
    stranger.addChangeListener(&l);
    known.Format_Message(99, 1);
    stranger.Format_Message(7, 1);
    settle();
    EXPECT_TRUE(l.handled.empty());
    EXPECT_TRUE(known.events.isEmpty());
    EXPECT_EQ(stranger.events.size(), 1); // not the listener's child: untouched
    known.removeChangeListener(&l);
    stranger.removeChangeListener(&l);
}
} // namespace
