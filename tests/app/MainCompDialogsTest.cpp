#include "MenuAnswer.h"
#include "NameCases.h"
#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "Waits.h"
#include "app/MainComp.h"
#include "base/BarCode.h"
#include "base/PanelId.h"
#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using cqstest::settle;

namespace
{
using cqstest::MenuAnswer;
using cqstest::sim;

// The screen manager over a central state whose ports start closed; the
// simulator's pair and a silent device the test adds are in the lists.
class DialogsThreads : public testing::Test
{
protected:
    void SetUp() override
    {
        sim().reset();
        MidiPortSystem::addVirtualDevice(silent);
        processor = std::make_unique<PlugQSAudioProcessor>();
        state = &processor->cntrState;
        state->splashShown = true;
        state->deviceAnswered = true;
        main = std::make_unique<MainComp>(processor.get());
        main->setSize(1024, 768);
        // No reply came while the screens were built: a scan started; the
        // tests choose their ports themselves.
        main->show_SCAN(false);
        {
            const juce::ScopedLock sl(state->stateLock);
            state->SettingsStrings.set(SettingsIni::midiInPort, "");
            state->SettingsStrings.set(SettingsIni::midiOutPort, "");
        }
        state->Activate_MIDI_IN(0);
        state->Activate_MIDI_OUT(0);
        settle();
    }

    void TearDown() override
    {
        main.reset();
        processor.reset();
        MidiPortSystem::removeVirtualDevice(silent.get());
        sim().reset();
    }

    juce::String setting(int index) const
    {
        const juce::ScopedLock sl(state->stateLock);
        return state->SettingsStrings[index];
    }

    static juce::String savedSetting(int index) { return SettingsIni::Load(AppFiles::SettingsFile())[index]; }

    // A click on a port box of the open setup panel.
    void clickPortBox(int dy)
    {
        auto& panel = *main->midiSetup;
        panel.mouseDown(mouseAt(panel, panel.panelX + 100, panel.panelY + dy));
    }

    cqstest::TempAppFolder folder{"cqs_dialogs"};
    std::shared_ptr<SilentMidiDevice> silent = std::make_shared<SilentMidiDevice>("Setup Silent", true, true);
    std::unique_ptr<PlugQSAudioProcessor> processor;
    MidiCntrState* state = nullptr;
    std::unique_ptr<MainComp> main;
};

TEST_F(DialogsThreads, SetupPanelListsThePortsAndChoosesThemEndToEnd)
{
    const juce::String simName = SimulatorPort::portName;
    main->Action_AppBar(BarCode::midi);
    ASSERT_NE(main->midiSetup, nullptr);
    auto* panel = main->midiSetup.get();
    EXPECT_TRUE(main->midiSetupShown);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getBounds(), main->getLocalBounds());
    // Empty settings: port 0, "NONE", and both lamps dark.
    EXPECT_EQ(panel->inputChoice, 0);
    EXPECT_EQ(panel->outputChoice, 0);
    EXPECT_FALSE(panel->inputOpen);
    EXPECT_FALSE(panel->outputOpen);

    // The machine's ports come first, then the simulator's pair and the
    // device the test added.
    juce::StringArray inputs("NONE");
    for (const auto& d : juce::MidiInput::getAvailableDevices()) inputs.add(d.name);
    const int realInputs = inputs.size() - 1;
    inputs.add(simName);
    inputs.add("Setup Silent");
    EXPECT_EQ(panel->inputNames, inputs);
    EXPECT_EQ(panel->outputNames[panel->outputNames.size() - 2], simName);
    EXPECT_EQ(panel->outputNames[0], "NONE");

