#include "app/MusicianFixture.h"
#include "base/ObjType.h"
#include "base/ParamRows.h"
#include "model/ObjProgramEditClass.h"
#include "progedit/ProgComm_CommonCont.h"
#include "progedit/ProgComm_FXCont.h"
#include "progedit/ProgramEdit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
        typeNumber(program);
        ASSERT_TRUE(pumpUntil(
            [&] { return instrument([](SimMemory& m) { return m.channelProgram[channel]; }) == program; }));
        settle();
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

// "Stage Combo" chosen in the setup browser: the mixer shows on each zone's
// channel the program the zone plays.
TEST_F(SharedValuesThreads, InMultiModeTheMixerShowsTheZonesPrograms)
{
    openSetupBrowser();
    for (const auto digit : juce::String(stageCombo))
        click(buttonWithId(main->setupSelector->keypadButtons, static_cast<int>(digit - '0')));
    click(buttonWithId(main->setupSelector->keypadButtons, SelectorPanel::keyEnter));
    ASSERT_TRUE(
        pumpUntil([&] { return instrument([](SimMemory& m) { return m.currentSetup; }) == stageCombo; }));
    settle();
    openMixer();
    const struct
    {
        int channel, program;
    } zones[] = {{0, 368}, {1, 205}, {2, 269}, {9, 759}};
    for (const auto& z : zones)
    {
        SCOPED_TRACE(z.channel);
        const auto& slot = *main->mixer->header.slots[z.channel];
        EXPECT_EQ(slot.numberText, juce::String(z.program).paddedLeft('0', 4));
        EXPECT_EQ(std::pair(slot.nameLine1, slot.nameLine2),
                  NameSlot::FilterText(state.qn8.programBank->GETNAME(z.program, 0)));
    }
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

// Every value the mixer strip and the program editor both show, changed by a
// wheel step on one screen, then the other screen shown: both screens, the
// application's edit buffer and the instrument's hold the same value, and no
// other byte of the program changed.
namespace
{
enum class Onto
{
    editor,
    mixer
};

struct SharedValue
{
    const char* what;
    int mixerRow;
    // The program editor's control of the value.
    VlmCont& (*editorControl)(MainComp&);
    // The byte that holds the value and the bits of it the value takes; the
    // others belong to another parameter (an Aux send's pre/post switch).
    int bytePos, bits;
};

VlmCont& EditorAux1(MainComp& m)
{
    return *m.programEditor->fxPanel->controls[ProgComm_FXCont::aux1Send];
}
VlmCont& EditorAux2(MainComp& m)
{
    return *m.programEditor->fxPanel->controls[ProgComm_FXCont::aux2Send];
}
VlmCont& EditorPan(MainComp& m)
{
    return *m.programEditor->commonPanel->controls[ProgComm_CommonCont::outPan];
}
VlmCont& EditorLevel(MainComp& m)
{
    return *m.programEditor->commonPanel->controls[ProgComm_CommonCont::outGain];
}

const SharedValue sharedValues[] = {
    {"Aux 1 send", ParamRows::aux1Level, EditorAux1, 111, 0x7F},
    {"Aux 2 send", ParamRows::aux2Level, EditorAux2, 112, 0x7F},
    {"pan", ParamRows::pan, EditorPan, 83, 0xFF},
    {"level", ParamRows::level, EditorLevel, 80, 0xFF},
};
} // namespace

TEST_F(SharedValuesThreads, AValueOfTheMixerAndTheEditorIsOneValueOnEveryRoad)
{
    for (const auto& v : sharedValues)
        for (const auto onto : {Onto::editor, Onto::mixer})
        {
            SCOPED_TRACE(testing::Message()
                         << v.what << (onto == Onto::editor ? ", mixer to editor" : ", editor to mixer"));
            choose(hallIvories);
            const auto before = instrument([](SimMemory& m) { return m.programEdit[channel]; });
            int shown = 0;
            if (onto == Onto::editor)
            {
                openMixer();
                auto& knob = mixerControl(channel, v.mixerRow);
                const int was = knob.value;
                user->wheel(user->centreOf(knob), knob.value < knob.maximum ? 1.0f : -1.0f);
                everythingSentArrived();
                ASSERT_NE(knob.value, was);
                shown = knob.value;
                openEditor();
                EXPECT_EQ(v.editorControl(*main).value, shown);
            }
            else
            {
                openEditor();
                auto& control = v.editorControl(*main);
                const int was = control.value;
                user->wheel(user->centreOf(control), control.value < control.maximum ? 1.0f : -1.0f);
                everythingSentArrived();
                ASSERT_NE(control.value, was);
                shown = control.value;
                openMixer();
                EXPECT_EQ(mixerControl(channel, v.mixerRow).value, shown);
            }
            const auto after = instrument([](SimMemory& m) { return m.programEdit[channel]; });
            {
                const juce::ScopedLock sl(state.stateLock);
                EXPECT_TRUE(state.qn8.editBuffers[channel]->image.GetData() == after);
            }
            ASSERT_EQ(after.getSize(), before.getSize());
            for (size_t i = 0; i < after.getSize(); ++i)
            {
                if (static_cast<int>(i) != v.bytePos)
                {
                    EXPECT_EQ(after[i], before[i]) << "byte " << i;
                }
            }
            const auto at = static_cast<size_t>(v.bytePos);
            EXPECT_NE(after[at], before[at]);
            EXPECT_EQ(after[at] & ~v.bits, before[at] & ~v.bits);
        }
}
