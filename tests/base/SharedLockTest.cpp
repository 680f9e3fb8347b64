#include "base/SharedLock.h"

#include "TempAppFolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
juce::File lockFile()
{
    return AppFiles::AppDirectory().getChildFile("test.lock");
}
} // namespace

// A lock taken once is not taken again, by another holder or by the same
// thread, until it is given back; then it is free for the next.
TEST(SharedLock, TryEnterTakesAFreeLockOnlyOnce)
{
    cqstest::TempAppFolder home("cqs_shared_lock");
    SharedLock first(lockFile()), second(lockFile());
    ASSERT_TRUE(first.TryEnter());
    EXPECT_FALSE(first.TryEnter());
    EXPECT_FALSE(second.TryEnter());
    first.Exit();
    EXPECT_TRUE(second.TryEnter());
    EXPECT_FALSE(first.TryEnter());

    SharedLock otherFile(AppFiles::AppDirectory().getChildFile("other.lock"));
    EXPECT_TRUE(otherFile.TryEnter());
}

// Enter waits for the holder and lets the holding thread in again; a holder
// that goes away gives the lock back.
TEST(SharedLock, EnterIsTakenAgainByItsThreadAndFreedWithItsHolder)
{
    cqstest::TempAppFolder home("cqs_shared_lock");
    SharedLock probe(lockFile());
    {
        SharedLock held(lockFile());
        held.Enter();
        held.Enter();
        EXPECT_FALSE(probe.TryEnter());
        held.Exit();
        EXPECT_FALSE(probe.TryEnter());
    }
    EXPECT_TRUE(probe.TryEnter());
}

// Holders on several threads, as the instances of a host and their threads
// are, never hold the lock at the same time.
TEST(SharedLockThreads, HoldersOnManyThreadsTakeTurns)
{
    cqstest::TempAppFolder home("cqs_shared_lock");
    constexpr int threads = 4, rounds = 200;
    int inside = 0, most = 0, total = 0;
    std::vector<std::thread> holders;
    for (int t = 0; t < threads; ++t)
        holders.emplace_back(
            [&]
            {
                for (int r = 0; r < rounds; ++r)
                {
                    SharedLock lock(lockFile());
                    lock.Enter();
                    lock.Enter();
                    most = std::max(most, ++inside);
                    std::this_thread::yield();
                    ++total;
                    --inside;
                    lock.Exit();
                }
            });
    for (auto& h : holders) h.join();
    EXPECT_EQ(most, 1);
    EXPECT_EQ(total, threads * rounds);
}
