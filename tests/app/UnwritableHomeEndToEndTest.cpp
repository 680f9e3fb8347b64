#include "AppRun.h"
#include "ByteHelpers.h"
#include "SmallDiskApp.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "app/SessionEndNote.h"
#include "base/Notices.h"
#include "base/ObjType.h"
#include "dialogs/WriteSnd.h"
#include "library/LIB_win.h"
#include "library/LibObj.h"
#include "library/LibraryFile.h"
#include "link/DataFiles.h"
#include "link/SettingsIni.h"
#include "model/Factory_Banks_CQS.h"
#include "model/PlugBank.h"
#include "sim/SimMemoryFile.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

// A home on a disk that takes no write: a read-only folder, a full disk. Every
// failed save is told with its file and why, and no file is replaced, least
// of all one whose damaged bytes could not be kept aside first.
namespace
{
using cqstest::AppRun;
using cqstest::pumpUntil;

struct UnwritableHomeThreads : cqstest::OnSmallDisk<>
{
    // A notice on the footer begins so, once the screens took what waits.
    static bool Told(AppRun& run, const juce::String& start)
    {
        cqstest::settle();
        for (const auto& notice : run.main->appFoot->notices)
            if (notice.startsWith(start)) return true;
        return false;
    }
    // All the footer shows, for a failure's message.
    static std::string Shown(AppRun& run)
    {
        return run.main->appFoot->notices.joinIntoString(" | ").toStdString();
    }

    // Every file of the application folder with its bytes.
    static std::map<juce::String, juce::MemoryBlock> Files()
    {
        std::map<juce::String, juce::MemoryBlock> files;
        for (const auto& entry : juce::RangedDirectoryIterator(AppFiles::AppDirectory(), false, "*"))
            files[entry.getFile().getFileName()] = cqstest::readAll(entry.getFile());
        return files;
    }

    static void Press(LibBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
    }
};
} // namespace

// The application folder read-only: the start says so; a favourite and a
// program written say which file could not be written and why; nothing on
// disk changes.
TEST_F(UnwritableHomeThreads, AReadOnlyFolderTellsEveryFailedSaveAndChangesNothing)
{
    {
        AppRun seed;
    }
    const auto before = Files();
    ASSERT_TRUE(before.contains("ruravarozuvov.dat"));
    ASSERT_TRUE(disk.ReadOnly(true));

    AppRun run;
    EXPECT_TRUE(
        Told(run, "The folder " + AppFiles::AppDirectory().getFullPathName() + " could not be written ("))
        << Shown(run);

    run.main->DISPLAY_ProgSel(true);
    run.main->programSelector->ShowFavorites();
    run.main->programSelector->SetFavorites(10, 0, 7);
    EXPECT_TRUE(Told(run, "Favorites.dat could not be written: ")) << Shown(run);

    run.main->show_WRITE(true, WriteSnd::programMode, 0, 1, WriteSnd::storeAction);
    auto& dialog = *run.main->writeDialog;
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(dialog); }));
    const int id = dialog.lcd.number;
    dialog.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    ASSERT_FALSE(run.stored(ObjType::program, id).isEmpty()) << "the instrument took it";
    EXPECT_TRUE(Told(run, "CQS_Program_Data.dat could not be written: ")) << Shown(run);
    EXPECT_EQ(Files(), before);
}

// A home folder with a long path, read-only: the notice that the
// application folder could not be written names the folder, longer than the
// status line; it shows on the line all the same, cut in the middle of the
// path, its start and its end in the window.
TEST_F(UnwritableHomeThreads, TheNoticeOfAFolderWithALongPathShowsOnTheStatusLine)
{
    auto home = disk.root.getChildFile("home");
    while (home.getFullPathName().length() < 240) home = home.getChildFile("a-rather-long-folder");
    ASSERT_TRUE(home.createDirectory());
    AppFiles::SetUserDataRootForTests(home);
    {
        AppRun seed;
    }
    ASSERT_TRUE(disk.ReadOnly(true));

    AppRun run;
    run.main->setSize(1024, 768);
    const auto folder = AppFiles::AppDirectory().getFullPathName();
    ASSERT_TRUE(Told(run, "The folder " + folder + " could not be written (")) << Shown(run);
    auto& foot = *run.main->appFoot;
    const auto placed = foot.PlaceNotices();
    ASSERT_FALSE(placed.empty());
    const auto& told = foot.notices[placed.front().index];
    EXPECT_TRUE(told.startsWith("The folder " + folder)) << "the latest shows first";
    const auto& shown = placed.front().text;
    EXPECT_TRUE(shown.startsWith("The folder " + folder.substring(0, 20))) << shown;
    EXPECT_TRUE(shown.endsWith("/Cadra QS" + told.fromFirstOccurrenceOf(folder, false, false))) << shown;

    // On the window: the notice's ink from the line's start to its end, short
    // of the wooden side.
    juce::Image window(juce::Image::ARGB, 1024, 768, true);
    {
        juce::Graphics g(window);
        run.main->paintEntireComponent(g, false);
    }
    const auto line = foot.getBounds().withWidth(1024 - foot.getX());
    int first = -1, last = -1;
    for (int x = line.getX(); x < line.getRight(); ++x)
        for (int y = line.getY(); y < line.getBottom(); ++y)
            if (const auto c = window.getPixelAt(x, y); c.getRed() > c.getBlue() + 60 && c.getGreen() > 80)
            {
                if (first < 0) first = x;
                last = x;
            }
    EXPECT_NEAR(first, foot.getX() + placed.front().x, 3) << "after the connection's state";
    EXPECT_TRUE(foot.ShownStatus().endsWith("-LINE")) << foot.ShownStatus();
    EXPECT_LE(last, foot.getX() + foot.LineEnd()) << "short of the window's edge";
    EXPECT_GT(last, foot.getX() + foot.LineEnd() - 40);
}

