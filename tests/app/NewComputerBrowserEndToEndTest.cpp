#include "WriteDialogSteps.h"
#include "app/RestartFixture.h"
#include "app/UserProgramsBank.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "model/ObjMultiClass.h"
#include "progedit/Prg_Copy.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// A musician's new computer: the application folder holds only the
// simulator's memory, and the instrument holds the musician's own programs
// and setups, channel 1 playing one of them. The browsers mark what the
// instrument plays and step on from it through what the bank or the
// instrument is known to hold; the empty USER lists say that the instrument
// may hold more.
namespace
{
using cqstest::AppRun;
using cqstest::RestartedMusician;
using cqstest::ScreensFixture;

constexpr int stagePiano = 1025, lastHeldInARow = 1030, lastHeld = 1040;
constexpr int lastFactory = 1024;
// Long enough for the start's read of channel 1: the splash goes at the
// musician's click.
constexpr int readUnderSplashMs = 120000;

struct Held
{
    int id;
    const char* name;
};

const Held programsHeld[] = {{1025, "Stage Piano"}, {1026, "Dance Keys"}, {1027, "Warm Pad"},
                             {1028, "Brass Stabs"}, {1029, "Soft Choir"}, {1030, "Velvet Keys"},
                             {1032, "Organ Lead"},  {1040, "Night Bass"}};
const Held setupsHeld[] = {{1025, "Gig Split"}, {1026, "Ballad Layers"}};

// The instrument as the musician left it, in its memory file, before the
// application ever ran on this computer: channel 1 plays Stage Piano, the
// setup edit buffer holds Gig Split.
void InstrumentOfTheMusician()
{
    InstrumentSimulator sim([](const juce::MemoryBlock&) {});
    sim.keepMemoryIn(AppFiles::SimulatorMemory());
    sim.changeOnPanel(
        [](SimMemory& m)
        {
            for (const auto& h : programsHeld)
                m.objects[{ObjType::program, h.id}] = cqstest::StoredObject(ObjType::program, h.name);
            for (const auto& h : setupsHeld)
                m.objects[{ObjType::setup, h.id}] = cqstest::StoredObject(ObjType::setup, h.name);
        });
    const juce::uint8 chosen[] = {0xF0,
                                  0x07,
                                  0x42,
                                  0x01,
                                  0x00,
                                  OwnSysEx::PROGRAM_SELECT,
                                  0x00,
                                  OwnSysEx::high7(stagePiano),
                                  OwnSysEx::low7(stagePiano),
                                  0xF7};
    const juce::uint8 setup[] = {0xF0,
                                 0x07,
                                 0x42,
                                 0x01,
                                 0x00,
                                 OwnSysEx::SETUP_SELECT,
                                 OwnSysEx::high7(setupsHeld[0].id),
                                 OwnSysEx::low7(setupsHeld[0].id),
                                 0xF7};
    sim.receive(chosen, sizeof(chosen));
    sim.receive(setup, sizeof(setup));
    ASSERT_TRUE(sim.waitForMessages(2, cqstest::waitLimitMs));
    ASSERT_TRUE(sim.withMemory([](SimMemory& m) { return m.channelProgram[0] == stagePiano; }));
}

// The bright pixels of text in the first rows' place of a list.
int Ink(ZivGrid& grid)
{
    return countPixels(snapshot(grid), {0, 0, grid.scrollX - 8, 6 * grid.rowHeight},
                       [](juce::Colour c) { return brightness(c) > 150.0f; });
}

// The number of the row a list marks; 0 for none.
int MarkedRow(const ZivGrid& grid)
{
    return grid.selIndex >= 0 ? grid.ItemAt(grid.selIndex) : 0;
}

int InstrumentPlays(AppRun& run)
{
    return run.sim().withMemory([](SimMemory& m) { return m.channelProgram[0]; });
}

// The application on the new computer, the splash kept until channel 1 is
// read, then clicked away: the browser comes up over what was read.
struct NewComputerThreads : SimulatorRestartThreads
{
    void SetUp() override
    {
        SimulatorRestartThreads::SetUp();
        InstrumentOfTheMusician();
        // Its save holds the lock the instances share.
        ASSERT_EQ(AppFiles::AppDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories) -
                      (AppFiles::FilesLock().existsAsFile() ? 1 : 0),
                  1)
            << "the simulator's memory alone";
        run = std::make_unique<AppRun>(readUnderSplashMs);
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return cqstest::appsProgram(*run, 0) == cqstest::instrumentsProgram(*run, 0) &&
                       run->state().Get_CUR_PROGRAM(0) == stagePiano;
            }));
        cqstest::settle();
        musician = std::make_unique<RestartedMusician>(*run);
        ASSERT_TRUE(musician->started);
        ASSERT_TRUE(ScreensFixture::up(run->main->programSelector.get()));
    }

    void TearDown() override
    {
        musician.reset();
        run.reset();
        SimulatorRestartThreads::TearDown();
    }

    iPrgSelClass& browser() const { return *run->main->programSelector; }

    std::unique_ptr<AppRun> run;
    std::unique_ptr<RestartedMusician> musician;
};

