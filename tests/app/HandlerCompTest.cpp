/*
 * Rings a HandlerComp from the test's own thread and from another, and counts the callbacks its
 * listener gets. Rings made before the message loop turns merge into one callback, and a ring
 * after that brings a new one. In the first two tests an entry is queued before its ring, so the
 * one callback, which takes the whole queue, finds them all; the last test reads the arrays the
 * component fills itself.
 */
#include "app/HandlerComp.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Stands in for the screen manager: takes everything queued at delivery.
struct Drainer : juce::ChangeListener
{
    // Both pointers must be set before the first delivery, as the callback uses them unchecked.
    std::mutex* lock = nullptr;
    std::vector<int>* queue = nullptr;
    int callbacks = 0;
    std::vector<int> taken;

    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        ++callbacks;
        std::vector<int> copy;
        {
            // Held for the swap alone, so a queueing thread never waits for the append below.
            const std::lock_guard<std::mutex> g(*lock);
            copy.swap(*queue);
        }
        taken.insert(taken.end(), copy.begin(), copy.end());
    }
};

void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
}

TEST(HandlerCompThreads, FiftyRingsFromAnotherThreadGiveOneDeliveryOfAll)
{
    HandlerComp bell;
    std::mutex lock;
    std::vector<int> queue;
    Drainer d;
    d.lock = &lock;
    d.queue = &queue;
    bell.addChangeListener(&d);

    std::thread midi(
        [&]
        {
            for (int i = 0; i < 50; ++i)
            {
                {
                    const std::lock_guard<std::mutex> g(lock);
                    queue.push_back(i);
                }
                bell.SendSA();
            }
        });
    // Joined before the loop turns: all fifty entries and rings precede the first delivery, which
    // makes the count of exactly one certain.
    midi.join();
    pump();

    EXPECT_EQ(d.callbacks, 1);
    ASSERT_EQ(d.taken.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(d.taken[static_cast<size_t>(i)], i);

    // A ring after everything was drained delivers with nothing to take.
    bell.SendSA();
    pump();
    EXPECT_EQ(d.callbacks, 2);
    EXPECT_EQ(d.taken.size(), 50u);
    // The listener is declared after the bell and so destroyed first; removing it leaves the bell
    // no dangling pointer.
    bell.removeChangeListener(&d);
}

TEST(HandlerComp, EntriesAfterADeliveryRingAgain)
{
    HandlerComp bell;
    std::mutex lock;
    std::vector<int> queue;
    Drainer d;
    d.lock = &lock;
    d.queue = &queue;
    bell.addChangeListener(&d);
    queue.push_back(1);
    bell.SendSA();
    bell.SendSA();
    pump();
    queue.push_back(2);
    bell.SendSA();
    pump();
    EXPECT_EQ(d.callbacks, 2);
    EXPECT_EQ(d.taken, (std::vector<int>{1, 2}));
    bell.removeChangeListener(&d);
}

TEST(HandlerComp, HostHandOffsAppendAndRing)
{
    HandlerComp bell;
    Drainer d;
    std::mutex lock;
    std::vector<int> none;
    d.lock = &lock;
    d.queue = &none;
    bell.addChangeListener(&d);
    bell.Send_Param_Int(7, 99);
    bell.SendParam(8, 0.5f);
    bell.SendStartGesture(9);
    bell.SendStopGesture(9);
    pump();
    EXPECT_EQ(d.callbacks, 1);
    // Both kinds of value share one row list in call order, while 99 and 0.5 go to separate lists.
    EXPECT_EQ(bell.paramRows, (juce::Array<int>{7, 8}));
    EXPECT_EQ(bell.paramValues, juce::Array<int>{99});
    EXPECT_EQ(bell.paramFloats, juce::Array<float>{0.5f});
    EXPECT_EQ(bell.gestureStarts, juce::Array<int>{9});
    EXPECT_EQ(bell.gestureEnds, juce::Array<int>{9});
    bell.removeChangeListener(&d);
}
} // namespace
