/*
 * Checks the order and content of what a MidiLine gives out after blocks and SysEx dumps are added
 * to it. A parameter edit is seven controllers on one channel, and a newer edit of the same
 * address may replace a waiting one as long as nothing between them fixes the order. The helpers
 * build edits as byte lists, pack them into buffers for add() and drain the line again, so a test
 * compares plain lists of messages. The last test covers the byte rate from which wire times are
 * worked out.
 */
#include <gtest/gtest.h>

#include "PortTestSupport.h"
#include "link/MidiLine.h"

#include <functional>
#include <string>

using namespace porttest;

namespace
{
// A parameter edit on MIDI channel channel + 1: domain, part, block, item, param and the value.
struct ParamEdit
{
    int channel;
    std::array<int, 5> address;
    // Signed, from -8192 to 8191, so that adding 8192 gives a number that fits two 7-bit data
    // bytes.
    int value;
};

std::vector<Bytes> editBytes(const ParamEdit& e)
{
    const int status = 0xB0 + e.channel;
    // The offset value is split into a high and a low part of 7 bits: -10 becomes 8182, sent as 63
    // and 118, and 5 becomes 8197, sent as 64 and 5.
    const int v = e.value + 8192;
    const auto& a = e.address;
    return {{status, 110, a[0]}, {status, 111, a[1]},    {status, 112, a[2]},   {status, 113, a[3]},
            {status, 114, a[4]}, {status, 118, v / 128}, {status, 119, v % 128}};
}

// All events share position 0, and a MidiBuffer keeps events of equal time in the order they were
// added, so the list order is the order the line sees.
juce::MidiBuffer bufferOf(const std::vector<Bytes>& messages)
{
    juce::MidiBuffer b;
    for (const auto& m : messages)
    {
        const auto data = cqstest::blockOf(m);
        b.addEvent(juce::MidiMessage(data.getData(), static_cast<int>(data.getSize())), 0);
    }
    return b;
}

juce::MidiBuffer bufferOf(const ParamEdit& e)
{
    return bufferOf(editBytes(e));
}

// Each take() removes one message, so the result is the exact sending order and the line is empty
// afterwards.
std::vector<Bytes> drain(MidiLine& line)
{
    std::vector<Bytes> out;
    while (!line.isEmpty())
    {
        const auto m = line.take();
        out.push_back(bytesOf(m.getRawData(), static_cast<size_t>(m.getRawDataSize())));
    }
    return out;
}

std::vector<Bytes> joined(std::initializer_list<std::vector<Bytes>> parts)
{
    std::vector<Bytes> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The three level edits share one address and differ only in value, so they can replace each
// other. The edits after them change just one thing each, the param, the channel or the part,
// which makes them separate addresses.
const ParamEdit levelA{0, {1, 0, 1, 0, 20}, -10};
const ParamEdit levelA2{0, {1, 0, 1, 0, 20}, 5};
const ParamEdit levelA3{0, {1, 0, 1, 0, 20}, 7};
const ParamEdit panA{0, {1, 0, 1, 0, 22}, 3};
const ParamEdit levelOtherChannel{4, {1, 0, 1, 0, 20}, 9};
const ParamEdit levelOtherPart{0, {1, 1, 1, 0, 20}, 9};
const Bytes note{0x90, 60, 100};
const Bytes timingClock{0xF8};
const Bytes programChange{0xC0, 5};
const Bytes request{0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7};
} // namespace

// What the line holds after the blocks are handed to it in order.
TEST(MidiLine, EditsOfOneAddressKeepTheLastValueWhereNothingElseBindsTheOrder)
{
    struct Case
    {
        const char* name;
        // Each inner list is handed over in its own add() call, so an edit can meet a waiting one
        // from an earlier block.
        std::vector<std::vector<Bytes>> blocks;
        std::vector<Bytes> leaves;
    };
    // In the first case the newest value moves into the oldest waiting place, so 28 messages
    // shrink to 14 and the level still leaves before the pan. A clock does not prevent this, but
    // after a request, note or program change the newer edit must stay behind, or its value would
    // overtake that message. Seven controllers count as an edit only in the order 110 to 114, 118,
    // 119 and on one channel; otherwise they all leave unchanged, even when a later set differs
    // only in value.
    const std::vector<Case> cases{
        {"a newer value takes the place of the waiting one",
         {editBytes(levelA), editBytes(panA), editBytes(levelA2), editBytes(levelA3)},
         joined({editBytes(levelA3), editBytes(panA)})},
        {"other channels and parts are other addresses",
         {editBytes(levelA), editBytes(levelOtherChannel), editBytes(levelOtherPart)},
         joined({editBytes(levelA), editBytes(levelOtherChannel), editBytes(levelOtherPart)})},
        {"a clockTick between binds nothing",
         {editBytes(levelA), {timingClock}, editBytes(levelA2)},
         joined({editBytes(levelA2), {timingClock}})},
        {"a request is not overtaken",
         {editBytes(levelA), {request}, editBytes(levelA2)},
         joined({editBytes(levelA), {request}, editBytes(levelA2)})},
        {"nor a note or a program change",
         {editBytes(levelA), {note}, editBytes(levelA2), {programChange}, editBytes(levelA3)},
         joined({editBytes(levelA), {note}, editBytes(levelA2), {programChange}, editBytes(levelA3)})},
        {"edits in one block are units each, the controller before them is not",
         {joined({{{0xB0, 10, 66}}, editBytes(panA), editBytes(levelA)}), editBytes(levelA2)},
         joined({{{0xB0, 10, 66}}, editBytes(panA), editBytes(levelA2)})},
        {"seven controllers out of order are no edit",
         {{{0xB0, 111, 0},
           {0xB0, 110, 1},
           {0xB0, 112, 1},
           {0xB0, 113, 0},
           {0xB0, 114, 20},
           {0xB0, 118, 64},
           {0xB0, 119, 0}},
          editBytes(levelA)},
         {{0xB0, 111, 0},
          {0xB0, 110, 1},
          {0xB0, 112, 1},
          {0xB0, 113, 0},
          {0xB0, 114, 20},
          {0xB0, 118, 64},
          {0xB0, 119, 0},
          {0xB0, 110, 1},
          {0xB0, 111, 0},
          {0xB0, 112, 1},
          {0xB0, 113, 0},
          {0xB0, 114, 20},
          {0xB0, 118, 63},
          {0xB0, 119, 118}}},
        {"nor are seven spread over two channels",
         {{{0xB0, 110, 1},
           {0xB0, 111, 0},
           {0xB0, 112, 1},
           {0xB0, 113, 0},
           {0xB0, 114, 20},
           {0xB0, 118, 64},
           {0xB1, 119, 0}},
          {{0xB0, 110, 1},
           {0xB0, 111, 0},
           {0xB0, 112, 1},
           {0xB0, 113, 0},
           {0xB0, 114, 20},
           {0xB0, 118, 65},
           {0xB1, 119, 0}}},
         {{0xB0, 110, 1},
          {0xB0, 111, 0},
          {0xB0, 112, 1},
          {0xB0, 113, 0},
          {0xB0, 114, 20},
          {0xB0, 118, 64},
          {0xB1, 119, 0},
          {0xB0, 110, 1},
          {0xB0, 111, 0},
          {0xB0, 112, 1},
          {0xB0, 113, 0},
          {0xB0, 114, 20},
          {0xB0, 118, 65},
          {0xB1, 119, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MidiLine line;
        for (const auto& b : c.blocks) line.add(bufferOf(b));
        // The size counts single messages and not edits, so a replaced edit must not add to it.
        EXPECT_EQ(line.size(), static_cast<int>(c.leaves.size()));
        EXPECT_EQ(drain(line), c.leaves);
    }
}

// Once the first of its seven controllers is on the line an edit is no
// longer waiting: a newer value follows it whole.
TEST(MidiLine, AnEditOnTheLineIsNeitherChangedNorSplit)
{
    MidiLine line;
    line.add(bufferOf(levelA));
    std::vector<Bytes> sent;
    // Only the first of seven controllers leaves here. The other six must still carry the old
    // value, or the receiver would get an address and value from two different edits.
    const auto first = line.take();
    sent.push_back(bytesOf(first.getRawData(), static_cast<size_t>(first.getRawDataSize())));
    line.add(bufferOf(panA));
    line.add(bufferOf(levelA2));
    // This replaces levelA2, which is still waiting behind the pan edit. The result is 21
    // messages: the started edit, the pan and the last level.
    line.add(bufferOf(levelA3));
    for (const auto& m : drain(line)) sent.push_back(m);
    EXPECT_EQ(sent, joined({editBytes(levelA), editBytes(panA), editBytes(levelA3)}));
}

TEST(MidiLine, ASysExLeavesInItsPiecesWithNothingBetween)
{
    const Bytes dump = sysEx(600);
    const auto data = cqstest::blockOf(dump);
    MidiLine line;
    line.add(bufferOf(levelA));
    line.addSysEx(data.getData(), static_cast<int>(data.getSize()), 256);
    line.add(bufferOf(levelA2));
    // A length of 0 must add nothing, neither a message nor an empty piece.
    line.addSysEx(data.getData(), 0, 256);
    // Seven controllers, three pieces of 256, 256 and 88 bytes, and seven more controllers. The
    // second level edit does not replace the first, because the SysEx stands between them.
    EXPECT_EQ(line.size(), 7 + 3 + 7);

    const auto out = drain(line);
    ASSERT_EQ(out.size(), 17u);
    EXPECT_EQ(std::vector<Bytes>(out.begin(), out.begin() + 7), editBytes(levelA));
    EXPECT_EQ(out[7].size(), 256u);
    EXPECT_EQ(out[8].size(), 256u);
    Bytes whole;
    for (size_t i = 7; i < 10; ++i) whole.insert(whole.end(), out[i].begin(), out[i].end());
    EXPECT_EQ(whole, dump);
    EXPECT_EQ(std::vector<Bytes>(out.begin() + 10, out.end()), editBytes(levelA2));
}

TEST(MidiLine, TheRateIsDinUnlessATestSetsAnother)
{
    // DIN MIDI runs at 31250 bits per second with 10 bits on the wire for each byte, which makes
    // 3125 bytes per second. Three bytes therefore take 0.96 ms.
    EXPECT_DOUBLE_EQ(MidiLine::bytesPerSecond(), 3125.0);
    EXPECT_DOUBLE_EQ(MidiLine::wireMs(3), 0.96);
    EXPECT_DOUBLE_EQ(MidiLine::wireMs(21), 6.72);
    {
        // The rate is given in bytes per second, so this is ten times DIN speed. It holds only
        // while the object lives; the check after the scope shows that the old rate is back.
        LineRate fast(31250.0);
        EXPECT_DOUBLE_EQ(MidiLine::wireMs(21), 0.672);
    }
    EXPECT_DOUBLE_EQ(MidiLine::wireMs(21), 6.72);
}
