#include "base/AppFiles.h"
#include "ByteHelpers.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "base/Notices.h"
#include "base/SharedBytes.h"

#include <atomic>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
    EXPECT_EQ(appDir().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "nor its sibling";
}

// Every failed save tells which file and why, once however often it fails.
TEST_F(AppFilesTest, AFailedSaveTellsWhichFileAndWhyOnce)
{
    const auto file = AppFiles::DataFileProgram();
    Notices::Take();
    {
        const cqstest::FileSizeLimit limit(4096);
        EXPECT_FALSE(AppFiles::SaveFileI(file, patternBytes(64 * 1024)));
        EXPECT_FALSE(AppFiles::SaveFileI(file, patternBytes(64 * 1024)));
    }
    const auto told = Notices::Take();
    ASSERT_EQ(told.size(), 1) << told.joinIntoString("; ");
    EXPECT_TRUE(told[0].startsWith("CQS_Program_Data.dat could not be written: ")) << told[0];
    EXPECT_GT(told[0].length(), juce::String("CQS_Program_Data.dat could not be written: ").length())
        << "and why";
}

// A file that is there but cannot be read is held: nothing of this run
// writes it, and the user is told once.
TEST_F(AppFilesTest, AFileThatCannotBeReadIsHeldAndNeverWritten)
{
    const auto folderFile = AppFiles::FavoiritiesFile();
    ASSERT_TRUE(folderFile.createDirectory().wasOk());
    ASSERT_TRUE(folderFile.getChildFile("inside").replaceWithText("kept"));
    juce::MemoryBlock bytes;
    EXPECT_FALSE(AppFiles::ReadWhole(folderFile, bytes));
    EXPECT_TRUE(AppFiles::IsHeld(folderFile));
    EXPECT_FALSE(AppFiles::SaveFileI(folderFile, patternBytes(96)));
    EXPECT_EQ(folderFile.getChildFile("inside").loadFileAsString(), "kept");
    EXPECT_EQ(Notices::Take(),
              juce::StringArray({"Favorites.dat could not be read (a folder has its name): left as it "
                                 "is, changes to it are not kept"}))
        << "told once, for the read; the refused save adds nothing";

    const auto missing = AppFiles::DataFileSetup();
    EXPECT_TRUE(AppFiles::ReadWhole(missing, bytes)) << "a missing file is no damage";
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(AppFiles::IsHeld(missing));
}

