#include "app/MusicianFixture.h"
#include "base/ObjType.h"
#include "base/ParamRows.h"
#include "controls/ZonesArray.h"
#include "mixer/NameSlot.h"
#include "model/ObjProgramEditClass.h"
#include "progedit/B3drawers.h"
#include "progedit/ProgComm_CommonCont.h"
#include "progedit/ProgComm_FXCont.h"
#include "progedit/ProgramEdit.h"
#include "setupedit/SetupEdit.h"
#include "setupedit/SetupPageId.h"
#include "setupedit/SetupPages.h"
#include "widgets/LCD_Comp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// A value that several screens show, changed on one of them as a musician
// changes it: every other screen shows it too, and the application's edit
// buffer holds what the instrument holds. Each case is a fault the musician
// met: a mixer send that flipped the pre/post switch, drawbars and Virtual
// Parameters the editor and the channel panel showed apart, a mixer that kept
// the Program-mode programs in Multi mode, a program choice undone by the
// browser's late index word, lamps that named another listing.
namespace
{
using APT = AutoParamTable;
using cqstest::drainMessages;

constexpr int hallIvories = 7;     // Aux 1 send -28 dB after the fader (POST), the dB kind
constexpr int popGrand = 2;        // Aux 1 send -34 dB; entry 1 "Tone" on controller 16 at 123
constexpr int smokyDrawbars = 159; // an organ: entry 2 is the 8' drawbar on controller 22
constexpr int stageCombo = 4;      // four zones on channels 1, 2, 3 and 10
constexpr int aux1Byte = 111;

struct SharedValuesThreads : cqstest::MusicianOnSimulator
{
    template <typename Fn> static auto instrument(Fn&& fn) { return sim().withMemory(std::forward<Fn>(fn)); }

    // The program chosen on the browser's keypad; the instrument plays it.
    void choose(int program)
    {
        openProgramBrowser();
        // A late answer to a screen's earlier request would land on the
        // program chosen now.
        everythingAnswered();
        typeNumber(program);
        // The program chosen again changes no number to wait for: the poll
        // sent after the choice arrives after it.
        everythingSentArrived();
        ASSERT_TRUE(pumpUntil(
            [&] { return instrument([](SimMemory& m) { return m.channelProgram[channel]; }) == program; }));
        settle();
    }

    // The instrument's program is `before` with only `change` made to it,
    // byte for byte, and the application's edit buffer holds the same.
    template <typename Change> void holdsProgramChangedBy(const juce::MemoryBlock& before, Change&& change)
    {
        const auto after = instrument([](SimMemory& m) { return m.programEdit[channel]; });
        {
            const juce::ScopedLock sl(state.stateLock);
            EXPECT_TRUE(state.qn8.editBuffers[channel]->image.GetData() == after);
        }
        ObjProgramEditClass expected;
        expected.SetProgram(before);
        change(expected);
        const auto want = expected.image.GetData();
        ASSERT_EQ(after.getSize(), want.getSize());
        for (size_t i = 0; i < after.getSize(); ++i)
        {
            EXPECT_EQ(static_cast<int>(static_cast<juce::uint8>(after[i])),
                      static_cast<int>(static_cast<juce::uint8>(want[i])))
                << "byte " << i;
        }
    }

    int appByte(int pos)
    {
        const juce::ScopedLock sl(state.stateLock);
        const auto& bytes = state.qn8.editBuffers[channel]->image.imageBytes;
        return pos < static_cast<int>(bytes.getSize()) ? static_cast<juce::uint8>(bytes[pos]) : -1;
    }

    static int simByte(int pos)
    {
        return instrument(
            [pos](SimMemory& m)
            {
                const auto& bytes = m.programEdit[channel];
                return pos < static_cast<int>(bytes.getSize()) ? static_cast<juce::uint8>(bytes[pos]) : -1;
            });
    }

    int appEntryValue(int entry)
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.editBuffers[channel]->get_vp_value(entry);
    }

    static int simEntryValue(int entry)
    {
        return instrument(
            [entry](SimMemory& m)
            {
                ObjProgramEditClass program;
                program.SetProgram(m.programEdit[channel]);
                return program.get_vp_value(entry);
            });
    }