namespace
{
// A library of `count` items, each as ADD CURRENT makes it.
juce::MemoryBlock Library(int count)
{
    juce::OwnedArray<LibObj> items;
    for (int i = 0; i < count; ++i)
    {
        juce::MemoryBlock arrangement(PlugBank::arrangementSize, true);
        arrangement[25] = static_cast<char>(i % 100 + 1);
        juce::MemoryBlock payload;
        PlugBank::AppendSettingsBlock(payload, arrangement);
        items.add(new LibObj())->set_Item(payload, "Item " + juce::String(i), 0, 0, 0);
    }
    return LibraryFile::CollectData(items);
}
} // namespace

// A 3000-item library with one flipped bit, on a disk too full for its copy
// aside: the file is left as it is, the list shows every item it could read,
// and DONE says why it does not write.
TEST_F(UnwritableHomeThreads, ADamagedLibraryWhoseCopyCannotBeMadeIsNeverWrittenOver)
{
    auto damaged = Library(3000);
    // The length of item 1500 with a digit above 127.
    const size_t length1500 = 10 + 1499 * (10 + 629);
    damaged[static_cast<int>(length1500)] = static_cast<char>(damaged[static_cast<int>(length1500)] | 0x80);
    ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::ObjectLib(), damaged));
    {
        AppRun seed;
    }
    ASSERT_TRUE(disk.Fill(64 * 1024));

    AppRun run;
    run.main->libraryWindow = std::make_unique<LIB_win>(run.processor.get());
    auto& panel = *run.main->libraryWindow->panel;
    EXPECT_EQ(panel.fileList->items.size(), 2999) << "every item it could read";
    const auto file = AppFiles::ObjectLib();
    EXPECT_TRUE(Told(run, "Lib.cadraqsarrlib could not be read whole, and no copy of it could be kept ("))
        << Shown(run);
    EXPECT_FALSE(AppFiles::KeptAsideName(file, 1).exists());

    Press(*panel.buttons[LibClass::doneButton]);
    ASSERT_NE(panel.inputBox, nullptr);
    EXPECT_TRUE(panel.inputBox->isVisible()) << "DONE says why it did not write";
    EXPECT_TRUE(panel.inputBox->prompt.getText().startsWith(
        "Lib.cadraqsarrlib could not be read whole, and no copy of it could be kept ("))
        << "the true reason: " << panel.inputBox->prompt.getText();
    run.main->libraryWindow.reset();
    EXPECT_EQ(cqstest::readAll(file), damaged);
}

// The simulator's memory of 300 stored programs cut by its last byte, on a
// disk too full for its copy aside: the file stays as it was, though the
// simulator keeps every program and goes on storing.
TEST_F(UnwritableHomeThreads, ADamagedSimulatorMemoryWhoseCopyCannotBeMadeIsNeverWrittenOver)
{
    SimMemory memory;
    for (int i = 0; i < 300; ++i)
        memory.objects[{ObjType::program, 1025 + i}] = cqstest::patternBytes(3000, i);
    const auto whole = SimMemoryFile::write(memory, {});
    const juce::MemoryBlock damaged(whole.getData(), whole.getSize() - 1);
    ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::SimulatorMemory(), damaged));
    ASSERT_TRUE(disk.Fill(64 * 1024));

    {
        AppRun run;
        for (int i = 0; i < 300; i += 50)
            EXPECT_EQ(run.stored(ObjType::program, 1025 + i), cqstest::patternBytes(3000, i)) << i;
        EXPECT_TRUE(Told(run, "Simulator.dat could not be read whole, and no copy of it could be kept ("))
            << Shown(run);
        // A store makes the simulator save its memory.
        run.main->show_WRITE(true, WriteSnd::programMode, 0, 1, WriteSnd::storeAction);
        run.main->writeDialog->buttons[0]->Action();
        ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    }
    EXPECT_EQ(cqstest::readAll(AppFiles::SimulatorMemory()), damaged);
}