    // Picking the simulator's input and output opens them, stores them and
    // brings the instrument on line in the footer and the status line.
    {
        MenuAnswer answer(simName);
        clickPortBox(70);
        EXPECT_EQ(answer.offered, inputs);
        ASSERT_TRUE(pumpUntil([&] { return state->midiInOpen; }));
    }
    EXPECT_EQ(setting(SettingsIni::midiInPort), juce::String(realInputs + 1));
    EXPECT_EQ(panel->inputChoice, realInputs + 1);
    EXPECT_TRUE(panel->inputOpen);
    const int simOut = panel->outputNames.indexOf(simName);
    {
        MenuAnswer answer(simName);
        clickPortBox(120);
        ASSERT_TRUE(pumpUntil([&] { return state->MidiOutOpen(); }));
    }
    EXPECT_EQ(setting(SettingsIni::midiOutPort), juce::String(simOut));
    EXPECT_TRUE(panel->outputOpen);
    EXPECT_EQ(panel->outputChoice, simOut);
    ASSERT_TRUE(pumpUntil([&] { return panel->statusLabel.text == "VELMORAN CADRA QS: ON-LINE"; }));
    EXPECT_EQ(main->appFoot->statusText, "VELMORAN CADRA QS: ON-LINE");
    EXPECT_EQ(savedSetting(SettingsIni::midiInPort), juce::String(realInputs + 1));
    EXPECT_EQ(savedSetting(SettingsIni::midiOutPort), juce::String(simOut));

    // The same output again reopens the port and asks again.
    const auto before = sim().getReceivedMessages().size();
    {
        MenuAnswer answer(simName);
        clickPortBox(120);
        ASSERT_TRUE(pumpUntil([&] { return sim().getReceivedMessages().size() > before; }));
    }
    EXPECT_TRUE(state->MidiOutOpen());

    // Box edges are outside; a dismissed menu changes nothing; the second
    // input's strip sends its own code and changes no port.
    {
        MenuAnswer answer("");
        panel->mouseDown(mouseAt(*panel, panel->panelX + 20, panel->panelY + 70));
        panel->mouseDown(mouseAt(*panel, panel->panelX + 100, panel->panelY + 60));
        panel->mouseDown(mouseAt(*panel, panel->panelX + 310, panel->panelY + 70));
        EXPECT_EQ(answer.shown, 0);
        clickPortBox(70);
        EXPECT_EQ(answer.shown, 1);
        settle();
        EXPECT_EQ(panel->inputChoice, realInputs + 1);
    }
    {
        MenuAnswer answer("Setup Silent");
        clickPortBox(170);
        settle();
        EXPECT_EQ(panel->code, MIDI_Setup::codeSecondInput);
        EXPECT_EQ(panel->inputChoice, realInputs + 1);
        EXPECT_EQ(setting(SettingsIni::midiInPort), juce::String(realInputs + 1));
    }

    // NONE closes the input and darkens its lamp.
    {
        MenuAnswer answer("NONE");
        clickPortBox(70);
        ASSERT_TRUE(pumpUntil([&] { return !state->midiInOpen; }));
    }
    EXPECT_FALSE(panel->inputOpen);
    EXPECT_EQ(setting(SettingsIni::midiInPort), "0");
    ASSERT_TRUE(pumpUntil([&] { return savedSetting(SettingsIni::midiInPort) == "0"; }));

    // RECEIVE DATA closes the panel and opens the chooser for receiving.
    juce::Component::SafePointer<juce::Component> gone(panel);
    panel->receiveButton->Action();
    ASSERT_TRUE(pumpUntil([&] { return main->transferDialog != nullptr; }));
    settle();
    EXPECT_EQ(main->midiSetup, nullptr);
    EXPECT_FALSE(main->midiSetupShown);
    EXPECT_EQ(gone.getComponent(), nullptr);
    EXPECT_TRUE(main->transferDialogShown);
    EXPECT_EQ(main->transferDialog->direction, ProgBar::receive);
    EXPECT_TRUE(main->transferDialog->isVisible());
}