    int rowValue(int row)
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.autoParam.Value(row);
    }

    ZivCont& mixerControl(int ch, int k) { return *main->mixer->channels[ch]->controls[k]; }

    void openMixer()
    {
        bar(BarCode::mixer);
        ASSERT_TRUE(pumpUntil(
            [&] { return up(main->mixer.get()) && main->mixer->getHeight() > MainComp::mixerStrip; }));
    }

    ProgComm_FXCont& editorFx()
    {
        return main->organEditor != nullptr && up(main->organEditor.get()) ? *main->organEditor->fxPanel
                                                                           : *main->programEditor->fxPanel;
    }

    void openEditor()
    {
        openProgramEditor();
        settle();
    }

    // A drag of an instrument-parameter knob by so many steps up.
    void dragUp(juce::Component& c, int steps)
    {
        const auto from = user->centreOf(c);
        user->press(from);
        user->drag(from.translated(0, -steps));
        user->release(from.translated(0, -steps));
        drainMessages();
    }

    // A drawbar pulled to a value: pressed and dragged to the height that
    // gives it.
    void pullDrawbar(ZivCont& bar, int target)
    {
        int y = 0;
        while (y < bar.getHeight() &&
               bar.maximum - static_cast<int>((static_cast<float>(y) - 20.0f) * bar.unitsPerPixel) != target)
            ++y;
        ASSERT_LT(y, bar.getHeight());
        const auto top = user->centreOf(bar).withY(main->getLocalPoint(&bar, juce::Point<int>(0, 0)).y);
        user->press(top.translated(0, 60));
        user->drag(top.translated(0, y));
        user->release(top.translated(0, y));
        drainMessages();
    }

    void pressParameters()
    {
        click(*main->programSelector->functionButtons[iPrgSelClass::parametersIndex]);
        ASSERT_TRUE(pumpUntil([&] { return up(main->channelPanel.get()); }));
        settle();
    }

    // The lit bank and category lamps of a browser name the listing its list
    // shows, and the channel's program is highlighted where it is listed.
    void expectLampsNameTheList(SelectorPanel& browser, int program)
    {
        juce::StringArray lit;
        int litMode = 0, litValue = 0;
        for (auto* b : browser.bankButtons)
            if (b->value)
            {
                lit.add(b->caption);
                litMode = b->id == SelectorPanel::allId ? SelectorPanel::listAll : SelectorPanel::listBank;
                litValue = b->id == SelectorPanel::allId ? 0 : b->id;
            }
        for (auto* b : browser.categoryButtons)
            if (b->value)
            {
                lit.add(b->caption);
                litMode = SelectorPanel::listCategory;
                litValue = b->id - SelectorPanel::firstCategoryId;
            }
        ASSERT_EQ(lit.size(), 1) << lit.joinIntoString(", ");
        const juce::ScopedLock sl(state.stateLock);
        const auto listed = browser.grid->holder.PopulateBanks(litMode, litValue);
        EXPECT_TRUE(browser.grid->rowItems == listed) << lit[0] << " lit, " << browser.grid->rowItems.size()
                                                      << " rows listed for its " << listed.size();
        if (browser.grid->rowItems.contains(program))
        {
            EXPECT_EQ(browser.grid->selectedItem, program) << lit[0];
            ASSERT_GE(browser.grid->selIndex, 0) << lit[0];
            EXPECT_EQ(browser.grid->ItemAt(browser.grid->selIndex), program) << lit[0];
        }
    }
};
} // namespace

// Channel 3 plays "Hall Ivories", its Aux 1 send at -28 dB after the fader.
// One wheel step up on the mixer's Aux 1 knob raises the send alone: the
// editor shows -27 dB and POST, as the instrument holds them, and the mixer
// showed the send in the editor's unit on the way.
TEST_F(SharedValuesThreads, AMixerSendStepKeepsThePrePostSwitch)
{
    choose(hallIvories);
    ASSERT_EQ(simByte(aux1Byte), 0x80 | 68);
    openMixer();
    auto& knob = mixerControl(channel, ParamRows::aux1Level);
    EXPECT_EQ(knob.valueText, "-28 dB");
    user->wheel(user->centreOf(knob), 1.0f);
    everythingSentArrived();
    EXPECT_EQ(knob.value, 69);
    EXPECT_EQ(knob.valueText, "-27 dB");

    openEditor();
    auto& fx = editorFx();
    EXPECT_EQ(fx.controls[ProgComm_FXCont::aux1Send]->value, 69);
    EXPECT_EQ(fx.controls[ProgComm_FXCont::aux1Send]->ValCap(), "-27 dB");
    EXPECT_EQ(fx.controls[ProgComm_FXCont::aux1PrePost]->value, 1);
    EXPECT_EQ(simByte(aux1Byte), 0x80 | 69);
    EXPECT_EQ(appByte(aux1Byte), 0x80 | 69);
}

// A send dragged in the editor to +12 dB shows on the mixer at once, in dB;
// turned to the percentage kind, both show the same percentage.
TEST_F(SharedValuesThreads, AnEditorSendShowsOnTheMixerInTheEditorsUnit)
{
    choose(hallIvories);
    openEditor();
    auto& send = *editorFx().controls[ProgComm_FXCont::aux1Send];
    dragUp(send, 108 - send.value);
    everythingSentArrived();
    ASSERT_EQ(send.value, 108);
    const auto editorText = send.ValCap();

    openMixer();
    auto& knob = mixerControl(channel, ParamRows::aux1Level);
    EXPECT_EQ(knob.value, 108);
    EXPECT_EQ(knob.valueText, editorText);
    EXPECT_EQ(appByte(aux1Byte), 0x80 | 108);
    EXPECT_EQ(simByte(aux1Byte), 0x80 | 108);

    openEditor();
    click(*editorFx().controls[ProgComm_FXCont::aux1Type]);
    everythingSentArrived();
    ASSERT_EQ(editorFx().controls[ProgComm_FXCont::aux1Type]->value, 1);
    const auto percent = editorFx().controls[ProgComm_FXCont::aux1Send]->ValCap();
    openMixer();
    EXPECT_EQ(mixerControl(channel, ParamRows::aux1Level).valueText, percent);
}