// A session's end with the application folder read-only, the library
// holding an arrangement kept in no file that its DONE could not write: the
// arrangement goes into the user's kept folder, closed to everyone else,
// which a restart of the computer keeps, whoever holds the private-folder
// names under /tmp. After a restart (/tmp emptied) the next start names
// that file on the status line, and only then, a while later, the files
// still not saved: not the library file, whose list was kept.
TEST_F(UnwritableHomeThreads, ASessionsEndKeepsTheArrangementsWhereARestartFindsThem)
{
    const struct
    {
        const char* what;
        bool namesTaken;
    } cases[] = {
        {"another user holding all sixteen private-folder names", true},
        {"the private folder free", false},
    };
    // The real folders again, however the test ends.
    struct RealFoldersAfter
    {
        ~RealFoldersAfter()
        {
            AppFiles::SetKeptBaseForTests({});
            AppFiles::SetPrivateBaseForTests({});
        }
    } realFoldersAfter;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto keptBase = folder.root.getChildFile(
            juce::String(c.what).retainCharacters("abcdefghijklmnopqrstuvwxyz") + "-share");
        const auto tmp = folder.root.getChildFile(
            juce::String(c.what).retainCharacters("abcdefghijklmnopqrstuvwxyz") + "-tmp");
        ASSERT_TRUE(tmp.createDirectory());
        disk.ReadOnly(false);
        AppFiles::SetUserDataRootForTests(disk.root.getChildFile(c.namesTaken ? "taken" : "free"));
        AppFiles::SetKeptBaseForTests(keptBase);
        AppFiles::SetPrivateBaseForTests(tmp);
        if (c.namesTaken)
            for (int n = 0; n < 16; ++n)
            {
                const auto name = "cadra-qs-" + juce::String(static_cast<int>(geteuid())) +
                                  (n == 0 ? juce::String() : "-" + juce::String(n));
                const auto held = tmp.getChildFile(name);
                ASSERT_EQ(mkdir(held.getFullPathName().toRawUTF8(), 0700), 0);
                ASSERT_EQ(chown(held.getFullPathName().toRawUTF8(), 4242, 4242), 0);
            }
        {
            AppRun seed;
        }
        ASSERT_TRUE(disk.ReadOnly(true));
        {
            AppRun run;
            run.main->endProgram = [] {};
            run.main->libraryWindow = std::make_unique<LIB_win>(run.processor.get());
            auto& panel = *run.main->libraryWindow->panel;
            Press(*panel.buttons[LibClass::addCurrentButton]);
            panel.inputBox->textField.setText("Encore");
            Press(panel.inputBox->okButton);
            Press(*panel.buttons[LibClass::doneButton]);
            ASSERT_TRUE(panel.HoldsUnsaved()) << "DONE wrote nothing";
            run.main->EndSession();
        }
        // The restart.
        ASSERT_TRUE(tmp.deleteRecursively());
        Notices::NewRun();

        AppRun next;
        const auto keptFolder = keptBase.getChildFile("cadra-qs");
        const auto kept = keptFolder.getChildFile("Unsaved arrangements.cadraqsarrlib");
        juce::StringArray names;
        for (const auto& item :
             LibraryFile::Parse(cqstest::readAll(kept)).value_or(std::vector<juce::MemoryBlock>()))
            names.add(LibObj(item).NAME());
        EXPECT_EQ(names, juce::StringArray("Encore"));
        struct stat st
        {
        };
        ASSERT_EQ(stat(keptFolder.getFullPathName().toRawUTF8(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "the user's alone";

        auto& foot = *next.main->appFoot;
        const auto where = SessionEndNote::ArrangementsKeptIn(kept);
        ASSERT_TRUE(pumpUntil([&] { return foot.notices.contains(where); })) << Shown(next);
        cqstest::settle();
        const auto placed = foot.PlaceNotices();
        ASSERT_FALSE(placed.empty());
        EXPECT_EQ(foot.notices[placed.front().index], where) << "on the status line, the latest";
        const auto notSaved = [&]
        {
            for (const auto& notice : foot.notices)
                if (notice.startsWith(SessionEndNote::sessionEnd)) return notice;
            return juce::String();
        };
        EXPECT_EQ(notSaved(), juce::String()) << "told only once the first could be read";
        // What follows is the same whoever holds /tmp.
        if (c.namesTaken) continue;
        ASSERT_TRUE(
            pumpUntil([&] { return notSaved().isNotEmpty(); }, SessionEndNote::readMs + cqstest::waitLimitMs))
            << Shown(next);
        EXPECT_FALSE(notSaved().contains(AppFiles::ObjectLib().getFileName())) << notSaved();
    }
}
