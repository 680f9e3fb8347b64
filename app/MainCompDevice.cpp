#include "app/MainComp.h"

#include "base/EventCodes.h"
#include "base/ObjType.h"
#include "base/PanelId.h"
#include "base/ParamRows.h"
#include "link/DeviceQueue.h"
#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"
#include "link/StoredObjectAsk.h"
#include "model/ObjSetupBankClass.h"

#include <tuple>

namespace
{
using APT = AutoParamTable;

// The MIDI channel 1-16 of a note, controller or pitch-wheel code.
int ChannelOf(juce::uint32 stateCode)
{
    return static_cast<int>((stateCode >> 16) & 0x7F);
}

constexpr int Kind(juce::uint32 code)
{
    return DeviceCodes::Code(code);
}
} // namespace

// Both queues are taken whole under the central lock, so the MIDI input
// thread never waits for a screen; everything taken is handled without it,
// the state codes first.
void MainComp::handleAsyncUpdate()
{
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state.TakeQueues(states, params);
    for (const auto code : states) Update_From_State_32(code);
    for (const auto word : params) Update_From_State_64(word);
}

void MainComp::Update_From_State_32(juce::uint32 code)
{
    const int channel = ChannelOf(code);
    switch (Kind(code))
    {
    case Kind(DeviceCodes::online):
        ShowConnection(true);
        break;
    case Kind(DeviceCodes::offline):
        ShowConnection(false);
        break;
    case Kind(DeviceCodes::midiController):
        Display_FXPatch();
        break;
    case Kind(DeviceCodes::noteOn):
        if (channel >= 1 && channel <= Mixer_Channel::count && mixerShown)
            mixer->channels[channel - 1]->meter.setValue(static_cast<int>(code & 0x7F));
        break;
    case Kind(DeviceCodes::controlChange):
    {
        // Only the modulation wheel has a picture on the screens.
        if (((code >> 8) & 0x7F) != 1) break;
        const int value = static_cast<int>(code & 0x7F);
        if (channel == state.midiChannel) keyboard->modWheel->SetValue(value, false);
        if (controllersShown) controllers->Wheel_Md_Change(channel - 1, value);
        break;
    }
    case Kind(DeviceCodes::pitch):
    {
        // The upper seven bits of the fourteen-bit wheel.
        const int value = static_cast<int>((code >> 7) & 0x7F);
        if (channel == state.midiChannel) keyboard->pitchWheel->SetValue(value, false);
        if (controllersShown) controllers->Wheel_Pb_Change(channel - 1, value);
        break;
    }
    default:
        break;
    }
}

void MainComp::Update_From_State_64(juce::uint64 word)
{
    if (EventCode(word) == EventCodes::paramChanged) PARAMETER_changed(EventId(word), EventValue(word));
    if (EventCode(word) == EventCodes::bufferChanged)
        BUFFER_changed(EventGroup(word), EventSub(word), EventId(word));
}

// Views not on show read the edit buffer when they are next shown.
void MainComp::BUFFER_changed(int selType, int channel, int part)
{
    if (selType == SelType::setups)
    {
        if (setupEditor != nullptr) setupEditor->PartChanged(part);
        if (setupSelector != nullptr) setupSelector->PartChanged();
        if (mixerShown) mixer->Get_GUI();
        AskForTheSetupsNumber();
        return;
    }
    if (selType != SelType::programs) return;
    if (programEditorShown && programEditor->shownChannel == channel) programEditor->PartChanged(part);
    if (organEditorShown && organEditor->shownChannel == channel) organEditor->PartChanged(part);
    if (vptPanel != nullptr && vptPanel->shown && vptPanel->channel == channel) vptPanel->PartChanged();
    // New Virtual Parameters lay the channel panel out anew; a new Common
    // may bring another name or kind of program.
    const bool common = part == ObjProgramEditClass::importedCommon;
    if (channelPanelShown &&
        (common || part == ObjProgramEditClass::importedVpt || part == ObjProgramEditClass::importedInfo))
        channelPanel->EngagePrgSel(channel, state.Get_CUR_PROGRAM(channel));
    if (!common) return;
    const int programRow = APT::ChannelRow(channel, ParamRows::program);
    if (mixerShown) mixer->Parameter_Change(programRow, state.road.RowValue(programRow));
    if (programSelectorShown) programSelector->DisplayMe(channel, state.road.RowValue(programRow));
}

