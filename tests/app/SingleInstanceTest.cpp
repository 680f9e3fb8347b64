#include "app/SingleInstance.h"

#include "SmallDisk.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "base/AppFiles.h"

#include <gtest/gtest.h>

#include <memory>

using cqstest::pumpUntil;

namespace
{
// Starts of the application on one home folder, made as its start makes
// them; each counts the times it was asked to come forward.
struct Start
{
    Start() : instance(AppFiles::InstanceLock(), AppFiles::InstancePipe(), [this] { ++forward; }) {}
    int forward = 0;
    SingleInstance instance;
};
} // namespace

// The first start runs; every later one asks it to come forward and ends,
// and only once the first has ended does the next start run.
TEST(SingleInstanceThreads, TheFirstStartRunsALaterOneBringsItForwardAndEnds)
{
    cqstest::TempAppFolder home("cqs_instances");
    auto first = std::make_unique<Start>();
    ASSERT_TRUE(first->instance.IsFirst());

    for (int later = 1; later <= 3; ++later)
    {
        Start second;
        EXPECT_FALSE(second.instance.IsFirst()) << later;
        EXPECT_TRUE(second.instance.AskTheFirstToComeForward()) << later;
        ASSERT_TRUE(pumpUntil([&] { return first->forward == later; }));
        EXPECT_EQ(second.forward, 0);
    }

    first.reset();
    Start next;
    EXPECT_TRUE(next.instance.IsFirst());
    Start after;
    EXPECT_FALSE(after.instance.IsFirst());
    EXPECT_TRUE(after.instance.AskTheFirstToComeForward());
    ASSERT_TRUE(pumpUntil([&] { return next.forward == 1; }));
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
        EXPECT_TRUE(second.instance.AskTheFirstToComeForward());
        EXPECT_TRUE(pumpUntil([&] { return first.forward == 1; }));
    }
    disk.ReadOnly(false);
    AppFiles::SetUserDataRootForTests({});
}
