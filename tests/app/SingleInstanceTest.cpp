#include "app/SingleInstance.h"

#include "OtherUser.h"
#include "SmallDisk.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "base/AppFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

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
          instance(AppFiles::AppDirectory(), AppFiles::InstanceLock(),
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

using Handed = SingleInstance::Handed;

// A later start hands over on a thread of its own, as it does in a process
// of its own, while this thread's message loop answers for the first.
Handed HandOver(Start& later)
{
    auto handedOver = std::async(std::launch::async, [&] { return later.instance.HandOver(); });
    EXPECT_TRUE(
        pumpUntil([&] { return handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return handedOver.get();
}

// A folder of the test's own in place of /tmp for the private folders, open
// to every user as /tmp is.
struct PrivateBase
{
    PrivateBase()
    {
        folder.createDirectory();
        chmod(folder.getFullPathName().toRawUTF8(), 01777);
        AppFiles::SetPrivateBaseForTests(folder);
    }
    ~PrivateBase()
    {
        AppFiles::SetPrivateBaseForTests({});
        folder.deleteRecursively();
    }
    PrivateBase(const PrivateBase&) = delete;
    PrivateBase& operator=(const PrivateBase&) = delete;

    // The name every start of the user tries first.
    juce::File First() const
    {
        return folder.getChildFile("cadra-qs-" + juce::String(static_cast<int>(geteuid())));
    }

    const juce::File folder{
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("cqs_private_" + juce::String(static_cast<int>(getpid())) + "_" +
                          juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()))};
};
// A folder bound at a second place for as long as this lives.
struct BoundFolder
{
    BoundFolder(const juce::File& folder, const juce::File& at)
        : place(at), bound(mount(folder.getFullPathName().toRawUTF8(), at.getFullPathName().toRawUTF8(),
                                 nullptr, MS_BIND, nullptr) == 0)
    {
    }
    ~BoundFolder()
    {
        if (bound) umount2(place.getFullPathName().toRawUTF8(), MNT_DETACH);
    }
    BoundFolder(const BoundFolder&) = delete;
    BoundFolder& operator=(const BoundFolder&) = delete;

    const juce::File place;
    const bool bound;
};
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
        EXPECT_EQ(HandOver(second), Handed::broughtForward) << later;
        EXPECT_FALSE(second.instance.IsFirst()) << later;
        EXPECT_EQ(first->forward, later);
        EXPECT_EQ(second.asked, 0);
    }

    first.reset();
    Start next;
    EXPECT_TRUE(next.instance.IsFirst());
    Start after;
    EXPECT_FALSE(after.instance.IsFirst());
    EXPECT_EQ(HandOver(after), Handed::broughtForward);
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
    EXPECT_EQ(handedOver.get(), Handed::tookOver);
    EXPECT_TRUE(later.instance.IsFirst());

    Start next;
    EXPECT_FALSE(next.instance.IsFirst());
    EXPECT_EQ(HandOver(next), Handed::broughtForward);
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
    EXPECT_EQ(handedOver.get(), Handed::tookOver) << "the later start took the first's place";
    EXPECT_TRUE(later.instance.IsFirst());

    Start next;
    EXPECT_FALSE(next.instance.IsFirst());
    EXPECT_EQ(HandOver(next), Handed::broughtForward);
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
        EXPECT_EQ(HandOver(second), Handed::broughtForward) << spelled.getFullPathName();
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
// that it refuses root too), or not made and the home folder read-only: the
// first start still runs alone, and a later one still finds it and brings it
// forward.
TEST(SingleInstanceThreads, ARunningInstanceIsFoundWithTheApplicationFolderReadOnly)
{
    for (const bool folderMade : {true, false})
    {
        cqstest::SmallDisk disk(1024 * 1024);
        if (!disk.mounted) GTEST_SKIP() << disk.whyNot.toStdString();
        AppFiles::SetUserDataRootForTests(disk.root);
        if (folderMade)
        {
            ASSERT_TRUE(AppFiles::AppDirectory().createDirectory().wasOk());
        }
        ASSERT_TRUE(disk.ReadOnly(true));
        {
            Start first;
            EXPECT_TRUE(first.instance.IsFirst()) << "the first start runs; folder made: " << folderMade;
            Start second;
            EXPECT_FALSE(second.instance.IsFirst()) << folderMade;
            EXPECT_EQ(HandOver(second), Handed::broughtForward) << folderMade;
            EXPECT_EQ(first.forward, 1) << folderMade;
        }
        disk.ReadOnly(false);
        AppFiles::SetUserDataRootForTests({});
    }
}

// Another user who may read the application folder (a home folder open to
// all) and holds a lock of it, as a running application once did, does not
// keep the user's application from starting: the user's start runs, a later
// one brings it forward, and the other user can take no lock of it.
TEST(SingleInstanceThreads, AnotherUserCannotKeepTheApplicationFromStarting)
{
    cqstest::OtherUser other;
    if (other.cannotMake.isNotEmpty()) GTEST_SKIP() << other.cannotMake;
    cqstest::TempAppFolder home("cqs_instances_other_lock");
    const auto folder = AppFiles::AppDirectory();
    ASSERT_TRUE(folder.createDirectory().wasOk());
    ASSERT_EQ(chmod(home.root.getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ(chmod(folder.getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_TRUE(other.Hold("exec 9<" + folder.getFullPathName().quoted() +
                           " && flock -x 9 && echo held && exec sleep 600"));

    Start first;
    EXPECT_TRUE(first.instance.IsFirst());
    Start second;
    EXPECT_EQ(HandOver(second), Handed::broughtForward);
    EXPECT_EQ(first.forward, 1);
    EXPECT_NE(other.Run("flock -n -x " + AppFiles::InstanceLock().getFullPathName().quoted() + " true"), 0)
        << "the other user took the lock file";
}

// A private folder in /tmp that another user made first, open to them, is
// never used: the running application's pipe lies in a folder of the user's
// own, where the other user can read none of the later starts' requests, and
// a later start finds it there.
TEST(SingleInstanceThreads, AFolderInTmpAnotherUserMadeFirstIsNeverUsed)
{
    cqstest::OtherUser other;
    if (other.cannotMake.isNotEmpty()) GTEST_SKIP() << other.cannotMake;
    cqstest::TempAppFolder home("cqs_instances_other_tmp");
    ASSERT_EQ(chmod(home.root.getFullPathName().toRawUTF8(), 0755), 0);
    const PrivateBase base;
    ASSERT_EQ(other.Run("mkdir -m 777 " + base.First().getFullPathName().quoted()), 0);

    Start first;
    ASSERT_TRUE(first.instance.IsFirst());
    Start second;
    EXPECT_EQ(HandOver(second), Handed::broughtForward);
    EXPECT_EQ(first.forward, 1);

    EXPECT_EQ(base.First().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    EXPECT_NE(AppFiles::PrivateFolder(), base.First());
    const auto readable =
        other.Read("find " + base.folder.getFullPathName().quoted() + " " +
                   home.root.getFullPathName().quoted() + " -readable ! -type d 2>/dev/null");
    EXPECT_TRUE(readable.isEmpty()) << "the other user can read: " << readable;
    // The application's own files are closed to others wherever they lie.
    for (const auto& folder : {AppFiles::PrivateFolder(), AppFiles::AppDirectory()})
        for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", juce::File::findFiles))
        {
            struct stat st
            {
            };
            ASSERT_EQ(lstat(entry.getFile().getFullPathName().toRawUTF8(), &st), 0);
            EXPECT_EQ(st.st_mode & 077, 0u) << entry.getFile().getFullPathName();
        }
}

// The running application is still found, and comes forward, once its
// private folder in /tmp was removed while it ran (as a cleaner of /tmp
// does) and when a later start reaches the application folder through a
// bind mount of the home folder.
TEST(SingleInstanceThreads, TheRunningOneComesForwardWhenItsPipeWasRemovedOrItsFolderBoundElsewhere)
{
    cqstest::TempAppFolder home("cqs_instances_removed");
    const PrivateBase base;
    {
        Start first;
        ASSERT_TRUE(first.instance.IsFirst());
        ASSERT_TRUE(AppFiles::PrivateFolder().deleteRecursively());
        Start second;
        EXPECT_EQ(HandOver(second), Handed::broughtForward);
        EXPECT_EQ(first.forward, 1);
    }

    const cqstest::TempAppFolder bound("cqs_instances_bound");
    const BoundFolder binding(home.root, bound.root);
    if (!binding.bound) GTEST_SKIP() << "this machine lets no folder be bound elsewhere";
    AppFiles::SetUserDataRootForTests(home.root);
    {
        Start first;
        ASSERT_TRUE(first.instance.IsFirst());
        AppFiles::SetUserDataRootForTests(bound.root);
        Start second;
        EXPECT_FALSE(second.instance.IsFirst());
        EXPECT_EQ(HandOver(second), Handed::broughtForward);
        EXPECT_EQ(first.forward, 1);
    }
}

// A start that can neither bring the running application forward nor take
// its place says why and does not run: one whose running application cannot
// be reached, one whose running application hears but never answers (its
// message loop stands still), and one whose lock file another user made in a
// folder open to all.
TEST(SingleInstanceThreads, AStartThatCannotBringTheRunningOneForwardSaysWhy)
{
    cqstest::TempAppFolder home("cqs_instances_unreached");
    {
        Start hung;
        ASSERT_TRUE(hung.instance.IsFirst());
        Start later;
        EXPECT_EQ(later.instance.HandOver(), Handed::notStarted);
        EXPECT_TRUE(later.instance.WhyNot().contains("did not answer")) << later.instance.WhyNot();
        EXPECT_EQ(hung.forward, 0);
    }
    {
        FolderLock runningWithoutPipe(AppFiles::AppDirectory(), AppFiles::InstanceLock());
        ASSERT_TRUE(runningWithoutPipe.TryEnter());
        Start later;
        EXPECT_FALSE(later.instance.IsFirst());
        EXPECT_EQ(HandOver(later), Handed::notStarted);
        EXPECT_TRUE(later.instance.WhyNot().contains(AppFiles::AppDirectory().getFullPathName()))
            << later.instance.WhyNot();
        EXPECT_TRUE(later.instance.WhyNot().contains("could not be reached")) << later.instance.WhyNot();
    }

    cqstest::OtherUser other;
    if (other.cannotMake.isNotEmpty()) GTEST_SKIP() << other.cannotMake;
    ASSERT_TRUE(AppFiles::InstanceLock().deleteFile());
    ASSERT_EQ(chmod(home.root.getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ(chmod(AppFiles::AppDirectory().getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_TRUE(other.Hold("exec 9>" + AppFiles::InstanceLock().getFullPathName().quoted() +
                           " && flock -x 9 && echo held && exec sleep 600"));
    Start start;
    EXPECT_FALSE(start.instance.IsFirst());
    EXPECT_EQ(HandOver(start), Handed::notStarted);
    EXPECT_TRUE(start.instance.WhyNot().contains("another user")) << start.instance.WhyNot();
}
