#include "app/ScreensSimFixture.h"
#include "base/EventCodes.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "progedit/OrganFixtures.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

// What happens on the instrument reaches the screens, and what the screens
// choose reaches the instrument.
namespace
{
using APT = AutoParamTable;
using ScreensThreads = cqstest::ScreensOnSimulator;
} // namespace

// A program changed on the instrument's channel 6 shows on the mixer strip
// above the program selector and reaches the program selector.
TEST_F(ScreensThreads, AProgramChangeOnTheInstrumentShowsOnTheScreens)
{
    main->Change_MODE(1, false);
    // The program selector of channel 6, as its mixer slot opens it.
    main->SHOW_PANEL(PanelId::programSelector, true, SelType::programs, 5, 1);
    ASSERT_TRUE(up(main->programSelector.get()));
    ASSERT_TRUE(main->mixerShown);
    // Opened, the selector's list reports the channel's program, which is
    // applied again and shown.
    ASSERT_TRUE(pumpUntil([&] { return main->programSelector->lcd->number == 1; }));

    sim().sendUnrequested(porttest::blockOf({0xC5, 12}));
    ASSERT_TRUE(pumpUntil([&] { return main->programSelector->lcd->number == 12; }));
    EXPECT_EQ(main->programSelector->lcd->objName, state.qn8.programBank->GETNAME(12, 0));
    EXPECT_EQ(main->mixer->header.slots[5]->numberText, "0012");
    EXPECT_EQ(main->mixer->header.slots[5]->nameLine1,
              NameSlot::FilterText(state.qn8.programBank->GETNAME(12, 0)).first);
    EXPECT_EQ(main->mixer->channels[5]->categorySlot.categoryText,
              DataMBHolderClass::CategoryPrg_M(state.qn8.programBank->getCategory_M(12, 0)));
}

// A program chosen in the program selector is selected on the instrument.
TEST_F(ScreensThreads, AProgramChosenOnTheScreensIsSelectedOnTheInstrument)
{
    main->Change_MODE(1, false);
    main->programSelector->eventQueue.add(
        MakeEventWord(EventCodes::selected, SelType::programs, SelType::programs, 5, 300));
    main->programSelector->sendChangeMessage();
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const auto commands = sim().getShortCommands(5);
            return std::any_of(commands.begin(), commands.end(),
                               [](const auto& c)
                               { return c.type == OwnSysEx::PROGRAM_SELECT && c.number == 300; });
        }));
    EXPECT_EQ(main->mixer->header.slots[5]->numberText, "0300");
}

// The wheels of the open keyboard panel play on the keyboard's channel.
TEST_F(ScreensThreads, TheKeyboardsWheelsPlayTheInstrument)
{
    main->show_PIANO(true);
    state.midiChannel = 4;
    main->keyboard->modWheel->SetValue(90, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xB3, 0x01, 90}); }));
    main->keyboard->pitchWheel->SetValue(127, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xE3, 0x00, 127}); }));
    main->keyboard->pitchWheel->SetValue(64, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xE3, 0x00, 64}); }));
}

// Notes and rows queued from another thread within one turn of the message
// loop all reach the screens.
TEST_F(ScreensThreads, ChangesQueuedFromAnotherThreadAllArrive)
{
    main->DISPLAY_Mixer(true);
    const int row = APT::ChannelRow(9, ParamRows::level);
    std::thread producer(
        [&]
        {
            for (int i = 0; i < 50; ++i) state.Internal_NoteOn(i % 16 + 1, 60, 127);
            state.Queue_Param(row, -40);
        });
    producer.join();
    // Both queues are drained together, so the meters are lit when the row
    // shows.
    ASSERT_TRUE(
        pumpUntil([&] { return main->mixer->channels[9]->controls[ParamRows::level]->value == -40; }));
    for (int n = 0; n < 16; ++n) EXPECT_GT(main->mixer->channels[n]->meter.level, 0) << n;
}