TEST_F(DialogsThreads, SetupPanelShowsTheSettingsPairAndOKClosesIt)
{
    const int simIn = MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1;
    const int simOut = MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1;
    {
        const juce::ScopedLock sl(state->stateLock);
        state->SettingsStrings.set(SettingsIni::midiInPort, juce::String(simIn));
        state->SettingsStrings.set(SettingsIni::midiOutPort, juce::String(simOut));
    }
    state->Activate_MIDI_IN(simIn);
    state->Activate_MIDI_OUT(simOut);
    main->SHOW_PANEL(PanelId::midiSetup, true, 0, 0, 0);
    ASSERT_NE(main->midiSetup, nullptr);
    EXPECT_EQ(main->midiSetup->inputChoice, simIn);
    EXPECT_EQ(main->midiSetup->outputChoice, simOut);
    EXPECT_TRUE(main->midiSetup->inputOpen);
    EXPECT_TRUE(main->midiSetup->outputOpen);
    // Opening asks who is there; the answer fills the status line.
    ASSERT_TRUE(pumpUntil([&] { return main->midiSetup->statusLabel.text.endsWith(": ON-LINE"); }));

    // The panel paints its port boxes with the chosen names.
    juce::Image image(juce::Image::RGB, 1024, 768, true);
    juce::Graphics g(image);
    main->midiSetup->paint(g);
    const int x0 = main->midiSetup->panelX, y0 = main->midiSetup->panelY;
    EXPECT_EQ(image.getPixelAt(x0 + 295, y0 + 72), juce::Colours::red);
    EXPECT_EQ(image.getPixelAt(x0 + 295, y0 + 122), juce::Colours::red);

    // Any bar code only closes it; OK closes it too.
    main->Action_AppBar(BarCode::mixer);
    settle();
    EXPECT_EQ(main->midiSetup, nullptr);
    EXPECT_FALSE(main->mixerShown);
    main->show_MIDI(true);
    main->midiSetup->okButton->Action();
    ASSERT_TRUE(pumpUntil([&] { return main->midiSetup == nullptr; }));
    EXPECT_FALSE(main->midiSetupShown);
}

TEST_F(DialogsThreads, ScanFromTheScreensFindsTheSimulatorAndClosesItsDialog)
{
    {
        const juce::ScopedLock sl(state->stateLock);
        state->SettingsStrings.set(SettingsIni::midiInPort, "-1");
        state->SettingsStrings.set(SettingsIni::midiOutPort, "-1");
    }
    main->show_MIDI(true);
    main->show_SCAN(true);
    ASSERT_NE(main->scanDialog, nullptr);
    EXPECT_TRUE(main->scanDialog->isAlwaysOnTop());
    // Each pair gets time enough for a reply on a loaded test machine: a
    // reply later than the next tick is taken for the next pair asked.
    main->scanDialog->EngageTimer(3000);
    ASSERT_TRUE(pumpUntil([&] { return main->scanDialog == nullptr; }, 60000));
    const int simIn = MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1;
    const int simOut = MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1;
    EXPECT_FALSE(state->scanActive);
    EXPECT_EQ(setting(SettingsIni::midiInPort), juce::String(simIn));
    EXPECT_EQ(setting(SettingsIni::midiOutPort), juce::String(simOut));
    ASSERT_TRUE(pumpUntil([&] { return main->appFoot->statusText.endsWith(": ON-LINE"); }));
    // The open setup panel follows the ports the scan found.
    ASSERT_NE(main->midiSetup, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return main->midiSetup->inputChoice == simIn; }));
    EXPECT_EQ(main->midiSetup->outputChoice, simOut);
    EXPECT_TRUE(main->midiSetup->inputOpen);
    EXPECT_TRUE(main->midiSetup->outputOpen);
}

// A scan closed while its next tick is already due (the splash closing over
// it, a rescan) leaves the ports as they were: the closed scan asks no pair.
TEST_F(DialogsThreads, AClosedScanNoLongerDrivesThePorts)
{
    main->show_SCAN(true);
    ASSERT_NE(main->scanDialog, nullptr);
    // The scan's timer comes due while the message thread is busy elsewhere.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * MIDI_scan::tickMs));
    main->show_SCAN(false);
    settle();
    EXPECT_EQ(main->scanDialog, nullptr);
    EXPECT_FALSE(state->midiInOpen);
    EXPECT_FALSE(state->MidiOutOpen());
    EXPECT_TRUE(sim().getReceivedMessages().empty());
}

