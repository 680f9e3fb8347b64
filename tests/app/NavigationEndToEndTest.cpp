/*
 * Drives the whole window with clicks and wheel turns and compares what the simulated instrument
 * received with what the screens show. In a typical test the pointer acts, pumpUntil waits for the
 * screen to change, everythingSentArrived lets the traffic reach the simulator, and its record is
 * then compared with the expected messages. Counts taken before an action separate its messages
 * from those of the way there. Two tables hold named steps as functions on the fixture, and
 * parameterised tests run one row per case.
 */
#include "app/MusicianFixture.h"
#include "base/OwnSysEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Finding one's way through the screens as a musician does, with the
// pointer on the window and the simulator as the instrument: the modes the
// top bar switches reach the instrument, a choice in a list goes out once,
// and no panel's action leaves the window with nothing but its frame.
namespace
{
using cqstest::drainMessages;

// Adds nothing to the musician's fixture but a suite name, and serves as base for the two
// parameterised fixtures below, whose tables take it by reference.
struct NavigationThreads : cqstest::MusicianOnSimulator
{
};
} // namespace

// MULTI, EDIT in the setup browser, then PROGRAM: the instrument ends in
// Program mode and the program browser is on screen, also once the mode
// check after the change has run.
TEST_F(NavigationThreads, ProgramFromTheSetupEditorLeavesTheInstrumentInProgramModeUnderTheProgramBrowser)
{
    openSetupEditor();
    ASSERT_EQ(modesSent().back(), 2);
    // Marks where the way into the editor ends, so that the comparison below sees just the modes
    // sent by the PROGRAM button and by what follows it.
    const auto before = modesSent().size();
    openProgramBrowser();
    everythingSentArrived();
    // The mode check has to run before the modes are read: a mode it sent would otherwise go
    // unnoticed.
    modeCheckDone();
    const auto modes = modesSent();
    // The list must be exactly {1}: a repeated 1 fails as well as a return to 2.
    EXPECT_EQ(std::vector<int>(modes.begin() + static_cast<long>(before), modes.end()), std::vector<int>{1});
    EXPECT_EQ(state.qn8.playingMode, 1);
    EXPECT_EQ(main->screenMode, 1);
    EXPECT_TRUE(up(main->programSelector.get()));
    EXPECT_EQ(main->programSelector->getBounds(), selectorArea());
    EXPECT_EQ(main->mixer->getHeight(), MainComp::mixerStrip);
    EXPECT_FALSE(up(main->setupEditor.get()));
    EXPECT_TRUE(main->appBar->buttons[AppBar::programIndex]->value);
}

// One click on a program row sends its select to the instrument once, with
// the mixer strip on show above the list.
TEST_F(NavigationThreads, OneClickOnAProgramRowSelectsItOnTheInstrumentOnce)
{
    openProgramBrowser();
    ASSERT_TRUE(up(main->mixer.get()));
    auto& grid = *main->programSelector->grid;
    // Read before the click. If this were already the channel's program, the wait for the display
    // could end before the click had any effect, hence the check that it differs.
    const int program = grid.ItemAt(5);
    ASSERT_NE(program, state.Get_CUR_PROGRAM(channel));
    user->click(rowOf(grid, 5));
    ASSERT_TRUE(pumpUntil([&] { return main->programSelector->lcd->number == program; }));
    everythingSentArrived();
    // The number travels as two 7-bit halves, high one first, as SysEx data bytes stay below 0x80:
    // program 300 goes out as 2 and 44, since 2 * 128 + 44 = 300.
    const porttest::Bytes select{0xF0,    0x07,         0x42,           0x01, 0x00, OwnSysEx::PROGRAM_SELECT,
                                 channel, program >> 7, program & 0x7F, 0xF7};
    // The count covers the whole record since the simulator started, so this very select may not
    // have gone out while the browser opened either.
    const auto all = porttest::bytesOf(sim().getReceivedMessages());
    EXPECT_EQ(std::count(all.begin(), all.end(), select), 1);
    EXPECT_EQ(main->mixer->header.slots[channel]->numberText, juce::String(program).paddedLeft('0', 4));
}

