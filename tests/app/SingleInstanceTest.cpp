#include "app/SingleInstance.h"

#include "SmallDisk.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "base/AppFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

using cqstest::pumpUntil;

namespace
{
// Starts of the application on one home folder, made as its start makes
// them; each counts the times it was asked to come forward, and comes
// forward unless it is ending.
struct Start
{
    explicit Start(bool ending = false)
        : ending(ending), instance(AppFiles::InstanceLock(), AppFiles::InstancePipe(),
                                   [this]
                                   {
                                       ++asked;
                                       if (this->ending) return false;
                                       ++forward;
                                       return true;
                                   })
    {
    }
    const bool ending;
    int asked = 0;
    int forward = 0;
    SingleInstance instance;
};

// A later start hands over on a thread of its own, as it does in a process
// of its own, while this thread's message loop answers for the first.
// Whether the later start goes on as the first.
bool HandOver(Start& later)
{
    auto handedOver = std::async(std::launch::async, [&] { return later.instance.HandOver(); });
    EXPECT_TRUE(
        pumpUntil([&] { return handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return handedOver.get();
}
} // namespace

// The first start runs; every later one asks it to come forward and ends
// once it did, and only once the first has ended does the next start run.
TEST(SingleInstanceThreads, TheFirstStartRunsALaterOneBringsItForwardAndEnds)
{
    cqstest::TempAppFolder home("cqs_instances");
    auto first = std::make_unique<Start>();
    ASSERT_TRUE(first->instance.IsFirst());

    for (int later = 1; later <= 3; ++later)
    {
        Start second;
        EXPECT_FALSE(second.instance.IsFirst()) << later;
        EXPECT_FALSE(HandOver(second)) << later;
        EXPECT_FALSE(second.instance.IsFirst()) << later;
        EXPECT_EQ(first->forward, later);
        EXPECT_EQ(second.asked, 0);
    }

    first.reset();
    Start next;
    EXPECT_TRUE(next.instance.IsFirst());
    Start after;
    EXPECT_FALSE(after.instance.IsFirst());
    EXPECT_FALSE(HandOver(after));
    EXPECT_EQ(next.forward, 1);
}

// A start while the first one is ending (its quit under way) is not sent
// away: the first does not come forward, and once it has ended the later
// start takes its place, which the next start then finds.
TEST(SingleInstanceThreads, AStartWhileTheFirstIsEndingTakesItsPlace)
{
    cqstest::TempAppFolder home("cqs_instances_ending");
    auto first = std::make_unique<Start>(true);
    ASSERT_TRUE(first->instance.IsFirst());
    Start later;
    ASSERT_FALSE(later.instance.IsFirst());

    auto handedOver = std::async(std::launch::async, [&] { return later.instance.HandOver(); });
    ASSERT_TRUE(pumpUntil([&] { return first->asked >= 1; }));
    first.reset();
    ASSERT_TRUE(
        pumpUntil([&] { return handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_TRUE(handedOver.get());
    EXPECT_TRUE(later.instance.IsFirst());

    Start next;
    EXPECT_FALSE(next.instance.IsFirst());
    EXPECT_FALSE(HandOver(next));
    EXPECT_EQ(later.forward, 1);
}

// Another user's home folder has an instance of its own.
TEST(SingleInstanceThreads, EveryUserRunsOneInstance)
{
    cqstest::TempAppFolder home("cqs_instances_a");
    const Start first;
    {
        cqstest::TempAppFolder otherHome("cqs_instances_b");
        const Start otherUser;
        EXPECT_TRUE(otherUser.instance.IsFirst());
    }
    AppFiles::SetUserDataRootForTests(home.root);
    const Start second;
    EXPECT_TRUE(first.instance.IsFirst());
    EXPECT_FALSE(second.instance.IsFirst());
}

// The application folder read-only (on a small disk of the test's own, so
// that it refuses root too): the first start still runs alone, and a later
// one still finds it and brings it forward.
TEST(SingleInstanceThreads, ARunningInstanceIsFoundWithTheApplicationFolderReadOnly)
{
    cqstest::SmallDisk disk(1024 * 1024);
    if (!disk.mounted) GTEST_SKIP() << disk.whyNot.toStdString();
    AppFiles::SetUserDataRootForTests(disk.root);
    ASSERT_TRUE(AppFiles::AppDirectory().createDirectory().wasOk());
    ASSERT_TRUE(disk.ReadOnly(true));
    {
        Start first;
        EXPECT_TRUE(first.instance.IsFirst()) << "the first start runs";
        Start second;
        EXPECT_FALSE(second.instance.IsFirst());
        EXPECT_FALSE(HandOver(second));
        EXPECT_EQ(first.forward, 1);
    }
    disk.ReadOnly(false);
    AppFiles::SetUserDataRootForTests({});
}