// The setup panel's codes no control sends: the clock switch is stored and
// saved, a rescan starts the port scan again, the second output asks again.
TEST_F(DialogsThreads, SetupCodesWithoutAControlStillAct)
{
    main->show_MIDI(true);
    main->Config_MIDI(MIDI_Setup::codeClock, 1);
    EXPECT_TRUE(state->midiClockOn);
    EXPECT_EQ(setting(SettingsIni::midiClock), "1");
    EXPECT_EQ(savedSetting(SettingsIni::midiClock), "1");
    main->Config_MIDI(MIDI_Setup::codeClock, 0);
    EXPECT_FALSE(state->midiClockOn);
    EXPECT_EQ(savedSetting(SettingsIni::midiClock), "0");

    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state->TakeQueues(states, params);
    main->Config_MIDI(MIDI_Setup::codeSecondOutput, 2);
    state->TakeQueues(states, params);
    EXPECT_TRUE(states.contains(DeviceCodes::offline));
    // An unknown code neither asks nor saves.
    main->Config_MIDI(999, 0);
    state->TakeQueues(states, params);
    EXPECT_TRUE(states.isEmpty());

    main->Config_MIDI(MIDI_Setup::codeRescan, 0);
    ASSERT_NE(main->scanDialog, nullptr);
    EXPECT_TRUE(state->scanActive);
    // Made anew: the first dialog goes. Watched rather than compared by
    // address, since the allocator may give the new one the old one's place.
    juce::Component::SafePointer<MIDI_scan> first(main->scanDialog.get());
    main->Config_MIDI(MIDI_Setup::codeRescan, 0);
    ASSERT_NE(main->scanDialog, nullptr);
    EXPECT_TRUE(main->scanDialog->isVisible());
    EXPECT_TRUE(pumpUntil([&] { return first == nullptr; }));
    main->show_SCAN(false);
    settle();
}

// Each dialog and overlay opens over the screens and goes again.
TEST_F(DialogsThreads, DialogsOpenAndCloseThroughTheScreenManager)
{
    // Receive/transmit chooser: opened once, its CLOSE deletes it, and the
    // top bar is ignored while it is open.
    main->show_RECEIVE_TRANSMIT(true, ProgBar::receive);
    // The dialogs are watched: one deleted and made anew at the same address
    // is not the same one.
    juce::Component::SafePointer<RecTrn> chooser(main->transferDialog.get());
    ASSERT_NE(chooser, nullptr);
    main->show_RECEIVE_TRANSMIT(true, ProgBar::receive);
    EXPECT_EQ(main->transferDialog.get(), chooser.getComponent());
    main->Action_AppBar(BarCode::mixer);
    EXPECT_FALSE(main->mixerShown);
    EXPECT_TRUE(chooser->isAlwaysOnTop());
    EXPECT_EQ(chooser->getParentComponent(), main.get());
    chooser->buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return main->transferDialog == nullptr; }));
    EXPECT_FALSE(main->transferDialogShown);

    // Write dialog: reused while open; its cancel closes it.
    main->show_WRITE(true, WriteSnd::programMode, 0, 5, WriteSnd::storeAction);
    juce::Component::SafePointer<WriteSnd> write(main->writeDialog.get());
    ASSERT_NE(write, nullptr);
    EXPECT_TRUE(write->isVisible());
    EXPECT_EQ(write->getBounds(), juce::Rectangle<int>(16, 0, 1024 - 32, 768));
    main->show_WRITE(true, WriteSnd::programMode, 0, 5, WriteSnd::storeAction);
    EXPECT_EQ(main->writeDialog.get(), write.getComponent());
    write->buttons[1]->Action();
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr; }));
    EXPECT_FALSE(main->writeDialogShown);

    // A finished write of a setup closes the setup editor and shows the
    // setup selector with the written item.
    main->show_SETUP_EDIT(true, 0, 3);
    ASSERT_NE(main->setupEditor, nullptr);
    main->show_WRITE(true, WriteSnd::setupMode, 0, 7, WriteSnd::storeAction);
    main->show_WRITE(false, WriteSnd::setupMode, 0, 7, 0);
    EXPECT_FALSE(main->setupEditorShown);
    EXPECT_EQ(state->qn8.playingMode, 2);
    ASSERT_NE(main->setupSelector, nullptr);
    EXPECT_TRUE(main->setupSelector->isVisible());
    // The USER bank is listed, its button lit.
    EXPECT_TRUE(main->setupSelector->bankButtons[StpSelClass::userIndex]->value);
    EXPECT_EQ(main->setupSelector->sortMode, 1);
    EXPECT_EQ(main->setupSelector->sortValue, 1);

    // Host program-slot dialog: modal; CANCEL leaves the slot, OK stores
    // the current arrangement under the typed name.
    const auto nameBefore = state->plugBank.Get_Program_Name(4);
    main->SHOW_PANEL(PanelId::hostSlot, true, 0, 0, 4);
    ASSERT_NE(main->hostDialog, nullptr);
    EXPECT_TRUE(state->hostUpdatePending);
    EXPECT_TRUE(main->hostDialog->isCurrentlyModal());
    main->hostDialog->cancelButton.Action();
    ASSERT_TRUE(pumpUntil([&] { return main->hostDialog == nullptr; }));
    EXPECT_FALSE(state->hostUpdatePending);
    EXPECT_EQ(state->plugBank.Get_Program_Name(4), nameBefore);
    main->show_UPDATEHOST(true, 4);
    main->hostDialog->nameEditor.setText("Stored Here");
    main->hostDialog->okButton.Action();
    ASSERT_TRUE(pumpUntil([&] { return main->hostDialog == nullptr; }));
    EXPECT_TRUE(state->plugBank.Get_Program_Name(4).startsWith("Stored Here"));

    // Value-entry overlay: lives on, covers the whole screen on its control
    // and closes through its own hide.
    auto owned = std::make_unique<VlmCont>(*state);
    owned->InitParams(1, "Level", -96, 24, 784);
    owned->InitBounds(0, 0, 60, 40, VlmValueBox);
    VlmCont* control = owned.get();
    main->i_show_Control(true, control);
    ASSERT_NE(main->valueEntry, nullptr);
    EXPECT_TRUE(main->valueEntryShown);
    EXPECT_TRUE(main->valueEntry->shown);
    EXPECT_EQ(main->valueEntry->getBounds(), main->getLocalBounds());
    EXPECT_EQ(main->valueEntry->getParentComponent(), main.get());
    EXPECT_EQ(main->valueEntry->list->rowCount, 121);
    juce::Component::SafePointer<i_Control> overlay(main->valueEntry.get());
    main->i_show_Control(false, control);
    EXPECT_FALSE(main->valueEntryShown);
    EXPECT_EQ(main->valueEntry.get(), overlay.getComponent());
    EXPECT_FALSE(main->valueEntry->shown);
    EXPECT_FALSE(main->valueEntry->isVisible());
    // Opened again, it closes by itself when its control goes.
    main->i_show_Control(true, control);
    EXPECT_TRUE(main->valueEntry->isVisible());
    owned.reset();
    EXPECT_FALSE(main->valueEntry->isVisible());
    EXPECT_EQ(main->valueEntry->target.getComponent(), nullptr);

    // Without a main window the library window only goes.
    main->show_Lib(true);
    EXPECT_EQ(main->libraryWindow, nullptr);

    // Keyboard drawer: captioned by the channel when raised.
    main->show_PIANO(true);
    EXPECT_TRUE(state->pianoRaised);
    EXPECT_TRUE(main->keyboard->isVisible());
    main->show_PIANO(false);
    EXPECT_FALSE(state->pianoRaised);
    EXPECT_EQ(main->keyboard->getBounds(), juce::Rectangle<int>(16, main->KeyboardOpenY(), 992, 460));
}
} // namespace

