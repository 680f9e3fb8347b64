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
// forward unless it is ending; asked whether it goes on, it says it does
// unless it is ending. One that ends on being brought forward stands for a
// quit clicked as its window came forward.
struct Start
{
    enum class Ends
    {
        never,
        already,
        onComingForward
    };

    explicit Start(Ends ends = Ends::never)
        : ending(ends == Ends::already), endsOnComingForward(ends == Ends::onComingForward),
          instance(AppFiles::AppDirectory(), AppFiles::InstanceLock(), AppFiles::InstancePipe(),
                   [this](SingleInstance::Request request)
                   {
                       if (request == SingleInstance::Request::keepRunning)
                       {
                           ++askedToGoOn;
                           return !ending;
                       }
                       ++asked;
                       if (ending) return false;
                       ++forward;
                       ending = endsOnComingForward;
                       return true;
                   })
    {
    }
    bool ending;
    const bool endsOnComingForward;
    int asked = 0;
    int forward = 0;
    int askedToGoOn = 0;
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
    auto first = std::make_unique<Start>(Start::Ends::already);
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

// A quit clicked as the first came forward is handled after its answer: the
// later start, asking again a moment later, finds it ending and takes its
// place once it has ended, which the next start then finds.
TEST(SingleInstanceThreads, AStartWhoseFirstEndsAsItComesForwardTakesItsPlace)
{
    cqstest::TempAppFolder home("cqs_instances_quit_click");
    auto first = std::make_unique<Start>(Start::Ends::onComingForward);
    ASSERT_TRUE(first->instance.IsFirst());
    Start later;
    ASSERT_FALSE(later.instance.IsFirst());

    auto handedOver = std::async(std::launch::async, [&] { return later.instance.HandOver(); });
    const auto ended = [&]
    { return handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    ASSERT_TRUE(pumpUntil([&] { return first->askedToGoOn >= 1 || ended(); }));
    EXPECT_EQ(first->forward, 1);
    first.reset();
    ASSERT_TRUE(pumpUntil(ended));
    EXPECT_TRUE(handedOver.get()) << "the later start took the first's place";
    EXPECT_TRUE(later.instance.IsFirst());

    Start next;
    EXPECT_FALSE(next.instance.IsFirst());
    EXPECT_FALSE(HandOver(next));
    EXPECT_EQ(later.forward, 1);
}

// One application folder has one instance, however a start spells its path:
// the data folder through a link, the application folder itself a link.
TEST(SingleInstanceThreads, OneApplicationFolderHasOneInstanceHoweverItsPathIsSpelled)
{
    cqstest::TempAppFolder home("cqs_instances_spelled");
    const auto real = home.root.getChildFile("real");
    const auto folder = real.getChildFile(AppFiles::AppFolder());
    ASSERT_TRUE(folder.createDirectory().wasOk());
    const auto linkedRoot = home.root.getChildFile("linked-root");
    const auto otherRoot = home.root.getChildFile("other-root");
    ASSERT_TRUE(real.createSymbolicLink(linkedRoot, false));
    ASSERT_TRUE(otherRoot.createDirectory().wasOk());
    ASSERT_TRUE(folder.createSymbolicLink(otherRoot.getChildFile(AppFiles::AppFolder()), false));

    for (const auto& spelled : {linkedRoot, otherRoot})
    {
        AppFiles::SetUserDataRootForTests(real);
        Start first;
        ASSERT_TRUE(first.instance.IsFirst());
        AppFiles::SetUserDataRootForTests(spelled);
        Start second;
        EXPECT_FALSE(second.instance.IsFirst()) << spelled.getFullPathName();
        EXPECT_FALSE(HandOver(second)) << spelled.getFullPathName();
        EXPECT_EQ(first.forward, 1) << spelled.getFullPathName();
    }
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