// Each way of choosing a setup in the setup browser sends its select to the
// instrument once: the number on the keypad and ENTER, the + key, a turn of
// the knob.
namespace
{
struct SetupChoice
{
    // Becomes the last part of the test's name, so it has to be unique and hold letters, digits or
    // underscores.
    const char* name;
    // Makes the choice; returns the setup chosen.
    std::function<int(NavigationThreads&, StpSelClass&)> steps;
};

// Found by GoogleTest through the argument's namespace; a failing case then prints its name
// instead of the raw bytes of the struct.
void PrintTo(const SetupChoice& choice, std::ostream* out)
{
    *out << choice.name;
}

struct SetupChoiceThreads : NavigationThreads, testing::WithParamInterface<SetupChoice>
{
    // The setups the instrument was told to select, in order.
    static std::vector<int> setupSelects()
    {
        // Rebuilds the numbers from the raw messages. A setup select is 9 bytes, one fewer than
        // the program select above, as it carries no channel; bytes 6 and 7 hold the number, so 2
        // and 44 give 300.
        std::vector<int> setups;
        for (const auto& m : porttest::bytesOf(sim().getReceivedMessages()))
            if (m.size() == 9 && m[0] == 0xF0 && m[1] == 0x07 && m[2] == 0x42 &&
                m[5] == OwnSysEx::SETUP_SELECT)
                setups.push_back((m[6] << 7) | m[7]);
        return setups;
    }
};

const SetupChoice setupChoices[] = {
    {"TheKeypadAndEnter",
     [](NavigationThreads& t, StpSelClass& browser)
     {
         // The target is read from the list before the first key, because the choice itself may
         // move selIndex. Taking a row three further on keeps it apart from the current setup and
         // from the + key's target.
         const int setup = browser.grid->ItemAt(browser.grid->selIndex + 3);
         // One click per decimal digit, highest first: setup 12 presses the buttons with ids 1 and
         // 2, and Enter then ends the number.
         for (const auto digit : juce::String(setup))
             t.click(buttonWithId(browser.keypadButtons, static_cast<int>(digit - '0')));
         t.click(buttonWithId(browser.keypadButtons, SelectorPanel::keyEnter));
         return setup;
     }},
    {"ThePlusKey",
     [](NavigationThreads& t, StpSelClass& browser)
     {
         // The expected setup is the next row of the list, not the current number plus one; the
         // two can differ if the list has gaps.
         const int setup = browser.grid->ItemAt(browser.grid->selIndex + 1);
         t.click(buttonWithId(browser.keypadButtons, SelectorPanel::keyNext));
         return setup;
     }},
    {"ATurnOfTheKnob",
     [](NavigationThreads& t, StpSelClass& browser)
     {
         const int setup = browser.grid->ItemAt(browser.grid->selIndex + 1);
         // A wheel step of 1.0 over the middle of the knob is expected to move the choice by one
         // row.
         t.user->wheel(t.user->centreOf(*browser.knob), 1.0f);
         return setup;
     }},
};
} // namespace

TEST_P(SetupChoiceThreads, SelectsTheSetupOnTheInstrumentOnce)
{
    openSetupBrowser();
    auto& browser = *main->setupSelector;
    // Selects still on their way from opening the browser must arrive before the count, or they
    // would be taken for the tested choice.
    everythingSentArrived();
    const auto before = setupSelects().size();
    const int setup = GetParam().steps(*this, browser);
    ASSERT_TRUE(pumpUntil([&] { return browser.lcd->number == setup; }));
    // The display may show the new number before the messages behind it are handled. Draining them
    // and then waiting for the traffic gives a second select the time to turn up.
    drainMessages();
    everythingSentArrived();
    const auto selects = setupSelects();
    EXPECT_EQ(std::vector<int>(selects.begin() + static_cast<long>(before), selects.end()),
              std::vector<int>{setup});
    EXPECT_EQ(state.Get_CUR_SETUP(), setup);
}

INSTANTIATE_TEST_SUITE_P(Ways, SetupChoiceThreads, testing::ValuesIn(setupChoices),
                         [](const testing::TestParamInfo<SetupChoice>& info)
                         { return std::string(info.param.name); });

