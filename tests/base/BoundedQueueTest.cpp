/*
 * Checks a queue of ints with room for eight: once it is full, each add drops the oldest entry,
 * and index 0 stays the oldest one kept. The tests fill it past capacity, then read it by iterator
 * and index, empty it, or add to it during a walk.
 */
#include "base/BoundedQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Queue = BoundedQueue<int, 8>;

std::vector<int> contents(const Queue& q)
{
    return {q.begin(), q.end()};
}

std::vector<int> run(int first, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + i);
    return v;
}
} // namespace

TEST(BoundedQueue, KeepsTheNewestInOrderHoweverLongItRunsFull)
{
    // Past the capacity, and past as many drops again, the dropped entries
    // are let go of and the newest stay in order.
    for (const int added : {1, 8, 9, 15, 16, 17, 100})
    {
        SCOPED_TRACE(added);
        Queue q;
        for (int i = 0; i < added; ++i) q.add(i);
        // With 17 added, 8 are kept, so the first 9 are gone and the contents run from 9 to 16.
        const int kept = std::min(added, Queue::capacity);
        ASSERT_EQ(q.size(), kept);
        EXPECT_EQ(contents(q), run(added - kept, kept));
        for (int i = 0; i < kept; ++i) EXPECT_EQ(q[i], added - kept + i);
    }
}

TEST(BoundedQueue, ReadsOutsideGiveTheDefault)
{
    Queue q;
    for (int i = 1; i <= 12; ++i) q.add(i);
    EXPECT_EQ(q[-1], 0);
    EXPECT_EQ(q[q.size()], 0);
    EXPECT_EQ(q[0], 5);
}

TEST(BoundedQueue, TakeAllHandsOverOnlyWhatItHolds)
{
    Queue q;
    for (int i = 0; i < 11; ++i) q.add(i);
    // The 99 must not survive: takeAll replaces what the array held.
    juce::Array<int> out{99};
    q.takeAll(out);
    EXPECT_EQ(out, (juce::Array<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(q.isEmpty());
    q.add(42);
    EXPECT_EQ(contents(q), std::vector<int>{42});
}

TEST(BoundedQueue, AWalkSeesWhatIsAddedDuringIt)
{
    Queue q;
    q.add(1);
    std::vector<int> seen;
    // The size is read again on each pass, so the added 2 and 3 are reached.
    for (int i = 0; i < q.size(); ++i)
    {
        seen.push_back(q[i]);
        if (q[i] < 3) q.add(q[i] + 1);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    q.clearQuick();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.begin(), q.end());
}
