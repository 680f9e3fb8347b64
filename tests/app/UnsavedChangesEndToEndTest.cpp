#include "AppRun.h"
#include "ByteHelpers.h"
#include "SmallDiskApp.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "base/ObjType.h"
#include "dialogs/WriteSnd.h"
#include "library/LIB_win.h"
#include "library/LibraryFile.h"
#include "link/DataFiles.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// What the user changes while the application folder takes no write (made
// read-only, or its disk full) is kept in memory and saved once it can be:
// at the next change after the cause is gone, or at the quit. The notices of
// the failed saves go once the files are saved well, and a quit that still
// cannot save says so on the status line before the program ends.
namespace
{
using cqstest::AppRun;
using cqstest::pumpUntil;

struct BlockedDisk
{
    const char* what;
    std::function<bool(cqstest::SmallDisk&)> block;
    std::function<bool(cqstest::SmallDisk&)> unblock;
};

const BlockedDisk blockedDisks[] = {
    {"a read-only folder made writable", [](cqstest::SmallDisk& d) { return d.ReadOnly(true); },
     [](cqstest::SmallDisk& d) { return d.ReadOnly(false); }},
    {"a full disk freed", [](cqstest::SmallDisk& d) { return d.Fill(0); },
     [](cqstest::SmallDisk& d) { return d.root.getChildFile("filler").deleteFile(); }},
};

// When the cause is gone: the next change (another favourite) or the quit
// button.
enum class Moment
{
    nextChange,
    quit
};

struct UnsavedCase
{
    const BlockedDisk* disk;
    Moment moment;
};

void PrintTo(const UnsavedCase& c, std::ostream* os)
{
    *os << c.disk->what << (c.moment == Moment::nextChange ? ", then a change" : ", then the quit");
}

const UnsavedCase unsavedCases[] = {{&blockedDisks[0], Moment::nextChange},
                                    {&blockedDisks[0], Moment::quit},
                                    {&blockedDisks[1], Moment::nextChange},
                                    {&blockedDisks[1], Moment::quit}};

constexpr int keptFavorite = 10, keptProgramNumber = 7;
constexpr int laterFavorite = 11;
const char* const programName = "Meanwhile";
const char* const libraryItem = "Kept item";

// The user's steps and what the disk then holds.
struct UnsavedChanges
{
    template <typename Button> static void Press(Button& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
    }

    static bool Told(AppRun& run, const juce::String& start)
    {
        cqstest::settle();
        run.main->appFoot->TakeNotices();
        for (const auto& notice : run.main->appFoot->notices)
            if (notice.startsWith(start)) return true;
        return false;
    }
    static std::string Shown(AppRun& run)
    {
        return run.main->appFoot->notices.joinIntoString(" | ").toStdString();
    }

    // Favourite `slot` of the program browser takes program `number`.
    static void AssignFavorite(AppRun& run, int slot, int number)
    {
        run.main->DISPLAY_ProgSel(true);
        run.main->programSelector->ShowFavorites();
        run.main->programSelector->SetFavorites(slot, 0, number);
    }

    // Channel 1's program written under the name; the number it went to.
    static int WriteProgram(AppRun& run)
    {
        run.main->show_WRITE(true, WriteSnd::programMode, 0, 1, WriteSnd::storeAction);
        auto& dialog = *run.main->writeDialog;
        EXPECT_TRUE(pumpUntil([&] { return cqstest::Offered(dialog); }));
        const int id = dialog.lcd.number;
        dialog.Rename(programName);
        dialog.buttons[0]->Action();
        EXPECT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
        return id;
    }

    // ADD CURRENT under the name, then DONE; the window is closed after.
    static void AddLibraryItem(AppRun& run)
    {
        run.main->libraryWindow = std::make_unique<LIB_win>(run.processor.get());
        auto& panel = *run.main->libraryWindow->panel;
        Press(*panel.buttons[LibClass::addCurrentButton]);
        panel.inputBox->textField.setText(libraryItem);
        Press(panel.inputBox->okButton);
        Press(*panel.buttons[LibClass::doneButton]);
        run.main->libraryWindow.reset();
    }

    static juce::StringArray LibraryNames()
    {
        juce::StringArray names;
        const auto items = LibraryFile::Parse(cqstest::readAll(AppFiles::ObjectLib()));
        if (!items) return names;
        for (const auto& bytes : *items) names.add(LibObj(bytes).NAME());
        return names;
    }

    static int FavoriteOnDisk(int slot)
    {
        const auto bytes = cqstest::readAll(AppFiles::FavoiritiesFile());
        if (bytes.getSize() != DataFiles::favoritesSize) return -1;
        const auto* entry = static_cast<const juce::uint8*>(bytes.getData()) + 3 * slot;
        return entry[1] * 256 + entry[2];
    }

