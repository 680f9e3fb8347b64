#include "base/SharedLock.h"

#include "TempAppFolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <sys/stat.h>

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

// The lock file is closed to other users, who could otherwise hold a lock of
// it that keeps every instance waiting: one made anew (its folder too), and
// one an earlier run left open to all.
TEST(SharedLock, TheLockFileIsClosedToOtherUsers)
{
    cqstest::TempAppFolder home("cqs_shared_lock");
    const auto leftOpen = home.root.getChildFile("left open.lock");
    ASSERT_TRUE(leftOpen.create().wasOk());
    ASSERT_EQ(chmod(leftOpen.getFullPathName().toRawUTF8(), 0666), 0);
    for (const auto& file : {lockFile(), leftOpen})
    {
        SharedLock lock(file);
        ASSERT_TRUE(lock.TryEnter()) << file.getFullPathName();
        struct stat st
        {
        };
        ASSERT_EQ(stat(file.getFullPathName().toRawUTF8(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file.getFullPathName();
    }
}