// "Pop Grand" sends -34 dB to Aux 1: the mixer says so, not 62%.
TEST_F(SharedValuesThreads, TheMixerShowsEachSendInTheEditorsUnit)
{
    choose(popGrand);
    openEditor();
    const auto editorText = editorFx().controls[ProgComm_FXCont::aux1Send]->ValCap();
    EXPECT_EQ(editorText, "-34 dB");
    openMixer();
    EXPECT_EQ(mixerControl(channel, ParamRows::aux1Level).valueText, editorText);
}

// The 8' drawbar of "Smoky Drawbars" pulled to 107 on the channel panel: the
// organ editor and the Virtual Parameter Table show 107, as the
// application's edit buffer and the instrument's hold it.
TEST_F(SharedValuesThreads, ADrawbarPulledOnTheChannelPanelShowsInTheEditorAndTheTable)
{
    choose(smokyDrawbars);
    pressParameters();
    auto& panel = *main->channelPanel;
    ASSERT_EQ(panel.layoutKey, PrgSelClass::organKey);
    auto& eight = *panel.controls[PrgSelClass::standardCount + 2];
    ASSERT_EQ(eight.id, APT::CcRow(channel, 22));
    pullDrawbar(eight, 107);
    everythingSentArrived();
    ASSERT_EQ(eight.value, 107);

    click(*panel.lcd);
    openEditor();
    ASSERT_TRUE(up(main->organEditor.get()));
    EXPECT_EQ(main->organEditor->drawbars->drawbars[2]->value, 107);
    click(buttonWithId(main->organEditor->buttons, ProgramEditShell::idInfo));
    ASSERT_TRUE(pumpUntil([&] { return up(main->vptPanel.get()); }));
    EXPECT_EQ(main->vptPanel->grid->getCaption(2, 5), "107");
    EXPECT_EQ(appEntryValue(2), 107);
    EXPECT_EQ(simEntryValue(2), 107);
}

// "Tone" of "Pop Grand" set from 123 to 64 in the Virtual Parameter Table:
// the channel panel's knob for controller 16 shows 64.
TEST_F(SharedValuesThreads, AnEntryValueSetInTheTableShowsOnTheChannelPanel)
{
    choose(popGrand);
    click(*main->programSelector->functionButtons[iPrgSelClass::infoIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->vptPanel.get()); }));
    auto& grid = *main->vptPanel->grid;
    ASSERT_EQ(grid.getCaption(1, 5), "123");
    user->click(main->getLocalPoint(&grid, juce::Point<int>(730, 36 + 18)));
    ASSERT_TRUE(pumpUntil([&] { return main->valueEntry != nullptr && main->valueEntry->shown; }));
    for (const int key : {6, 4, i_Control::keyEnter}) click(buttonWithId(main->valueEntry->keypad, key));
    // A press on the veil left of the overlay closes it.
    user->click({40, 400});
    ASSERT_FALSE(main->valueEntry->shown);
    everythingSentArrived();
    ASSERT_EQ(grid.getCaption(1, 5), "64");
    click(buttonWithId(main->vptPanel->buttons, VinfoPclass::idClose));
    ASSERT_TRUE(pumpUntil([&] { return !up(main->vptPanel.get()); }));

    openProgramBrowser();
    pressParameters();
    const int row = APT::CcRow(channel, 16);
    auto& panel = *main->channelPanel;
    const auto* knob = [&]() -> ZivCont*
    {
        for (int i = 0; i < panel.controlCount; ++i)
            if (panel.controls[i]->id == row) return panel.controls[i];
        return nullptr;
    }();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->value, 64);
    EXPECT_EQ(rowValue(row), 64);
    EXPECT_EQ(appEntryValue(1), 64);
    EXPECT_EQ(simEntryValue(1), 64);
}