    static juce::String ProgramNameOnDisk(AppRun& run, int id)
    {
        const juce::ScopedLock sl(run.state().stateLock);
        return run.state().qn8.programBank->store.GetObjName(id).trimEnd();
    }
};

class UnsavedChangesThreads : public cqstest::OnSmallDisk<testing::TestWithParam<UnsavedCase>>
{
};
} // namespace

// A favourite assigned, a program written and a library item made while the
// folder takes no write are told as not written; once the cause is gone they
// are saved (at the next change, or at the quit), the notices go, and the
// next start has all three.
TEST_P(UnsavedChangesThreads, TheChangesMadeMeanwhileAreSavedOnceTheyCanBe)
{
    const auto& c = GetParam();
    using F = UnsavedChanges;
    {
        AppRun seed;
    }
    int written = 0;
    {
        AppRun run;
        ASSERT_TRUE(c.disk->block(disk));
        F::AssignFavorite(run, keptFavorite, keptProgramNumber);
        EXPECT_TRUE(F::Told(run, "Favorites.dat could not be written: ")) << F::Shown(run);
        written = F::WriteProgram(run);
        ASSERT_FALSE(run.stored(ObjType::program, written).isEmpty()) << "the instrument took it";
        EXPECT_TRUE(F::Told(run, "CQS_Program_Data.dat could not be written: ")) << F::Shown(run);
        F::AddLibraryItem(run);
        EXPECT_TRUE(F::Told(run, "Lib.cadraqsarrlib could not be written: ")) << F::Shown(run);

        ASSERT_TRUE(c.disk->unblock(disk));
        if (c.moment == Moment::nextChange)
        {
            F::AssignFavorite(run, laterFavorite, keptProgramNumber + 1);
            EXPECT_TRUE(pumpUntil([&] { return F::LibraryNames().contains(libraryItem); }))
                << "the library item is saved with the next change";
            EXPECT_EQ(F::FavoriteOnDisk(keptFavorite), keptProgramNumber);
            EXPECT_FALSE(F::Told(run, "Favorites.dat could not be written"))
                << "a good save takes its notice back: " << F::Shown(run);
            EXPECT_FALSE(F::Told(run, "CQS_Program_Data.dat could not be written")) << F::Shown(run);
            EXPECT_FALSE(F::Told(run, "Lib.cadraqsarrlib could not be written")) << F::Shown(run);
        }
        else
        {
            bool ended = false;
            run.main->endProgram = [&] { ended = true; };
            run.main->Quit();
            EXPECT_TRUE(ended) << "all saved: the quit ends at once. " << F::Shown(run);
        }
    }

    AppRun again;
    EXPECT_EQ(F::FavoriteOnDisk(keptFavorite), keptProgramNumber);
    EXPECT_EQ(F::ProgramNameOnDisk(again, written), programName);
    EXPECT_FALSE(again.stored(ObjType::program, written).isEmpty()) << "the instrument's memory kept it";
    EXPECT_TRUE(F::LibraryNames().contains(libraryItem)) << F::LibraryNames().joinIntoString(", ");
}

INSTANTIATE_TEST_SUITE_P(Roads, UnsavedChangesThreads, testing::ValuesIn(unsavedCases));

namespace
{
class UnsavedAtQuitThreads : public cqstest::OnSmallDisk<testing::TestWithParam<BlockedDisk>>
{
};

void PrintTo(const BlockedDisk& r, std::ostream* os)
{
    *os << r.what;
}
} // namespace

// The cause still there at the quit: the quit asks nothing, it tells on the
// status line which files were still not saved, and the program ends a
// moment later.
TEST_P(UnsavedAtQuitThreads, AQuitThatStillCannotSaveSaysSoOnTheStatusLine)
{
    using F = UnsavedChanges;
    {
        AppRun seed;
    }
    AppRun run;
    ASSERT_TRUE(GetParam().block(disk));
    F::AssignFavorite(run, keptFavorite, keptProgramNumber);

    int ended = 0;
    run.main->endProgram = [&] { ++ended; };
    run.main->Quit();
    EXPECT_EQ(ended, 0) << "the quit first tells";
    EXPECT_TRUE(F::Told(run, "At quit ")) << F::Shown(run);
    const auto& notices = run.main->appFoot->notices;
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_TRUE(notices[notices.size() - 1].contains("Favorites.dat")) << F::Shown(run);
    const auto placed = run.main->appFoot->PlaceNotices();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.front().index, notices.size() - 1) << "the quit's notice shows first, whole";
    EXPECT_TRUE(pumpUntil([&] { return ended == 1; }, MainComp::quitTellingMs + cqstest::waitLimitMs))
        << "and the program ends";
}

INSTANTIATE_TEST_SUITE_P(Roads, UnsavedAtQuitThreads, testing::ValuesIn(blockedDisks));
