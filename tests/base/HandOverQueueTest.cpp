#include "base/HandOverQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
TEST(HandOverQueue, KeepsOrderAndRefusesWhatDoesNotFit)
{
    HandOverQueue<int, 4> queue;
    int out = -1;
    EXPECT_FALSE(queue.pop(out));
    EXPECT_EQ(out, -1);

    // Capacity 4 holds three entries; the fourth is refused and lost.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(queue.push(i));
    EXPECT_FALSE(queue.push(4));
    EXPECT_EQ(queue.size(), 3);

    std::vector<int> got;
    while (queue.pop(out)) got.push_back(out);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));

    // Room again after the reads, across the end of the storage.
    for (int i = 5; i <= 7; ++i) EXPECT_TRUE(queue.push(i));
    got.clear();
    while (queue.pop(out)) got.push_back(out);
    EXPECT_EQ(got, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(queue.size(), 0);
}

// One thread pushes a numbered stream, retrying while the queue is full; the
// other pops it: every entry arrives once and in order.
TEST(HandOverQueueThreads, OneProducerOneConsumerKeepOrder)
{
    constexpr int count = 200000;
    HandOverQueue<int, 64> queue;
    std::thread producer(
        [&]
        {
            for (int i = 0; i < count; ++i)
                while (!queue.push(i)) std::this_thread::yield();
        });
    int expected = 0;
    bool inOrder = true;
    while (expected < count)
    {
        int v = 0;
        if (!queue.pop(v))
        {
            std::this_thread::yield();
            continue;
        }
        inOrder = inOrder && v == expected;
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(queue.size(), 0);
}
} // namespace