// "Stage Combo" chosen in the setup browser, which plays program 368 on
// channel 1: the mixer's slot of channel 1 names the channel's own program,
// its click opens channel 1's browser on that program, and a program picked
// there is the one the slot then names.
TEST_F(SharedValuesThreads, InMultiModeAMixerSlotNamesTheProgramItsBrowserOpensOn)
{
    constexpr int strip = 0, zonesProgram = 368, picked = 42;
    chooseSetupOnKeypad(stageCombo);
    settle();
    const int own = state.Get_CUR_PROGRAM(strip);
    ASSERT_NE(own, zonesProgram) << "the channel's own program is another than its zone's";
    openMixer();
    const auto& slot = *main->mixer->header.slots[strip];
    const auto named = [&] { return std::pair(slot.numberText, std::pair(slot.nameLine1, slot.nameLine2)); };
    const auto namesOf = [&](const LCD_Comp& lcd)
    { return std::pair(juce::String(lcd.number).paddedLeft('0', 4), NameSlot::FilterText(lcd.objName)); };
    EXPECT_EQ(slot.numberText, juce::String(own).paddedLeft('0', 4));

    click(*main->mixer->header.slots[strip]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    auto& browser = *main->programSelector;
    ASSERT_TRUE(pumpUntil([&] { return browser.grid->listChannel == strip; }));
    settle();
    EXPECT_EQ(named(), namesOf(*browser.lcd)) << "the slot and the browser it opened";

    typeOn(browser, picked);
    ASSERT_TRUE(pumpUntil(
        [&] { return instrument([](SimMemory& m) { return m.channelProgram[strip]; }) == picked; }));
    settle();
    openMixer();
    EXPECT_EQ(named(), namesOf(*browser.lcd)) << "the slot names the program picked";
    EXPECT_EQ(slot.numberText, juce::String(picked).paddedLeft('0', 4));
}

// The program browser opened for channel 15 from the mixer strip while the
// instrument changes that channel's program (its own dial): the instrument's
// change lands while the browser's word of the program it opened at is on its
// way, and that late word does not take the channel back.
namespace
{
// Listens to the browser's list before the browser does: at the list's word
// for the channel, the instrument plays another program and says so, and the
// word goes on only once the change has landed.
struct InstrumentDialWhileTheWordTravels : juce::ChangeListener
{
    InstrumentDialWhileTheWordTravels(SharedValuesThreads& t, int ch, int p) : test(t), channel(ch), played(p)
    {
    }

    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        const auto& words = test.main->programSelector->grid->events;
        if (done ||
            std::none_of(words.begin(), words.end(), [&](EventWord w) { return EventSub(w) == channel; }))
            return;
        done = true;
        SharedValuesThreads::instrument(
            [&](SimMemory& m)
            {
                m.channelProgram[channel] = played;
                m.programEdit[channel] = m.objects[{ObjType::program, played}];
            });
        SharedValuesThreads::sim().sendUnrequested(
            porttest::blockOf({static_cast<juce::uint8>(0xC0 | channel), played}));
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(cqstest::waitLimitMs);
        while (test.rowValue(APT::ChannelRow(channel, ParamRows::program)) != played &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    SharedValuesThreads& test;
    const int channel, played;
    bool done = false;
};
} // namespace

TEST_F(SharedValuesThreads, ALateIndexWordOfTheBrowserDoesNotUndoAProgramChange)
{
    constexpr int target = 14;
    openProgramBrowser();
    const int played = state.Get_CUR_PROGRAM(target) == 26 ? 27 : 26;
    InstrumentDialWhileTheWordTravels dial(*this, target, played);
    main->programSelector->grid->addChangeListener(&dial);
    click(*main->mixer->header.slots[target]);
    settle();
    main->programSelector->grid->removeChangeListener(&dial);
    ASSERT_TRUE(dial.done);

    EXPECT_EQ(rowValue(APT::ChannelRow(target, ParamRows::program)), played);
    EXPECT_EQ(main->mixer->header.slots[target]->numberText, juce::String(played).paddedLeft('0', 4));
    EXPECT_EQ(main->programSelector->lcd->number, played);
    EXPECT_EQ(instrument([](SimMemory& m) { return m.channelProgram[target]; }), played);
}

// ORGAN lit in the browser, then the strip's slot of channel 5, then the
// keyboard's channel menu: the lit lamp always names what the list shows.
// After a bank switch the channel's program is highlighted.
TEST_F(SharedValuesThreads, TheBrowsersLampsNameItsListing)
{
    openProgramBrowser();
    auto& browser = *main->programSelector;
    click(buttonWithId(browser.categoryButtons, SelectorPanel::firstCategoryId + 4));
    expectLampsNameTheList(browser, state.Get_CUR_PROGRAM(channel));

    click(*main->mixer->header.slots[4]);
    ASSERT_TRUE(pumpUntil([&] { return browser.grid->listChannel == 4; }));
    settle();
    expectLampsNameTheList(browser, state.Get_CUR_PROGRAM(4));

    for (const int bank : {iPrgSelClass::userIndex, iPrgSelClass::factoryIndex})
    {
        click(*browser.bankButtons[bank]);
        expectLampsNameTheList(browser, state.Get_CUR_PROGRAM(4));
    }

    click(*browser.bankButtons[iPrgSelClass::userIndex]);
    click(*browser.functionButtons[iPrgSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->programEditor.get()) || up(main->organEditor.get()); }));
    bar(BarCode::program);
    ASSERT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    expectLampsNameTheList(browser, state.Get_CUR_PROGRAM(browser.grid->listChannel));
}