namespace
{
// The screens against a simulator that holds the factory banks, so that it
// answers the editors' requests with the programs the application knows.
struct OrganScreensThreads : ScreensThreads
{
    void SetUp() override
    {
        ScreensThreads::SetUp();
        sim().seedFactoryBanks();
        main->Change_MODE(1, false);
    }

    const ObjProgramBankClass& bank() const { return *state.qn8.programBank; }

    // The program typed on the keypad of the channel's program browser, and
    // once the channel plays it, EDIT pressed there.
    void chooseAndEdit(int ch, int program)
    {
        main->SHOW_PANEL(PanelId::programSelector, true, SelType::programs, ch, state.Get_CUR_PROGRAM(ch));
        auto& browser = *main->programSelector;
        const auto key = [&](int id) -> ZivBut&
        {
            for (auto* b : browser.keypadButtons)
                if (b->id == id) return *b;
            throw std::runtime_error("no such key");
        };
        for (const auto digit : juce::String(program)) press(key(digit - '0'));
        press(key(SelectorPanel::keyEnter));
        ASSERT_TRUE(pumpUntil([&] { return state.Get_CUR_PROGRAM(ch) == program; }));
        press(*browser.functionButtons[iPrgSelClass::editIndex]);
        browser.dispatchPendingMessages();
    }

    // A factory organ opened on channel ch, its Common request answered.
    void openOrgan(int ch)
    {
        organ = progedit::fullestOrgan(bank());
        ASSERT_GT(organ, 0);
        chooseAndEdit(ch, organ);
        ASSERT_TRUE(up(main->organEditor.get()));
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                const juce::ScopedLock sl(state.stateLock);
                return state.qn8.editBuffers[ch]->ImportCode == ObjProgramEditClass::importedCommon;
            }));
        settle();
    }

    static void press(ZivBut& button)
    {
        button.Action();
        button.dispatchPendingMessages();
    }

    int tableValue(int row) const
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.autoParam.Value(row);
    }

    // Drawbar j's pull in the program's table: the value byte of the first
    // entry carrying its controller, at most 127; 0 when none carries it.
    int registration(int program, int j) const
    {
        const int cc = B3drawers::controllers[static_cast<size_t>(j)];
        for (int k = 0; k < bank().VP_Item_Count_VP(program, 0); ++k)
            if (bank().VP_vp_midi_cc(program, 0, k) == cc)
                return juce::jmin(127, bank().VP_vp_value(program, 0, k) & 0xFF);
        return 0;
    }

    int organ = 0;
};
} // namespace

// EDIT on a channel opens the editor of the program's kind: the organ editor
// for an organ program, showing it with its registration; the layered editor
// for any other.
TEST_F(OrganScreensThreads, EditOpensTheEditorOfTheChannelsProgramKind)
{
    const int layered = 1;
    ASSERT_FALSE(bank().ZB5on(layered, 0));
    chooseAndEdit(3, layered);
    EXPECT_TRUE(up(main->programEditor.get()));
    EXPECT_FALSE(up(main->organEditor.get()));
    EXPECT_EQ(main->programEditor->shownChannel, 3);
    press(buttonWithId(main->programEditor->buttons, ProgramEditShell::idClose));
    ASSERT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    EXPECT_FALSE(main->programEditorShown);

    openOrgan(4);
    EXPECT_FALSE(up(main->programEditor.get()));
    EXPECT_EQ(main->organEditor->shownChannel, 4);
    EXPECT_EQ(state.currentPanel, PanelId::organEditor);
    EXPECT_TRUE(received({0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, 4, 0x00, 0x00, 0x00, 0xF7}));
    EXPECT_EQ(main->organEditor->display.objName, bank().GETNAME(organ, 0));
    EXPECT_EQ(main->organEditor->display.line3, "ZB5");
    for (int j = 0; j < B3drawers::count; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(main->organEditor->drawbars->drawbars[j]->value, registration(organ, j));
    }
}

