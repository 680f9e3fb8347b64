#include "base/AppFiles.h"
#include "ByteHelpers.h"
#include "TempAppFolder.h"

#include <gtest/gtest.h>

namespace
{
using cqstest::blockOf;
using cqstest::patternBytes;
using cqstest::readAll;

// Each test gets its own folder standing for the user's application-data
// folder.
class AppFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(root.isDirectory()); }

    juce::File appDir() const { return root.getChildFile("Cadra QS"); }

    cqstest::TempAppFolder folder{"cqs_appfiles"};
    const juce::File& root = folder.root;
};
} // namespace

TEST_F(AppFilesTest, EveryPathLiesInTheAppFolderWithItsOwnName)
{
    const struct
    {
        juce::File (*builder)();
        const char* name;
    } cases[] = {
        {&AppFiles::SettingsFile, "ruravarozuvov.dat"},
        {&AppFiles::DataFileProgram, "CQS_Program_Data.dat"},
        {&AppFiles::DataFileSetup, "CQS_Setup_Data.dat"},
        {&AppFiles::DataFileFXChain, "CQS_FX_Chain_Data.dat"},
        {&AppFiles::DataFileKeyMap, "CQS_KeyMap_Data.dat"},
        {&AppFiles::DataFilePatInt, "CQS_Pat_Int_Data.dat"},
        {&AppFiles::DataFilePatShift, "CQS_Pat_Shift_Data.dat"},
        {&AppFiles::DataFilePatVel, "CQS_Pat_Vel_Data.dat"},
        {&AppFiles::DataFileArpPreset, "CQS_Arp_Data.dat"},
        {&AppFiles::DataFileSong, "CQS_Song_Data.dat"},
        {&AppFiles::DataFileAlg, "CQS_Alg_Data.dat"},
        {&AppFiles::DataFile, "dataCADRAqs.dat"},
        {&AppFiles::FavoiritiesFile, "Favorites.dat"},
        {&AppFiles::ArrangeDrumpad, "drumpad.settings"},
        {&AppFiles::Arrangement, "preset.cadraqsarr"},
        {&AppFiles::ObjectLib, "Lib.cadraqsarrlib"},
    };
    for (const auto& c : cases)
    {
        const auto f = c.builder();
        EXPECT_EQ(f.getFullPathName(), appDir().getChildFile(c.name).getFullPathName()) << c.name;
        EXPECT_EQ(f.getParentDirectory(), AppFiles::AppDirectory()) << c.name;
    }
    EXPECT_EQ(AppFiles::AppFolder(), "Cadra QS" + juce::File::getSeparatorString());
    EXPECT_EQ(AppFiles::AppDirectory(), appDir());

    // Building paths touches no disk: the folder appears with the first write.
    EXPECT_EQ(root.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(AppFilesTest, WithoutOverrideTheFolderIsInTheUserApplicationDataFolder)
{
    AppFiles::SetUserDataRootForTests({});
    const auto appData = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    EXPECT_EQ(AppFiles::AppDirectory(), appData.getChildFile("Cadra QS"));
    EXPECT_EQ(AppFiles::SettingsFile(), appData.getChildFile("Cadra QS").getChildFile("ruravarozuvov.dat"));
}

TEST_F(AppFilesTest, FirstWriteCreatesTheFolderAndWritesTheBytes)
{
    const auto data = patternBytes(1000);
    ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::SettingsFile(), data));
    EXPECT_TRUE(appDir().isDirectory());
    EXPECT_EQ(readAll(AppFiles::SettingsFile()), data);
}