TEST_F(AppFilesTest, AFileWithoutReadPermissionIsHeld)
{
    if (geteuid() == 0) GTEST_SKIP() << "running as root, which reads a file whatever its permission bits";
    const auto file = AppFiles::ObjectLib();
    const auto old = patternBytes(50);
    ASSERT_TRUE(AppFiles::SaveFileI(file, old));
    ASSERT_TRUE(file.setReadOnly(true));
    ASSERT_EQ(chmod(file.getFullPathName().toRawUTF8(), 0), 0);
    juce::MemoryBlock bytes;
    EXPECT_FALSE(AppFiles::ReadWhole(file, bytes));
    EXPECT_FALSE(AppFiles::SaveFileI(file, patternBytes(60)));
    ASSERT_EQ(chmod(file.getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_EQ(readAll(file), old);
}

// When no whole copy of a damaged file can be made, the file is not written
// over either.
TEST_F(AppFilesTest, ADamagedFileWhoseCopyCannotBeMadeIsHeld)
{
    const auto file = AppFiles::ObjectLib();
    const auto damaged = patternBytes(10 * 1024);
    ASSERT_TRUE(AppFiles::SaveFileI(file, damaged));
    Notices::Take();
    {
        const cqstest::FileSizeLimit limit(4096);
        EXPECT_EQ(AppFiles::KeepAside(file), juce::File());
    }
    EXPECT_TRUE(AppFiles::IsHeld(file));
    {
        const cqstest::FileSizeLimit limit(4096);
        EXPECT_FALSE(AppFiles::SaveFileI(file, patternBytes(20)));
    }
    EXPECT_EQ(readAll(file), damaged);
    const auto told = Notices::Take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(
        told[0].startsWith("Lib.cadraqsarrlib could not be read whole, and no copy of it could be kept ("))
        << told[0];

    // Room again: the next save keeps the copy first, then writes.
    EXPECT_TRUE(AppFiles::SaveFileI(file, patternBytes(20)));
    EXPECT_EQ(readAll(AppFiles::KeptAsideName(file, 1)), damaged);
    EXPECT_EQ(readAll(file), patternBytes(20));
    EXPECT_FALSE(AppFiles::IsHeld(file));
    EXPECT_EQ(Notices::TakeWithdrawn(), juce::StringArray({told[0]})) << "the hold's notice goes";
}

TEST_F(AppFilesTest, AKeptCopyIsTold)
{
    const auto file = AppFiles::ObjectLib();
    ASSERT_TRUE(AppFiles::SaveFileI(file, patternBytes(40)));
    Notices::Take();
    const auto kept = AppFiles::KeepAside(file);
    EXPECT_EQ(
        Notices::Take(),
        juce::StringArray({"Lib.cadraqsarrlib could not be read whole: kept as Lib.cadraqsarrlib.damaged"}));
    EXPECT_EQ(kept.getFileName(), "Lib.cadraqsarrlib.damaged");
}

// What killed writes leave is removed at the next start; a kept copy is not.
TEST_F(AppFilesTest, LeftoversOfUnfinishedWritesAreRemovedAndKeptCopiesStay)
{
    const char* leftovers[] = {"Lib.cadraqsarrlib.3fa2c19d07e1b2c4.partial", "CQS_Program_Data.dat.1.partial",
                               "Lib.cadraqsarrlib_temp1a2b3c4d.damaged", "Favorites_temp5f.dat",
                               "ruravarozuvov_tempdeadbeef.dat"};
    const char* kept[] = {
        "Lib.cadraqsarrlib.damaged", "Lib.cadraqsarrlib (2).damaged", "Favorites.dat", "CQS_Program_Data.dat",
        "preset.cadraqsarr",         "Simulator.dat.damaged"};
    ASSERT_TRUE(appDir().createDirectory().wasOk());
    for (const auto* name : leftovers)
    {
        EXPECT_TRUE(AppFiles::IsLeftoverName(name)) << name;
        ASSERT_TRUE(appDir().getChildFile(name).replaceWithText("x"));
    }
    for (const auto* name : kept)
    {
        EXPECT_FALSE(AppFiles::IsLeftoverName(name)) << name;
        ASSERT_TRUE(appDir().getChildFile(name).replaceWithText("y"));
    }
    AppFiles::RemoveLeftovers();
    for (const auto* name : leftovers) EXPECT_FALSE(appDir().getChildFile(name).exists()) << name;
    for (const auto* name : kept) EXPECT_TRUE(appDir().getChildFile(name).existsAsFile()) << name;
}

// A write killed at any moment leaves the file as it was or as it was to be,
// never cut; its sibling is a leftover, never named like a kept copy.
TEST_F(AppFilesTest, AKillDuringAWriteLeavesTheOldOrTheNewFileWhole)
{
    const auto file = AppFiles::DataFileProgram();
    const auto old = patternBytes(1000, 3);
    ASSERT_TRUE(AppFiles::SaveFileI(file, old));
    const auto next = patternBytes(16 * 1024 * 1024, 4);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        for (;;) AppFiles::WriteWhole(file, next.getData(), next.getSize());
    }
    const auto writing = [&]
    {
        for (const auto& entry : juce::RangedDirectoryIterator(appDir(), false, "*.partial"))
            if (entry.getFileSize() > 0) return true;
        return false;
    };
    const auto deadline = juce::Time::getMillisecondCounter() + cqstest::waitLimitMs;
    while (!writing() && juce::Time::getMillisecondCounter() < deadline) juce::Thread::yield();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const auto after = readAll(file);
    EXPECT_TRUE(after == old || after == next) << "never cut: " << after.getSize() << " bytes";
    for (const auto& entry : juce::RangedDirectoryIterator(appDir(), false, "*"))
    {
        const auto name = entry.getFile().getFileName();
        EXPECT_TRUE(name == "CQS_Program_Data.dat" || AppFiles::IsLeftoverName(name)) << name;
        EXPECT_FALSE(name.endsWith(".damaged")) << name;
    }
    AppFiles::RemoveLeftovers();
    EXPECT_EQ(appDir().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

// A save that another writer overtakes between its read and its write, that
// writer holding another lock (it reached the folder by another road), takes
// the other's bytes in before it writes; one overtaken every time stops and
// says so, the other's bytes left in place.
TEST_F(AppFilesTest, ASaveOvertakenByAnotherWriterTakesItsBytesIn)
{
    const auto file = AppFiles::DataFileProgram();
    ASSERT_TRUE(AppFiles::SaveFileS(file, "a"));
    // Lines: what this writer has, and each read's lines it lacks.
    const auto mergeOf = [](juce::StringArray& mine)
    {
        return [&mine](const juce::MemoryBlock& onDisk, const AppFiles::Stamp&) -> std::optional<SharedBytes>
        {
            for (const auto& line : juce::StringArray::fromLines(onDisk.toString()))
                mine.addIfNotAlreadyThere(line);
            const auto text = mine.joinIntoString("\n");
            return SharedBytes(juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8()));
        };
    };
    const auto otherWrites = [&file](const juce::String& text)
    { ASSERT_TRUE(AppFiles::WriteWhole(file, text.toRawUTF8(), text.getNumBytesAsUTF8()).wasOk()); };

    juce::StringArray mine{"b"};
    int rounds = 0;
    const auto merge = mergeOf(mine);
    EXPECT_TRUE(AppFiles::SaveMerged(file,
                                     [&](const juce::MemoryBlock& onDisk, const AppFiles::Stamp& read)
                                     {
                                         if (++rounds == 1) otherWrites("a\nc");
                                         return merge(onDisk, read);
                                     }));
    EXPECT_EQ(rounds, 2);
    auto lines = juce::StringArray::fromLines(file.loadFileAsString());
    lines.sort(false);
    EXPECT_EQ(lines.joinIntoString(","), "a,b,c");

    juce::StringArray always{"d"};
    int n = 0;
    const auto alwaysMerge = mergeOf(always);
    EXPECT_FALSE(AppFiles::SaveMerged(file,
                                      [&](const juce::MemoryBlock& onDisk, const AppFiles::Stamp& read)
                                      {
                                          otherWrites("other " + juce::String(++n));
                                          return alwaysMerge(onDisk, read);
                                      }));
    EXPECT_EQ(file.loadFileAsString(), "other " + juce::String(n));
    EXPECT_TRUE(Notices::Take().joinIntoString("\n").contains(file.getFileName() + " could not be written"));
}

// Another writer renames its whole file in place every few milliseconds
// while saves take its lines in: however the two interleave, no line it
// stored is gone after, even one it put in place between a save's last
// check of the file and its write. Each of its files is the one it read and
// a line of its own. Like a second editor, which keeps what it stored, it
// does not build on a file without its last line while the file holding
// that line is still on the disk: a save that took its file out puts it
// back a moment later, and whatever reads in that moment sees the save's
// file without it (the README says what a sync tool meets there). It reads
// again once its file is back in place or gone.
TEST_F(AppFilesTest, EveryLineAnotherWriterRenamedInOutlivesTheSavesAroundIt)
{
    const auto file = AppFiles::DataFileProgram();
    ASSERT_TRUE(AppFiles::SaveFileS(file, "start"));
    std::atomic<int> stored{0};
    std::jthread other(
        [&](std::stop_token ended)
        {
            const auto temp = file.getSiblingFile(".sync-" + file.getFileName());
            // Its last file, held open: its links tell whether it is still
            // on the disk under any name.
            int last = -1;
            const auto lastGone = [&last]
            {
                struct stat st
                {
                };
                return last < 0 || (fstat(last, &st) == 0 && st.st_nlink == 0);
            };
            while (!ended.stop_requested())
            {
                const auto lastLine = "other " + juce::String(stored.load());
                juce::String text;
                for (const auto deadline = juce::Time::getMillisecondCounter() + cqstest::waitLimitMs;;)
                {
                    const bool gone = lastGone();
                    text = file.loadFileAsString();
                    if (gone || juce::StringArray::fromLines(text).contains(lastLine) ||
                        juce::Time::getMillisecondCounter() > deadline)
                        break;
                    std::this_thread::yield();
                }
                ASSERT_TRUE(temp.replaceWithText(text + "\nother " + juce::String(stored + 1)));
                if (last >= 0) close(last);
                last = open(temp.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(last, 0);
                ASSERT_EQ(std::rename(temp.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()),
                          0);
                ++stored;
                juce::Thread::sleep(5);
            }
            if (last >= 0) close(last);
        });
    for (int save = 0; save < 400; ++save)
        AppFiles::SaveMerged(file,
                             [save](const juce::MemoryBlock& onDisk, const AppFiles::Stamp&)
                             {
                                 const auto text = onDisk.toString() + "\nmine " + juce::String(save);
                                 return SharedBytes(
                                     juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8()));
                             });
    other.request_stop();
    other.join();
    Notices::Take();

    const auto lines = juce::StringArray::fromLines(file.loadFileAsString());
    ASSERT_GT(stored.load(), 0);
    for (int n = 1; n <= stored; ++n)
        ASSERT_TRUE(lines.contains("other " + juce::String(n))) << n << " of " << stored;
}