// Every value of a channel's program that two of the mixer strip, the
// program editor and the channel panel show, changed by the user's gesture on
// one screen (a wheel step), then each other screen
// shown: the screens, the application's edit buffer and the instrument's hold
// the same value, and the program changed by that value alone (a byte the
// value shares keeps its other bits). Each case starts from the program chosen
// again, which both sides take afresh from the stored program.
namespace
{
enum class ProgramScreen
{
    mixer,
    editor,
    panel
};

const char* NameOf(ProgramScreen s)
{
    return s == ProgramScreen::mixer ? "mixer" : s == ProgramScreen::editor ? "editor" : "channel panel";
}

struct SharedValue
{
    const char* what;
    int k; // the channel row
    // The program editor's control of the value.
    VlmCont& (*editorControl)(MainComp&);
    // The value as the program holds it.
    void (*land)(ObjProgramEditClass&, int);
    // A chain: the channel panel shows it, but chooses it from its chain
    // list, not by a step.
    bool chain;
};

template <int I> VlmCont& EditorFx(MainComp& m)
{
    return *m.programEditor->fxPanel->controls[I];
}
template <int I> VlmCont& EditorCommon(MainComp& m)
{
    return *m.programEditor->commonPanel->controls[I];
}

using FX = ProgComm_FXCont;
using CM = ProgComm_CommonCont;
using PEC = ObjProgramEditClass;
// clang-format off
const SharedValue sharedValues[] = {
    {"level", ParamRows::level, EditorCommon<CM::outGain>, [](PEC& p, int v) { p.setCommon_Parameter(80, v); }, false},
    {"pan", ParamRows::pan, EditorCommon<CM::outPan>, [](PEC& p, int v) { p.setCommon_Parameter(83, v); }, false},
    {"Aux 1 send", ParamRows::aux1Level, EditorFx<FX::aux1Send>, [](PEC& p, int v) { p.setCommon_Aux_1_Send(v); }, false},
    {"Aux 2 send", ParamRows::aux2Level, EditorFx<FX::aux2Send>, [](PEC& p, int v) { p.setCommon_Aux_2_Send(v); }, false},
    {"Insert chain", ParamRows::insertChain, EditorFx<FX::insertChain>, [](PEC& p, int v) { p.setCommon_Insert_FXC(v); }, true},
    {"Aux 1 chain", ParamRows::aux1Chain, EditorFx<FX::aux1Chain>, [](PEC& p, int v) { p.setCommon_Aux_1_FXC(v); }, true},
    {"Aux 2 chain", ParamRows::aux2Chain, EditorFx<FX::aux2Chain>, [](PEC& p, int v) { p.setCommon_Aux_2_FXC(v); }, true},
};
// clang-format on
} // namespace

TEST_F(SharedValuesThreads, AValueOfTheMixerTheEditorAndTheChannelPanelIsOneValueOnEveryRoad)
{
    const auto open = [&](ProgramScreen s)
    {
        if (s == ProgramScreen::mixer) openMixer();
        if (s == ProgramScreen::editor) openEditor();
        if (s == ProgramScreen::panel)
        {
            openProgramBrowser();
            pressParameters();
        }
    };
    // The control that shows the value on a screen.
    const auto control = [&](ProgramScreen s, const SharedValue& v) -> std::pair<juce::Component*, int>
    {
        if (s == ProgramScreen::mixer)
        {
            auto& c = mixerControl(channel, v.k);
            return {&c, c.value};
        }
        if (s == ProgramScreen::editor)
        {
            auto& c = v.editorControl(*main);
            return {&c, c.value};
        }
        auto& panel = *main->channelPanel;
        for (int i = 0; i < panel.controlCount; ++i)
            if (panel.controls[i]->id == APT::ChannelRow(channel, v.k))
                return {panel.controls[i], panel.controls[i]->value};
        return {nullptr, 0};
    };
    for (const auto& v : sharedValues)
        for (const auto from : {ProgramScreen::mixer, ProgramScreen::editor, ProgramScreen::panel})
            for (const auto onto : {ProgramScreen::mixer, ProgramScreen::editor, ProgramScreen::panel})
            {
                if (from == onto || (from == ProgramScreen::panel && v.chain)) continue;
                SCOPED_TRACE(testing::Message() << v.what << ", " << NameOf(from) << " to " << NameOf(onto));
                choose(hallIvories);
                const auto before = instrument([](SimMemory& m) { return m.programEdit[channel]; });
                // Chosen again, the program is the stored one on both sides:
                // the edits of the rows before are gone from either.
                {
                    const juce::ScopedLock sl(state.stateLock);
                    ASSERT_TRUE(state.qn8.editBuffers[channel]->image.GetData() == before);
                }
                open(from);
                everythingAnswered();
                const auto [c, was] = control(from, v);
                ASSERT_NE(c, nullptr);
                user->wheel(user->centreOf(*c), 1.0f);
                everythingSentArrived();
                const int shown = control(from, v).second;
                ASSERT_NE(shown, was);
                open(onto);
                const auto [other, otherValue] = control(onto, v);
                ASSERT_NE(other, nullptr);
                EXPECT_EQ(otherValue, shown);
                EXPECT_EQ(rowValue(APT::ChannelRow(channel, v.k)), shown);

                holdsProgramChangedBy(before, [&](ObjProgramEditClass& p) { v.land(p, shown); });
            }
}

