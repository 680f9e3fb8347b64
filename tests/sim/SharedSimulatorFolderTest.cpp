#include "Waits.h"
#include "base/AppFiles.h"
#include "sim/SharedSimulator.h"

#include <gtest/gtest.h>

// A process may outlive its application folder: a test's home deleted while
// the process still runs, a folder the user removed and made again. A later
// start on a new folder must not take the old process's simulator, which
// keeps what it is given in the deleted folder's memory file.
namespace
{
juce::File freshRoot()
{
    return juce::File::getSpecialLocation(juce::File::tempDirectory)
        .getChildFile("cqs_sim_folder_" + juce::Uuid().toDashedString());
}

// Waits until the simulator is run here or reached through the socket.
bool reached(const SharedSimulator& simulator)
{
    return cqstest::pumpUntil([&] { return simulator.reached(); });
}

struct RootsAway
{
    ~RootsAway()
    {
        AppFiles::SetUserDataRootForTests({});
        for (const auto& root : roots) root.deleteRecursively();
    }
    juce::Array<juce::File> roots;
};
} // namespace

// A later start whose socket name is the deleted folder's, as where a file
// system gives a deleted folder's number again and keeps no birth time: the
// process serving the deleted folder lets the name go, and the later start
// runs a simulator of its own.
TEST(SharedSimulatorFolderThreads, AProcessWhoseFolderIsDeletedServesNoLaterStart)
{
    RootsAway away;
    const auto first = freshRoot();
    away.roots.add(first);
    first.createDirectory();
    AppFiles::SetUserDataRootForTests(first);
    SharedSimulator earlier(AppFiles::SimulatorMemory(), AppFiles::SimulatorSocket());
    ASSERT_TRUE(reached(earlier));
    ASSERT_TRUE(earlier.runsSimulator());
    const auto sharedName = AppFiles::SimulatorSocket();
    ASSERT_TRUE(first.deleteRecursively());

    const auto second = freshRoot();
    away.roots.add(second);
    second.createDirectory();
    AppFiles::SetUserDataRootForTests(second);
    SharedSimulator later(AppFiles::SimulatorMemory(), sharedName);
    EXPECT_TRUE(cqstest::pumpUntil([&] { return later.runsSimulator(); }))
        << "the later folder reached the deleted folder's simulator";
    EXPECT_TRUE(earlier.runsSimulator());
}