// RIFF in the setup editor opens the riff page of the zone on show, filled
// from the instrument; a turn of its song box goes to the instrument as an
// edit of that zone's riff.
TEST_F(NavigationThreads, TheRiffButtonOpensTheRiffPageOfTheZoneOnShow)
{
    // The zone counts from 0, so 1 is the second zone, and the setup chosen needs at least two.
    constexpr int zone = 1, riffGroup = 35, song = 7;
    openSetupEditor();
    auto& editor = *main->setupEditor;
    // The setup chosen on the way has reached the instrument; its zone then
    // gets a riff.
    everythingSentArrived();
    // Writes the riff into the instrument's edit memory behind the app's back. The setup is
    // parsed, its offsets are calculated so that the zone's section can be found, the two values
    // are set, and the zone's bytes are exported and put back over that section before the image
    // is stored. Song 7 can therefore reach the page only by being read from the instrument.
    sim().withMemory(
        [&](SimMemory& m)
        {
            ObjMultiClass setup;
            setup.Set_Data(m.setupEdit);
            setup.Calculate_Offsets();
            setup.w_MULTI_PAR_VALUE(riffGroup, zone, Setp_Riff::ReadId(Setp_Riff::active), 1);
            setup.w_MULTI_PAR_VALUE(riffGroup, zone, Setp_Riff::ReadId(Setp_Riff::song), song);
            juce::MemoryBlock bytes;
            setup.ExportZONE(zone, bytes);
            setup.ReplaceSection(bytes, setup.OF_Zone(zone), setup.Len_Zone(zone));
            m.setupEdit = setup.image.GetData();
        });
    click(*editor.zoneButtons[zone]);
    auto& riffButton = buttonWithId(editor.pageButtons, SetupPageId::riff);
    EXPECT_EQ(riffButton.caption, "RIFF");
    click(riffButton);
    ASSERT_NE(editor.riffPage, nullptr);
    auto& page = *editor.riffPage;
    EXPECT_EQ(editor.currentPage, SetupPageId::riff);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.getBounds(), juce::Rectangle<int>(110, 160, 840, 500));
    // Waits for the value planted above, since the page can be on show before the instrument's
    // answer is in.
    ASSERT_TRUE(pumpUntil([&] { return page.control(Setp_Riff::song).value == song; }));
    EXPECT_EQ(page.zone, zone);
    EXPECT_EQ(page.control(Setp_Riff::active).value, 1);
    EXPECT_TRUE(page.control(Setp_Riff::duration).isVisible());

    user->wheel(user->centreOf(page.control(Setp_Riff::song)), 1.0f);
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            // The empty check comes first because back() on an empty vector is undefined. The
            // expected edit carries the zone in its third field and the new song, 7 + 1 = 8, in
            // its last.
            const auto edits = sim().getQarEdits();
            return !edits.empty() &&
                   edits.back() == InstrumentSimulator::QarEdit{0, 5, zone, 6, 0, 1, song + 1};
        }));
}