// Every entry of the Virtual Parameter Table that another screen shows (a
// drawbar of the organ editor, a control of the channel panel, a fader of the
// controllers panel), changed by the user's gesture on one screen (a drawbar
// pulled, a knob's wheel step, a fader dragged, a value typed into the table),
// then each other screen shown: the screens, the application's edit buffer
// and the instrument's hold the same value, and the program changed by that
// entry alone.
namespace
{
enum class View
{
    table,
    panel,
    organEditor,
    controllers
};

const char* NameOf(View v)
{
    switch (v)
    {
    case View::table:
        return "table";
    case View::panel:
        return "channel panel";
    case View::organEditor:
        return "organ editor";
    default:
        return "controllers panel";
    }
}

struct SharedEntry
{
    const char* what;
    int program;
    int controller;
    std::vector<View> views;
};

constexpr View allViews[] = {View::table, View::panel, View::organEditor, View::controllers};

constexpr std::initializer_list<View> drawbarViews{View::table, View::panel, View::organEditor,
                                                   View::controllers};
const SharedEntry sharedEntries[] = {
    {"16' drawbar", smokyDrawbars, 12, drawbarViews},    {"5 1/3' drawbar", smokyDrawbars, 13, drawbarViews},
    {"8' drawbar", smokyDrawbars, 22, drawbarViews},     {"4' drawbar", smokyDrawbars, 23, drawbarViews},
    {"2 2/3' drawbar", smokyDrawbars, 24, drawbarViews}, {"2' drawbar", smokyDrawbars, 25, drawbarViews},
    {"1 3/5' drawbar", smokyDrawbars, 26, drawbarViews}, {"1 1/3' drawbar", smokyDrawbars, 27, drawbarViews},
    {"1' drawbar", smokyDrawbars, 28, drawbarViews},     {"Tone", popGrand, 16, {View::table, View::panel}},
};
} // namespace

TEST_F(SharedValuesThreads, AnEntryOfTheTableIsOneValueOnEveryScreenThatShowsIt)
{
    const auto closeTable = [&]
    {
        if (!up(main->vptPanel.get())) return;
        click(buttonWithId(main->vptPanel->buttons, VinfoPclass::idClose));
        ASSERT_TRUE(pumpUntil([&] { return !up(main->vptPanel.get()); }));
    };
    const auto open = [&](View v)
    {
        closeTable();
        switch (v)
        {
        case View::table:
            openProgramBrowser();
            click(*main->programSelector->functionButtons[iPrgSelClass::infoIndex]);
            ASSERT_TRUE(pumpUntil([&] { return up(main->vptPanel.get()); }));
            break;
        case View::panel:
            openProgramBrowser();
            pressParameters();
            break;
        case View::organEditor:
            openEditor();
            ASSERT_TRUE(up(main->organEditor.get()));
            break;
        case View::controllers:
            bar(BarCode::controls);
            ASSERT_TRUE(pumpUntil([&] { return up(main->controllers.get()); }));
            click(*main->controllers->channelButtons[channel]);
            ASSERT_TRUE(pumpUntil([&] { return main->controllers->channel == channel; }));
            break;
        }
    };
    // The control that shows the controller's row on a view (none on the
    // table, which shows the entry's cell).
    const auto control = [&](View v, int controller) -> ZivCont*
    {
        const int row = APT::CcRow(channel, controller);
        if (v == View::panel)
        {
            auto& panel = *main->channelPanel;
            for (int i = 0; i < panel.controlCount; ++i)
                if (panel.controls[i]->id == row) return panel.controls[i];
        }
        if (v == View::organEditor)
            for (auto* bar : main->organEditor->drawbars->drawbars)
                if (bar->id == row) return bar;
        if (v == View::controllers)
            for (auto* fader : main->controllers->controls)
                if (fader->id == row) return fader;
        return nullptr;
    };
    const auto shown = [&](View v, int controller, int entry)
    {
        if (v == View::table) return main->vptPanel->grid->getCaption(entry, 5).getIntValue();
        const auto* c = control(v, controller);
        return c != nullptr ? c->value : -1;
    };
    for (const auto& e : sharedEntries)
        for (const auto from : allViews)
            for (const auto onto : allViews)
            {
                const auto shows = [&](View v)
                { return std::find(e.views.begin(), e.views.end(), v) != e.views.end(); };
                if (from == onto || !shows(from) || !shows(onto)) continue;
                SCOPED_TRACE(testing::Message() << e.what << ", " << NameOf(from) << " to " << NameOf(onto));
                closeTable();
                choose(e.program);
                const auto before = instrument([](SimMemory& m) { return m.programEdit[channel]; });
                // The one entry that carries the controller.
                int entry = -1;
                {
                    ObjProgramEditClass program;
                    program.SetProgram(before);
                    for (int k = 0; k < program.get_Item_Count_VP(); ++k)
                        if (program.get_vp_midi_cc(k) == e.controller)
                        {
                            ASSERT_EQ(entry, -1) << "entries " << entry << " and " << k;
                            entry = k;
                        }
                }
                ASSERT_GE(entry, 0);
                const int was = appEntryValue(entry);
                const int target = was > 64 ? was - 30 : was + 30;

                open(from);
                if (from == View::table)
                {
                    auto& grid = *main->vptPanel->grid;
                    user->click(main->getLocalPoint(
                        &grid, juce::Point<int>(730, grid.rowHeight * entry + grid.rowHeight / 2)));
                    ASSERT_TRUE(
                        pumpUntil([&] { return main->valueEntry != nullptr && main->valueEntry->shown; }));
                    for (const auto digit : juce::String(target))
                        click(buttonWithId(main->valueEntry->keypad, static_cast<int>(digit - '0')));
                    click(buttonWithId(main->valueEntry->keypad, i_Control::keyEnter));
                    user->click({40, 400});
                    ASSERT_FALSE(main->valueEntry->shown);
                }
                else
                {
                    auto* c = control(from, e.controller);
                    ASSERT_NE(c, nullptr);
                    if (c->type == ZivContDrawbar)
                        pullDrawbar(*c, target);
                    else if (from == View::controllers)
                        dragUp(*c, target > was ? 20 : -20);
                    else
                        user->wheel(user->centreOf(*c), 1.0f);
                }
                everythingSentArrived();
                const int value = shown(from, e.controller, entry);
                ASSERT_NE(value, was);

                open(onto);
                EXPECT_EQ(shown(onto, e.controller, entry), value);
                EXPECT_EQ(rowValue(APT::CcRow(channel, e.controller)), value);
                EXPECT_EQ(appEntryValue(entry), value);
                EXPECT_EQ(simEntryValue(entry), value);

                holdsProgramChangedBy(before, [&](ObjProgramEditClass& p) { p.set_vp_value(entry, value); });
            }
    closeTable();
}