struct Step
{
    const char* what;
    // The step key's id; 0 for a notch of the knob's wheel.
    int key;
    float notch;
    int then;
};

const Step steps[] = {
    {"+ from the program the bank lacks, asked of the instrument", SelectorPanel::keyNext, 0.0f, 1026},
    {"a notch up on the knob", 0, 1.0f, 1027},
    {"-", SelectorPanel::keyPrevious, 0.0f, 1026},
    {"a notch down on the knob", 0, -1.0f, stagePiano},
    {"- into the factory bank", SelectorPanel::keyPrevious, 0.0f, lastFactory},
    {"a notch up, back to the musician's piano", 0, 1.0f, stagePiano},
    {"+", SelectorPanel::keyNext, 0.0f, 1026},
    {"+", SelectorPanel::keyNext, 0.0f, 1027},
    {"a notch up on the knob", 0, 1.0f, 1028},
    {"+", SelectorPanel::keyNext, 0.0f, 1029},
    {"+", SelectorPanel::keyNext, 0.0f, lastHeldInARow},
    {"+ past the empty 1031", SelectorPanel::keyNext, 0.0f, 1032},
    {"- back over it", SelectorPanel::keyPrevious, 0.0f, lastHeldInARow},
    {"a notch up over it again", 0, 1.0f, 1032},
    {"+ past seven empty slots", SelectorPanel::keyNext, 0.0f, lastHeld},
    {"a notch down past them", 0, -1.0f, 1032},
    {"+ to the last the instrument holds", SelectorPanel::keyNext, 0.0f, lastHeld},
};
} // namespace

// The display names the program channel 1 plays; the list marks no row, as
// the bank lacks it, until a choice of it reads it. The step keys and the knob go from the number played to
// the next number the instrument holds, asking it about the numbers the run
// has not seen, on the instrument and the display; past the last the
// instrument holds, after a run of empty slots, nothing is chosen and the
// display says so.
TEST_F(NewComputerThreads, TheBrowserMarksTheUserProgramPlayedAndStepsFromIt)
{
    auto& shown = browser();
    EXPECT_EQ(shown.lcd->number, stagePiano);
    EXPECT_EQ(shown.lcd->ShownName().trimEnd(), "Stage Piano");
    EXPECT_EQ(MarkedRow(*shown.grid), 0) << "the bank holds no program 1025";

    auto& user = musician->user;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.key != 0)
            user.click(buttonWithId(shown.keypadButtons, s.key));
        else
            user.wheel(user.centreOf(*shown.knob), s.notch);
        ASSERT_TRUE(pumpUntil([&] { return InstrumentPlays(*run) == s.then; }));
        EXPECT_TRUE(pumpUntil([&] { return shown.lcd->number == s.then; }));
        EXPECT_EQ(run->state().Get_CUR_PROGRAM(0), s.then);
        // A user's program chosen is read from the instrument and noted in
        // the bank, whose list then marks its row.
        EXPECT_TRUE(pumpUntil([&] { return MarkedRow(*shown.grid) == s.then; })) << MarkedRow(*shown.grid);
    }

    user.click(buttonWithId(shown.keypadButtons, SelectorPanel::keyNext));
    EXPECT_TRUE(pumpUntil([&] { return shown.lcd->ShownName() == "No program known after 1040"; }))
        << shown.lcd->ShownName();
    EXPECT_EQ(InstrumentPlays(*run), lastHeld);
    EXPECT_EQ(run->state().Get_CUR_PROGRAM(0), lastHeld);
}