// Every road by which a panel closes or gives way ends on a full-size panel:
// the one it was opened from, or the mode's browser.
namespace
{
struct Road
{
    const char* name;
    // Steps may use ASSERT macros, as they return nothing; a failed one leaves just the function
    // it stands in, so the test asks for fatal failures after the call.
    std::function<void(NavigationThreads&)> steps;
    // The panel expected on show afterwards, and the area it fills.
    std::function<const juce::Component*(NavigationThreads&)> expected;
    // True for a browser that shares the window with the mixer strip, which makes two panels on
    // screen; false for a panel that fills the main area alone.
    bool selectorArea;
};

void PrintTo(const Road& road, std::ostream* out)
{
    *out << road.name;
}

struct PanelRoadsThreads : NavigationThreads, testing::WithParamInterface<Road>
{
};

// These small functions look the panel up when called. The table is built before any fixture
// exists, so it could not hold the pointers themselves.
const juce::Component* programBrowser(NavigationThreads& t)
{
    return t.main->programSelector.get();
}
const juce::Component* setupBrowser(NavigationThreads& t)
{
    return t.main->setupSelector.get();
}
const juce::Component* layeredEditor(NavigationThreads& t)
{
    return t.main->programEditor.get();
}
const juce::Component* organEditor(NavigationThreads& t)
{
    return t.main->organEditor.get();
}
const juce::Component* mixer(NavigationThreads& t)
{
    return t.main->mixer.get();
}

// A double click on the fifth row of the list.
void doubleClickRow(NavigationThreads& t, ZivGrid& grid)
{
    t.user->doubleClick(t.rowOf(grid, 4));
}

void doubleClickProgramFromTheMixer(NavigationThreads& t, int modeCode)
{
    t.bar(modeCode);
    t.bar(BarCode::mixer);
    // Being visible is not enough here: the mixer may already stand as a strip above a browser, so
    // the wait is for a height beyond the strip's.
    ASSERT_TRUE(pumpUntil([&] { return t.main->mixer->getHeight() > MainComp::mixerStrip; }));
    // Slot 5 belongs to the sixth channel, while the keyboard plays channel index 2; the browser
    // is thus opened for another channel than the one played.
    t.click(*t.main->mixer->header.slots[5]);
    ASSERT_TRUE(pumpUntil([&] { return NavigationThreads::up(t.main->programSelector.get()); }));
    doubleClickRow(t, *t.main->programSelector->grid);
}

const Road roads[] = {
    {"ADoubleClickOnAProgramRow",
     [](NavigationThreads& t)
     {
         t.openProgramBrowser();
         doubleClickRow(t, *t.main->programSelector->grid);
     },
     programBrowser, true},
    {"ADoubleClickOnAProgramRowOfTheBrowserOpenedFromTheMixer",
     [](NavigationThreads& t) { doubleClickProgramFromTheMixer(t, BarCode::program); }, mixer, false},
    {"ADoubleClickOnAProgramRowOfTheBrowserOpenedFromTheMixerInMultiMode",
     [](NavigationThreads& t) { doubleClickProgramFromTheMixer(t, BarCode::multi); }, mixer, false},
    {"ADoubleClickOnASetupRow",
     [](NavigationThreads& t)
     {
         t.openSetupBrowser();
         doubleClickRow(t, *t.main->setupSelector->grid);
     },
     setupBrowser, false},
    {"CloseOfTheProgramEditor",
     [](NavigationThreads& t)
     {
         // openProgramEditor is content with either editor, but the next line uses the layered
         // one, so this road relies on the channel starting with a layered program.
         t.openProgramEditor();
         t.click(buttonWithId(t.main->programEditor->buttons, ProgramEditShell::idClose));
     },
     programBrowser, true},
    {"CloseOfTheChainBrowserOpenedFromTheProgramEditor",
     [](NavigationThreads& t)
     {
         t.openProgramEditor();
         t.openChainBrowserFrom(*t.main->programEditor->fxPanel);
         t.click(*t.main->fxChainSelector->functionButtons[FxcSelClass::closeIndex]);
     },
     layeredEditor, false},
    {"ADoubleClickInTheChainBrowserOpenedFromTheProgramEditor",
     [](NavigationThreads& t)
     {
         t.openProgramEditor();
         t.openChainBrowserFrom(*t.main->programEditor->fxPanel);
         doubleClickRow(t, *t.main->fxChainSelector->grid);
     },
     layeredEditor, false},
    {"CloseOfTheChainBrowserOnceTheInstrumentShowedTheProgramIsAnOrgan",
     [](NavigationThreads& t)
     {
         // Has to come before the editor opens: opening it makes the app ask for the Common, and
         // the answer is what tells it of the organ.
         t.instrumentPlaysAnOrganThatTheAppDoesNotKnow();
         t.openProgramEditor();
         ASSERT_TRUE(NavigationThreads::up(t.main->programEditor.get()));
         t.openChainBrowserFrom(*t.main->programEditor->fxPanel);
         // Closing before the app has learned of the organ would not test the change of editor, so
         // the road waits for it with the chain browser open.
         ASSERT_TRUE(pumpUntil([&] { return t.appTakesTheChannelForAnOrgan(); }));
         t.click(*t.main->fxChainSelector->functionButtons[FxcSelClass::closeIndex]);
     },
     organEditor, false},
    {"CloseOfTheLayerImportOnceTheInstrumentShowedTheProgramIsAnOrgan",
     [](NavigationThreads& t)
     {
         t.instrumentPlaysAnOrganThatTheAppDoesNotKnow();
         t.openProgramEditor();
         ASSERT_TRUE(NavigationThreads::up(t.main->programEditor.get()));
         ASSERT_TRUE(pumpUntil([&] { return t.appTakesTheChannelForAnOrgan(); }));
         // Installed before the click so that a menu the button opens is answered with item id 1
         // at once; the fixture's TearDown removes it.
         MenuRunner::SetAnswererForTests([](const juce::PopupMenu&) { return 1; });
         t.click(buttonWithId(t.main->programEditor->buttons, ProgramEditShell::idImportLayer));
         // The import panel may not exist until now, so the pointer is awaited before its buttons
         // are used.
         ASSERT_TRUE(pumpUntil([&] { return t.main->layerImport != nullptr; }));
         t.click(buttonWithId(t.main->layerImport->buttons, Prg_Copy::closeId));
     },
     organEditor, false},
    {"CloseOfTheOrgansChainBrowser",
     [](NavigationThreads& t)
     {
         t.openProgramBrowser();
         t.typeNumber(t.firstOrgan());
         // EDIT opens the editor for the kind of program the app takes the channel for, so the
         // organ must be in the edit buffer before the click.
         ASSERT_TRUE(pumpUntil([&] { return t.appTakesTheChannelForAnOrgan(); }));
         t.click(*t.main->programSelector->functionButtons[iPrgSelClass::editIndex]);
         ASSERT_TRUE(pumpUntil([&] { return NavigationThreads::up(t.main->organEditor.get()); }));
         t.openChainBrowserFrom(*t.main->organEditor->fxPanel);
         t.click(*t.main->fxChainSelector->functionButtons[FxcSelClass::closeIndex]);
     },
     organEditor, false},
    {"CloseOfTheSetupEditor",
     [](NavigationThreads& t)
     {
         t.openSetupEditor();
         t.click(t.main->setupEditor->closeButton());
     },
     setupBrowser, false},
    {"CloseOfTheZoneImport",
     [](NavigationThreads& t)
     {
         t.openSetupEditor();
         t.click(*t.main->setupEditor->actionButtons[SetupEdit::importZoneIndex]);
         ASSERT_TRUE(pumpUntil([&] { return t.main->zoneImport != nullptr; }));
         t.click(buttonWithId(t.main->zoneImport->buttons, Stp_Copy::closeId));
     },
     [](NavigationThreads& t) -> const juce::Component* { return t.main->setupEditor.get(); }, false},
    {"CloseOfTheParameterTableOpenedByInfo",
     [](NavigationThreads& t)
     {
         t.openProgramBrowser();
         t.click(*t.main->programSelector->functionButtons[iPrgSelClass::infoIndex]);
         ASSERT_TRUE(pumpUntil([&] { return NavigationThreads::up(t.main->vptPanel.get()); }));
         t.click(buttonWithId(t.main->vptPanel->buttons, VinfoPclass::idClose));
     },
     programBrowser, true},
    {"AClickOnTheChannelPanelsDisplay",
     [](NavigationThreads& t)
     {
         t.openProgramBrowser();
         t.click(*t.main->programSelector->functionButtons[iPrgSelClass::parametersIndex]);
         ASSERT_TRUE(pumpUntil([&] { return NavigationThreads::up(t.main->channelPanel.get()); }));
         t.click(*t.main->channelPanel->lcd);
     },
     programBrowser, true},
};
} // namespace