TEST_F(AppFilesTest, RewriteReplacesTheWholeFileAndLeavesNoSibling)
{
    const auto file = AppFiles::FavoiritiesFile();
    ASSERT_TRUE(AppFiles::SaveFileI(file, patternBytes(5000)));
    const auto shorter = blockOf({1, 2, 3});
    ASSERT_TRUE(AppFiles::SaveFileI(file, shorter));
    EXPECT_EQ(readAll(file), shorter);

    ASSERT_TRUE(AppFiles::SaveFileI(file, juce::MemoryBlock()));
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(file.getSize(), 0);

    EXPECT_EQ(appDir().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(AppFilesTest, TextIsWrittenAsUtf8WithoutByteOrderMark)
{
    ASSERT_TRUE(
        AppFiles::SaveFileS(AppFiles::SettingsFile(), juce::String(juce::CharPointer_UTF8("a\xc3\xa9\n1"))));
    EXPECT_EQ(readAll(AppFiles::SettingsFile()), blockOf({'a', 0xc3, 0xa9, '\n', '1'}));
}

TEST_F(AppFilesTest, FailedWriteLeavesTheOldFileIntact)
{
    const auto file = AppFiles::DataFileProgram();
    const auto old = patternBytes(100);
    ASSERT_TRUE(AppFiles::SaveFileI(file, old));

    {
        const cqstest::FileSizeLimit limit(4096);
        EXPECT_FALSE(AppFiles::SaveFileI(file, patternBytes(64 * 1024)));
        EXPECT_FALSE(AppFiles::SaveFileS(file, juce::String::repeatedString("x", 20000)));
    }

    EXPECT_EQ(readAll(file), old);
    EXPECT_EQ(appDir().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(AppFilesTest, WriteIntoAnUncreatableFolderFailsAndChangesNothing)
{
    const auto blocker = blockOf({9, 9});
    ASSERT_TRUE(root.getChildFile("Cadra QS").replaceWithData(blocker.getData(), blocker.getSize()));
    EXPECT_FALSE(AppFiles::SaveFileI(AppFiles::SettingsFile(), patternBytes(10)));
    EXPECT_EQ(readAll(root.getChildFile("Cadra QS")), blocker);
}

// A damaged file is copied beside itself, once per content, and no later save
// of the file touches a kept copy.
TEST_F(AppFilesTest, ADamagedFileIsKeptAsideOnceAndNeverOverwritten)
{
    const auto file = AppFiles::ObjectLib();
    EXPECT_EQ(AppFiles::KeepAside(file), juce::File()) << "missing: nothing to keep";
    ASSERT_TRUE(AppFiles::SaveFileI(file, juce::MemoryBlock()));
    EXPECT_EQ(AppFiles::KeepAside(file), juce::File()) << "empty: nothing to keep";

    const auto first = patternBytes(40, 1);
    ASSERT_TRUE(AppFiles::SaveFileI(file, first));
    const auto kept = AppFiles::KeepAside(file);
    EXPECT_EQ(kept, appDir().getChildFile("Lib.cadraqsarrlib.damaged"));
    EXPECT_EQ(readAll(kept), first);
    EXPECT_EQ(AppFiles::KeepAside(file), kept) << "the same bytes are kept once";
    EXPECT_EQ(readAll(file), first) << "the file itself stays";

    // A save, then another damaged file: a new name, the first copy as it was.
    const auto second = patternBytes(30, 2);
    ASSERT_TRUE(AppFiles::SaveFileI(file, second));
    const auto keptSecond = AppFiles::KeepAside(file);
    EXPECT_EQ(keptSecond, appDir().getChildFile("Lib.cadraqsarrlib (2).damaged"));
    EXPECT_EQ(readAll(keptSecond), second);
    EXPECT_EQ(readAll(kept), first);

    // The first content again is found among the kept copies.
    ASSERT_TRUE(AppFiles::SaveFileI(file, first));
    EXPECT_EQ(AppFiles::KeepAside(file), kept);
    EXPECT_EQ(AppFiles::KeptAsideName(file, 3), appDir().getChildFile("Lib.cadraqsarrlib (3).damaged"));
    EXPECT_FALSE(AppFiles::KeptAsideName(file, 3).exists());
}

TEST_F(AppFilesTest, AKeptCopyThatCannotBeWrittenGivesNoFile)
{
    // Small enough to sit in a stream's buffer until it is closed.
    const auto file = AppFiles::SettingsFile();
    ASSERT_TRUE(AppFiles::SaveFileI(file, patternBytes(10 * 1024)));
    {
        const cqstest::FileSizeLimit limit(4096);
        EXPECT_EQ(AppFiles::KeepAside(file), juce::File());
    }
    EXPECT_FALSE(AppFiles::KeptAsideName(file, 1).exists()) << "no partial copy is left";
}
