#include "app/MainComp.h"

#include "link/DeviceQueue.h"
#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"

void MainComp::Display_FXPatch()
{
    appBar->buttons[AppBar::programIndex]->SetValue(state.qn8.playingMode == 1);
    appBar->buttons[AppBar::multiIndex]->SetValue(state.qn8.playingMode == 2);
    mixer->Get_GUI();
}

void MainComp::DrainDeviceQueues()
{
    // Every ring takes both queues whole, so entries never pile up; the
    // panels that show them read the device state itself when they appear.
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state.TakeQueues(states, params);
    for (const auto code : states)
        if (code == DeviceCodes::online || code == DeviceCodes::offline)
            ShowConnection(code == DeviceCodes::online);
}

void MainComp::ShowConnection(bool online)
{
    juce::String text = "OFF-LINE";
    if (online)
    {
        const juce::ScopedLock sl(state.stateLock);
        text = state.deviceName + ": ON-LINE";
    }
    appFoot->statLabel_SetCaption(text);
    if (midiSetup == nullptr) return;
    midiSetup->statusLabel.Caption(text);
    if (!online || scanDialog == nullptr) return;
    // Found by a scan: the ports changed under the open panel.
    midiSetup->SetPortNames(MidiPortSystem::getInputDevices(), MidiPortSystem::getOutputDevices());
    {
        const juce::ScopedLock sl(state.stateLock);
        midiSetup->inputChoice = state.SettingsStrings[SettingsIni::midiInPort].getIntValue();
        midiSetup->outputChoice = state.SettingsStrings[SettingsIni::midiOutPort].getIntValue();
    }
    midiSetup->inputOpen = state.midiInOpen;
    midiSetup->outputOpen = state.MidiOutOpen();
    midiSetup->repaint();
}