// A host program's name typed in the slot dialog is stored as the box showed
// it, without a control character.
TEST_F(DialogsThreads, AHostProgramNameIsStoredAsTheBoxShowedIt)
{
    constexpr int slot = 4;
    for (const auto& c : cqstest::nameCases())
    {
        SCOPED_TRACE(c.what);
        const auto expected = c.taken.substring(0, static_cast<int>(PlugBank::nameLength));
        main->show_UPDATEHOST(true, slot);
        ASSERT_NE(main->hostDialog, nullptr);
        cqstest::typeName(main->hostDialog->nameEditor, c.typed);
        EXPECT_EQ(main->hostDialog->nameEditor.getText(), expected);
        main->hostDialog->okButton.Action();
        ASSERT_TRUE(pumpUntil([&] { return main->hostDialog == nullptr; }));
        juce::MemoryBlock arrangement;
        state->plugBank.Get_Program_MB(slot, arrangement);
        ASSERT_GE(arrangement.getSize(), PlugBank::nameLength);
        const juce::MemoryBlock name(arrangement.getData(), PlugBank::nameLength);
        EXPECT_EQ(name.toString(), expected.paddedRight(' ', static_cast<int>(PlugBank::nameLength)));
        EXPECT_TRUE(cqstest::allPrintable(name));
    }
}