void MainComp::AskForTheSetupsNumber()
{
    const auto [held, chosen, name] = state.road.Read(
        [&]
        {
            return std::tuple(state.bufferSetup, state.Get_CUR_SETUP(),
                              state.qn8.multiEdit->Common().GETNAME().trim());
        });
    if (held != 0 || name.isEmpty() || !StoredObjectAsk::IsUserId(chosen)) return;
    if (setupNumberAsk != nullptr && setupNumberAsk->id == chosen) return;
    // The bank's note of the number chosen last may be an older setup's (one
    // stored anew from the panel) or missing: the instrument's stored setup is
    // read into it, and the buffer is found among the notes again.
    setupNumberAsk = std::make_unique<StoredObjectAsk>(
        state, ObjType::setup, chosen,
        [this, chosen = chosen](StoredObjectAsk::Answer answer, const juce::String&)
        {
            if (answer != StoredObjectAsk::Answer::object) return;
            const bool taken = state.road.Change(
                [&]
                {
                    if (state.bufferSetup != 0) return false;
                    const int found =
                        state.qn8.setupBank->FindSetup(state.qn8.multiEdit->image.imageBytes, chosen);
                    if (found < 1) return false;
                    state.bufferSetup = found;
                    state.autoParam.SetValue(ParamRows::setup, found);
                    return true;
                });
            if (taken) state.road.AnnounceSetup();
        },
        StoredObjectAsk::Reach::object);
    setupNumberAsk->Start();
}

void MainComp::PARAMETER_changed(int row, int value)
{
    switch (state.autoParam.Group(row))
    {
    case APT::groupChannel:
        if (mixerShown) mixer->Parameter_Change(row, value);
        if (programSelectorShown) programSelector->Parameter_Change(row, value);
        if (channelPanelShown) channelPanel->Prg_Parameter_Changed(row, value);
        return;
    case APT::groupController:
        if (channelPanelShown) channelPanel->Prg_Parameter_Changed(row, value);
        if (organEditorShown) organEditor->drawbars->Parameter_Change(row, value);
        if (controllersShown) controllers->Parameter_Change(row, value);
        return;
    default:
        break;
    }
    // A setup chosen by any road reaches the screens as its edit buffer's
    // announcement (BUFFER_changed).
    if (row != ParamRows::playingMode) return;
    // Changes within 25 ms of each other show the mixer once.
    pendingRow = row;
    startTimer(25);
}

void MainComp::timerCallback()
{
    stopTimer();
    if (pendingRow != ParamRows::playingMode) return;
    pendingRow = 0;
    if (state.road.RowValue(ParamRows::playingMode) != screenMode) SHOW_PANEL(PanelId::mixer, true, 0, 0, 0);
}

void MainComp::Display_FXPatch()
{
    const int mode = state.road.RowValue(ParamRows::playingMode);
    if (mode == 1 || mode == 2)
    {
        appBar->buttons[AppBar::programIndex]->SetValue(mode == 1);
        appBar->buttons[AppBar::multiIndex]->SetValue(mode == 2);
    }
    if (controllersShown) controllers->Get_GUI();
    // Shown or not, the mixer follows.
    mixer->Get_GUI();
}

void MainComp::ShowConnection(bool online)
{
    juce::String text = "OFF-LINE";
    if (online)
        text = state.road.Read(
            [&]
            {
                auto line = state.deviceName + ": ON-LINE";
                if (state.deviceUnknown)
                    line += " THIS VERSION WILL NOT WORK CORRECTLY WITH " + state.deviceName;
                return line;
            });
    appFoot->statLabel_SetCaption(text, online ? "ON-LINE" : "OFF-LINE");
    if (!midiSetupShown || midiSetup == nullptr) return;
    midiSetup->statusLabel.Caption(text);
    if (!online || !ScanActive()) return;
    // Found by a scan: the ports changed under the open panel.
    midiSetup->SetPortNames(MidiPortSystem::getInputDevices(), MidiPortSystem::getOutputDevices());
    state.road.Read(
        [&]
        {
            midiSetup->inputChoice = state.SettingsStrings[SettingsIni::midiInPort].getIntValue();
            midiSetup->outputChoice = state.SettingsStrings[SettingsIni::midiOutPort].getIntValue();
        });
    midiSetup->inputOpen = state.midiInOpen;
    midiSetup->outputOpen = state.MidiOutOpen();
    midiSetup->repaint();
}

// ---- the selections the panels' choices become -----------------------------

void MainComp::Select_PRG(int channel, int program, bool send)
{
    processor->PARAM_CHANGE(ParamRows::ChannelRow(channel, ParamRows::program), program, send, false, false,
                            true);
    if (programSelectorShown) programSelector->DisplayMe(channel, program);
    if (channelPanelShown) channelPanel->EngagePrgSel(channel, program);
}

void MainComp::Select_STP(int setup)
{
    // The row's road loads the setup edit buffer.
    processor->PARAM_CHANGE(ParamRows::setup, setup, true, false, true, true);
    if (setupSelectorShown) setupSelector->UpdateMe(setup);
}

void MainComp::Select_FXC(int slot, int channel, int chain)
{
    juce::MemoryBlock scratch;
    state.EDIT_FXChain_Load(channel, slot, chain, scratch);
    if (fxChainSelectorShown && fxChainSelector != nullptr) fxChainSelector->UpdateMe(channel, slot, chain);
    if (programEditorShown) programEditor->fxPanel->UpdateMe(channel);
    if (organEditorShown) organEditor->fxPanel->UpdateMe(channel);
}