TEST_P(PanelRoadsThreads, EndOnAFullSizePanel)
{
    const auto& road = GetParam();
    road.steps(*this);
    // Without this stop, a road that broke off halfway would go on to the checks below and add
    // misleading failures.
    ASSERT_FALSE(HasFatalFailure());
    const auto area = road.selectorArea ? selectorArea() : mainArea();
    // Looks the panel up anew on each call, since the steps or a late message may create or
    // replace it; null counts as not there.
    const auto fillsIt = [&]
    {
        const auto* panel = road.expected(*this);
        return panel != nullptr && panel->isVisible() && panel->getBounds() == area;
    };
    EXPECT_TRUE(pumpUntil(fillsIt));
    // Handles what is still queued and checks again, so that a panel which shows up briefly and is
    // then hidden or resized fails.
    drainMessages();
    EXPECT_TRUE(fillsIt());
    // Catches a panel left open beneath or beside the expected one, which the check of its bounds
    // would miss.
    EXPECT_EQ(panelsOnScreen(), road.selectorArea ? 2 : 1);
}

// The suffix function names each case after its road, so a single road can be run with a
// GoogleTest filter.
INSTANTIATE_TEST_SUITE_P(Roads, PanelRoadsThreads, testing::ValuesIn(roads),
                         [](const testing::TestParamInfo<Road>& info)
                         { return std::string(info.param.name); });