// A drawbar pulled leaves for the instrument as its controller on the
// channel; the instrument's controllers move the drawbars of that channel
// through the screen manager, and no other channel's.
TEST_F(OrganScreensThreads, TheDrawbarsPlayTheChannelAndFollowIt)
{
    openOrgan(4);
    auto& bars = main->organEditor->drawbars->drawbars;
    progedit::dragDrawbar(*bars[2], 44);
    bars[2]->dispatchPendingMessages();
    ASSERT_TRUE(pumpUntil([&] { return received({0xB4, 0x16, 0x64}); }));
    EXPECT_EQ(tableValue(progedit::drawbarRow(4, 2)), 100);
    EXPECT_EQ(bars[2]->value, 100);

    sim().sendUnrequested(porttest::blockOf({0xB4, 0x0C, 0x05}));
    ASSERT_TRUE(pumpUntil([&] { return bars[0]->value == 5; }));
    EXPECT_EQ(bars[0]->valueText, "5");

    sim().sendUnrequested(porttest::blockOf({0xB5, 0x16, 0x7F}));
    ASSERT_TRUE(pumpUntil([&] { return tableValue(progedit::drawbarRow(5, 2)) == 127; }));
    settle();
    EXPECT_EQ(bars[2]->value, 100);
}

// INFO opens the table of the program on the editor's channel over the
// editor; an entry value tapped opens the value-entry overlay at the entry's
// value, and the value typed there reaches the instrument and the edit
// buffer, where the table shows it. CLOSE leaves the editor on show.
TEST_F(OrganScreensThreads, InfoOpensTheProgramsTableWhoseEditsReachTheInstrument)
{
    openOrgan(4);
    press(buttonWithId(main->organEditor->buttons, ProgramEditShell::idInfo));
    ASSERT_TRUE(pumpUntil([&] { return up(main->vptPanel.get()); }));
    auto& panel = *main->vptPanel;
    EXPECT_EQ(panel.channel, 4);
    EXPECT_TRUE(main->organEditorShown);
    const int entries = bank().VP_Item_Count_VP(organ, 0);
    ASSERT_GT(entries, 1);
    for (int k = 0; k < entries; ++k)
        EXPECT_EQ(panel.grid->getCaption(k, 4), "# " + juce::String(bank().VP_vp_midi_cc(organ, 0, k))) << k;
    EXPECT_EQ(panel.grid->getCaption(entries, 4), "");

    // The second entry's value: the cell at its row in the value column.
    const int row = 1;
    auto& grid = *panel.grid;
    grid.mouseDown(mouseAt(grid, grid.columnX[5] + 30, row * grid.rowHeight + grid.rowHeight / 2));
    grid.mouseUp(mouseAt(grid, grid.columnX[5] + 30, row * grid.rowHeight + grid.rowHeight / 2));
    ASSERT_TRUE(pumpUntil([&] { return main->valueEntryShown; }));
    ASSERT_EQ(main->valueEntry->target.getComponent(), panel.valueEditor);
    EXPECT_EQ(panel.valueEditor->value, bank().VP_vp_value(organ, 0, row));

    const int typed = bank().VP_vp_value(organ, 0, row) == 90 ? 91 : 90;
    for (const int key : {typed / 10, typed % 10, i_Control::keyEnter})
        press(buttonWithId(main->valueEntry->keypad, key));
    ASSERT_TRUE(pumpUntil([&] { return !sim().getQarEdits(4).empty(); }));
    EXPECT_EQ(sim().getQarEdits(4).back(), (InstrumentSimulator::QarEdit{4, 1, 0, 9, row, 1, typed}));
    {
        const juce::ScopedLock sl(state.stateLock);
        EXPECT_EQ(state.qn8.editBuffers[4]->get_vp_value(row), typed);
    }
    EXPECT_EQ(grid.getCaption(row, 5), juce::String(typed));

    press(buttonWithId(panel.buttons, VinfoPclass::idClose));
    ASSERT_TRUE(pumpUntil([&] { return !main->vptPanelShown; }));
    EXPECT_FALSE(up(main->vptPanel.get()));
    EXPECT_TRUE(up(main->organEditor.get()));
}