// A step past a number the run has not seen, with the instrument silent:
// the display says it is asking, then that no answer came; nothing is
// chosen. Answering again, the instrument is asked anew.
TEST_F(NewComputerThreads, AStepAskingASilentInstrumentSaysSoAndChoosesNothing)
{
    auto& shown = browser();
    auto& user = musician->user;
    run->sim().setSilent(true);
    user.click(buttonWithId(shown.keypadButtons, SelectorPanel::keyNext));
    EXPECT_TRUE(
        pumpUntil([&] { return shown.lcd->ShownName() == "Asking the instrument for program 1026 ..."; }))
        << shown.lcd->ShownName();
    EXPECT_TRUE(pumpUntil(
        [&] { return shown.lcd->ShownName() == "No answer from the instrument about program 1026"; }))
        << shown.lcd->ShownName();
    EXPECT_EQ(InstrumentPlays(*run), stagePiano);
    EXPECT_EQ(run->state().Get_CUR_PROGRAM(0), stagePiano);

    // The poll that followed the ask reached the instrument while it was
    // still silent: no reply tells where the unanswered ask ends.
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            const auto heard = run->sim().getReceivedMessages();
            if (heard.empty()) return false;
            const auto* bytes = static_cast<const juce::uint8*>(heard.back().getData());
            return heard.back().getSize() == 6 && bytes[3] == 0x06 && bytes[4] == 0x01;
        }));
    run->sim().setSilent(false);
    user.click(buttonWithId(shown.keypadButtons, SelectorPanel::keyNext));
    EXPECT_TRUE(pumpUntil([&] { return InstrumentPlays(*run) == 1026; }));
    EXPECT_TRUE(pumpUntil([&] { return shown.lcd->number == 1026; }));
}

// The USER lists of programs and setups list nothing the computer knows, and
// say so in the list's place, as the favourites say it beside their title;
// the setup browser marks no row for the setup the instrument plays, whose
// number no stored setup tells.
namespace
{
// What an empty list says in its rows' place, and that it shows there.
void ExpectTheNote(ZivGrid& grid, const char* objects)
{
    ASSERT_EQ(grid.rows, 0);
    for (const auto* words : {objects, "instrument may hold more", "RECEIVE DATA"})
        EXPECT_TRUE(grid.emptyText.contains(words)) << grid.emptyText;
    EXPECT_GT(Ink(grid), 200) << "the words show where the rows would";
}
} // namespace

TEST_F(NewComputerThreads, TheEmptyUserListsSayTheInstrumentMayHoldMore)
{
    auto& user = musician->user;
    user.click(*browser().bankButtons[iPrgSelClass::userIndex]);
    ExpectTheNote(*browser().grid, "programs");
    user.click(*browser().bankButtons[iPrgSelClass::factoryIndex]);
    EXPECT_TRUE(browser().grid->emptyText.isEmpty()) << "the FACTORY list lists";

    // The favourites, whose assignment lists what the bank knows, say it
    // beside their title.
    user.click(*browser().functionButtons[iPrgSelClass::favoritesIndex]);
    ASSERT_TRUE(pumpUntil([&] { return browser().favoritesMade && browser().favorites->isVisible(); }));
    auto& favourites = *browser().favorites;
    EXPECT_GT(countPixels(snapshot(favourites), {380, 12, favourites.getWidth() - 400, 26},
                          [](juce::Colour c) { return brightness(c) > 100.0f; }),
              100)
        << "the words beside the title";
    user.click(favourites.closeButton);

    ASSERT_TRUE(musician->openSetupBrowser());
    auto& setups = *run->main->setupSelector;
    // Once read, the setup shows by its name alone.
    ASSERT_TRUE(pumpUntil(
        [&] { return setups.lcd->number == 0 && setups.lcd->ShownName().trimEnd() == "Gig Split"; }));
    cqstest::settle();
    EXPECT_EQ(MarkedRow(*setups.grid), 0) << "no stored setup is known to be the one played";
    user.click(*setups.bankButtons[StpSelClass::userIndex]);
    ExpectTheNote(*setups.grid, "setups");
}

// The layer import lists the programs the computer knows; until a program is
// picked, the place of its layers says that the instrument may hold more.
TEST_F(NewComputerThreads, TheLayerImportSaysTheInstrumentMayHoldMorePrograms)
{
    run->main->show_COPYPRGLAYER(true, 0, 1, 0);
    ASSERT_TRUE(pumpUntil([&] { return run->main->layerImport != nullptr; }));
    auto& dialog = *run->main->layerImport;
    EXPECT_EQ(dialog.grid->ItemAt(dialog.grid->rows - 1), lastFactory) << "the list ends with the factory's";
    const auto ink = [&]
    {
        return countPixels(snapshot(dialog), {362, 104, 516, 80},
                           [](juce::Colour c) { return brightness(c) > 150.0f; });
    };
    EXPECT_GT(ink(), 200) << "the words show where the layers will";
}
