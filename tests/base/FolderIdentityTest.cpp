#include "base/AppFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

// The running application, its instance lock and its session-end notes are
// found by the application folder's identity. A folder made after another
// was deleted may be given its file number at once, while a process of the
// deleted one still runs: the two must not share an identity, or a start on
// the new folder hands over to the old process.
namespace
{
ino_t fileNumberOf(const juce::File& folder)
{
    struct stat st
    {
    };
    return stat(folder.getFullPathName().toRawUTF8(), &st) == 0 ? st.st_ino : 0;
}

juce::File freshFolder()
{
    return juce::File::getSpecialLocation(juce::File::tempDirectory)
        .getChildFile("cqs_identity_" + juce::Uuid().toDashedString());
}
} // namespace

TEST(FolderIdentity, AFolderGivenADeletedOnesNumberHasAnIdentityOfItsOwn)
{
    const auto deleted = freshFolder();
    ASSERT_TRUE(deleted.createDirectory());
    const auto number = fileNumberOf(deleted);
    const auto identity = AppFiles::FolderIdentity(deleted);
    ASSERT_TRUE(deleted.deleteRecursively());

    // New folders, kept, until one takes the deleted folder's number, which
    // the file system may hold back until its journal has gone to disk.
    juce::Array<juce::File> made;
    juce::File reused;
    for (int attempt = 0; attempt < 300 && reused == juce::File(); ++attempt)
    {
        made.add(freshFolder());
        made.getLast().createDirectory();
        if (fileNumberOf(made.getLast()) == number)
            reused = made.getLast();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto reusedIdentity = reused != juce::File() ? AppFiles::FolderIdentity(reused) : juce::String();
    for (const auto& folder : made) folder.deleteRecursively();
    if (reused == juce::File()) GTEST_SKIP() << "no folder was given the deleted folder's number";

    EXPECT_NE(reusedIdentity, identity);
}

// One folder reached by two paths is one folder.
TEST(FolderIdentity, AFolderReachedThroughALinkIsTheSameFolder)
{
    const auto folder = freshFolder();
    ASSERT_TRUE(folder.createDirectory());
    const auto link = freshFolder();
    ASSERT_TRUE(folder.createSymbolicLink(link, true));
    EXPECT_EQ(AppFiles::FolderIdentity(link), AppFiles::FolderIdentity(folder));
    EXPECT_EQ(AppFiles::FolderIdentity(link.getChildFile("not made/yet")),
              AppFiles::FolderIdentity(folder.getChildFile("not made/yet")));
    link.deleteFile();
    folder.deleteRecursively();
}