// Every value of a setup's zone that two of the ZONE page, the MIX page and the
// setup browser's zone overview show, changed by a wheel step on one of them,
// then each other screen shown: the screens, the application's setup edit buffer
// and the instrument's hold the same value, and the setup changed by that
// field alone.
namespace
{
enum class Place
{
    zonePage,
    mixPage,
    overview
};

const char* NameOf(Place p)
{
    switch (p)
    {
    case Place::zonePage:
        return "ZONE page";
    case Place::mixPage:
        return "MIX page";
    default:
        return "zone overview";
    }
}

struct ZoneValue
{
    const char* what;
    // The zone (its strip on the MIX page, its row in the overview) and its
    // field.
    int zone;
    int (*read)(const subObjZone&);
    int zoneSlot, mixSlot;
    VlmCont* (*overviewBox)(ZonesArray&, int zone);
    std::vector<Place> places;
};

constexpr Place allPlaces[] = {Place::zonePage, Place::mixPage, Place::overview};

VlmCont* ProgramBox(ZonesArray& a, int z)
{
    return a.programBoxes[z];
}
VlmCont* LowBox(ZonesArray& a, int z)
{
    return a.lowBoxes[z];
}
VlmCont* HighBox(ZonesArray& a, int z)
{
    return a.highBoxes[z];
}

template <int N> int Field(const subObjZone& z)
{
    return z.r_MULTI_PAR_VALUE(Setp_Zone::zoneGroup, N);
}
using Pl = Place;
using SZ = Setp_Zone;
using SM = Setp_Mix;
// clang-format off
const ZoneValue zoneValues[] = {
    {"program", 1, Field<93>, SZ::programAssign, SM::programSlot, ProgramBox, {Pl::zonePage, Pl::mixPage, Pl::overview}},
    {"status", 1, Field<2>, SZ::status, SM::statusSlot, nullptr, {Pl::zonePage, Pl::mixPage}},
    {"volume", 1, Field<26>, SZ::volume, SM::volumeSlot, nullptr, {Pl::zonePage, Pl::mixPage}},
    {"pan", 1, Field<28>, SZ::pan, SM::panSlot, nullptr, {Pl::zonePage, Pl::mixPage}},
    {"transpose", 1, Field<21>, SZ::transpose, SM::transposeSlot, nullptr, {Pl::zonePage, Pl::mixPage}},
    {"key zone low", 1, Field<17>, SZ::keyLow, -1, LowBox, {Pl::zonePage, Pl::overview}},
    {"key zone high", 1, Field<18>, SZ::keyHigh, -1, HighBox, {Pl::zonePage, Pl::overview}},
};
// clang-format on

} // namespace

