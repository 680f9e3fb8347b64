/*
 * Checks that many rings of a HandlerComp merge into few deliveries without losing queued work. A
 * Drainer registers as its change listener and empties its own locked queue at each callback, so
 * one callback may serve many entries. The tests ring first and call settle afterwards to let the
 * pending delivery run, then compare the callback count with what was taken.
 */
#include "base/HandlerComp.h"
#include "Waits.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using cqstest::settle;

namespace
{
// Stands in for the screen manager: takes everything queued at delivery.
struct Drainer : juce::ChangeListener
{
    explicit Drainer(HandlerComp& b) : bell(b) { bell.addChangeListener(this); }
    ~Drainer() override { bell.removeChangeListener(this); }

    // Queues an entry as the MIDI thread does, under the lock.
    void add(int entry)
    {
        const std::lock_guard<std::mutex> g(lock);
        queue.push_back(entry);
    }

    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        ++callbacks;
        std::vector<int> copy;
        {
            // Only the swap happens under the lock, so a thread in add never waits for the copying
            // into taken.
            const std::lock_guard<std::mutex> g(lock);
            copy.swap(queue);
        }
        taken.insert(taken.end(), copy.begin(), copy.end());
    }

    HandlerComp& bell;
    std::mutex lock;
    std::vector<int> queue;
    int callbacks = 0;
    std::vector<int> taken;
};

TEST(HandlerCompThreads, FiftyRingsFromAnotherThreadGiveOneDeliveryOfAll)
{
    HandlerComp bell;
    Drainer d(bell);

    std::thread midi(
        [&]
        {
            for (int i = 0; i < 50; ++i)
            {
                // The entry goes in before the ring: rung first, a delivery could run in between
                // and miss it.
                d.add(i);
                bell.SendSA();
            }
        });
    midi.join();
    settle();

    EXPECT_EQ(d.callbacks, 1);
    ASSERT_EQ(d.taken.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(d.taken[static_cast<size_t>(i)], i);

    // A ring after everything was drained delivers with nothing to take.
    bell.SendSA();
    settle();
    EXPECT_EQ(d.callbacks, 2);
    EXPECT_EQ(d.taken.size(), 50u);
}

TEST(HandlerComp, EntriesAfterADeliveryRingAgain)
{
    HandlerComp bell;
    Drainer d(bell);
    d.add(1);
    bell.SendSA();
    bell.SendSA();
    settle();
    d.add(2);
    bell.SendSA();
    settle();
    EXPECT_EQ(d.callbacks, 2);
    EXPECT_EQ(d.taken, (std::vector<int>{1, 2}));
}

// Both kinds of value append their row to paramRows but their value to separate arrays, so indexes
// do not line up: row 8 is at index 1, its 0.5 at index 0 of paramFloats.
TEST(HandlerComp, HostHandOffsAppendAndRing)
{
    HandlerComp bell;
    Drainer d(bell);
    bell.Send_Param_Int(7, 99);
    bell.SendParam(8, 0.5f);
    bell.SendStartGesture(9);
    bell.SendStopGesture(9);
    settle();
    EXPECT_EQ(d.callbacks, 1);
    EXPECT_EQ(bell.paramRows, (juce::Array<int>{7, 8}));
    EXPECT_EQ(bell.paramValues, juce::Array<int>{99});
    EXPECT_EQ(bell.paramFloats, juce::Array<float>{0.5f});
    EXPECT_EQ(bell.gestureStarts, juce::Array<int>{9});
    EXPECT_EQ(bell.gestureEnds, juce::Array<int>{9});
}
} // namespace