TEST_F(SharedValuesThreads, AZoneValueIsOneValueOnEveryScreenThatShowsIt)
{
    int zone = 0;
    // CLOSE asks the instrument for every zone; the answers are in before
    // the musician's next choice.
    const auto closeEditor = [&]
    {
        if (!up(main->setupEditor.get())) return;
        click(main->setupEditor->closeButton());
        everythingSentArrived();
        settle();
    };
    const auto editorPage = [&](int page)
    {
        if (!up(main->setupEditor.get())) openSetupEditor();
        auto& editor = *main->setupEditor;
        click(*editor.zoneButtons[zone]);
        click(buttonWithId(editor.pageButtons, page));
        settle();
    };
    const auto open = [&](Place p)
    {
        if (p == Place::zonePage)
        {
            editorPage(SetupPageId::zone);
            ASSERT_TRUE(main->setupEditor->zonePage != nullptr);
        }
        if (p == Place::mixPage)
        {
            editorPage(SetupPageId::mix);
            ASSERT_TRUE(main->setupEditor->mixPage != nullptr);
        }
        if (p == Place::overview)
        {
            closeEditor();
            openSetupBrowser();
            settle();
        }
    };
    const auto control = [&](Place p, const ZoneValue& v) -> VlmCont*
    {
        if (p == Place::zonePage)
            return &main->setupEditor->zonePage->control(static_cast<Setp_Zone::Slot>(v.zoneSlot));
        if (p == Place::mixPage) return &main->setupEditor->mixPage->control(zone, v.mixSlot);
        if (p == Place::overview) return v.overviewBox(*main->setupSelector->zones, zone);
        return nullptr;
    };
    const auto shown = [&](Place p, const ZoneValue& v)
    {
        const auto* c = control(p, v);
        return c != nullptr ? c->value : -9999;
    };
    const auto setupOf = [](const juce::MemoryBlock& bytes)
    {
        auto setup = std::make_unique<ObjMultiClass>();
        setup->Set_Data(bytes);
        return setup;
    };
    for (const auto& v : zoneValues)
        for (const auto from : allPlaces)
            for (const auto onto : allPlaces)
            {
                const auto shows = [&](Place p)
                { return std::find(v.places.begin(), v.places.end(), p) != v.places.end(); };
                if (from == onto || !shows(from) || !shows(onto)) continue;
                zone = v.zone;
                SCOPED_TRACE(testing::Message() << v.what << ", " << NameOf(from) << " to " << NameOf(onto));
                closeEditor();
                openSetupBrowser();
                for (const auto digit : juce::String(stageCombo))
                    click(buttonWithId(main->setupSelector->keypadButtons, static_cast<int>(digit - '0')));
                click(buttonWithId(main->setupSelector->keypadButtons, SelectorPanel::keyEnter));
                ASSERT_TRUE(pumpUntil(
                    [&] { return instrument([](SimMemory& m) { return m.currentSetup; }) == stageCombo; }));
                settle();
                // Chosen again, the setup is the stored one on both sides.
                everythingSentArrived();
                const auto before = instrument([](SimMemory& m) { return m.setupEdit; });
                ASSERT_TRUE(pumpUntil(
                    [&]
                    {
                        const juce::ScopedLock sl(state.stateLock);
                        return cqstest::SetupParts(*state.qn8.multiEdit) ==
                               cqstest::SetupParts(*setupOf(before));
                    }));
                open(from);
                // The page's own requests answered first, so no answer to
                // them lands over the change made below.
                everythingAnswered();
                auto* c = control(from, v);
                ASSERT_NE(c, nullptr);
                const int was = c->value;
                user->wheel(user->centreOf(*c), c->value < c->maximum ? 1.0f : -1.0f);
                everythingSentArrived();
                const int value = control(from, v)->value;
                ASSERT_NE(value, was);

                open(onto);
                EXPECT_EQ(shown(onto, v), value);
                const auto after = instrument([](SimMemory& m) { return m.setupEdit; });
                EXPECT_EQ(v.read(setupOf(after)->Zone(zone)), value);
                const auto held = [&]
                {
                    const juce::ScopedLock sl(state.stateLock);
                    return cqstest::SetupParts(*state.qn8.multiEdit);
                }();
                const auto wasParts = cqstest::SetupParts(*setupOf(before)),
                           now = cqstest::SetupParts(*setupOf(after));
                EXPECT_TRUE(held == now);
                ASSERT_EQ(now.size(), wasParts.size());
                // The zone's field alone changed: one or two neighbouring
                // bytes of the zone, nothing else of the setup.
                for (size_t q = 0; q < now.size(); ++q)
                {
                    SCOPED_TRACE(q == 0 ? juce::String("common") : "zone " + juce::String(q));
                    ASSERT_EQ(now[q].getSize(), wasParts[q].getSize());
                    std::vector<size_t> changed;
                    for (size_t i = 0; i < now[q].getSize(); ++i)
                        if (now[q][i] != wasParts[q][i]) changed.push_back(i);
                    if (q != static_cast<size_t>(zone) + 1)
                    {
                        EXPECT_TRUE(changed.empty());
                        continue;
                    }
                    ASSERT_FALSE(changed.empty());
                    EXPECT_LE(changed.back() - changed.front(), 1u);
                }
            }
    closeEditor();
}
