#include "app/MainComp.h"

#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"

namespace
{
constexpr int codeCancelled = 13;
constexpr int codeReadBack = 26;
} // namespace

void MainComp::show_MIDI(bool show)
{
    midiSetupShown = show;
    if (!show)
    {
        Retire(midiSetup);
        return;
    }
    int in = 0, out = 0;
    {
        const juce::ScopedLock sl(state.stateLock);
        in = state.SettingsStrings[SettingsIni::midiInPort].getIntValue();
        out = state.SettingsStrings[SettingsIni::midiOutPort].getIntValue();
    }
    Retire(midiSetup);
    midiSetup = std::make_unique<MIDI_Setup>();
    addChildComponent(*midiSetup);
    midiSetup->addChangeListener(this);
    midiSetup->SetPortNames(MidiPortSystem::getInputDevices(), MidiPortSystem::getOutputDevices());
    midiSetup->inputChoice = in;
    midiSetup->outputChoice = out;
    midiSetup->inputOpen = state.midiInOpen;
    midiSetup->outputOpen = state.MidiOutOpen();
    midiSetup->ShowMe(getWidth(), getHeight());
    state.getPOLL();
}

void MainComp::MIDI_SetupAction(int code, int value)
{
    switch (code)
    {
    case MIDI_Setup::codeOK:
        show_MIDI(false);
        state.getPOLL();
        return;
    case MIDI_Setup::codePoll:
        state.getPOLL();
        return;
    case MIDI_Setup::codeReceive:
    case MIDI_Setup::codeTransmit:
        show_MIDI(false);
        state.ReadWriteIni(1);
        show_RECEIVE_TRANSMIT(true, code);
        return;
    case MIDI_Setup::codeInput:
        state.Activate_MIDI_IN(value);
        {
            const juce::ScopedLock sl(state.stateLock);
            state.SettingsStrings.set(SettingsIni::midiInPort, juce::String(value));
        }
        midiSetup->inputChoice = value;
        midiSetup->inputOpen = state.midiInOpen;
        midiSetup->repaint();
        break;
    case MIDI_Setup::codeOutput:
    {
        const juce::ScopedLock sl(state.stateLock);
        state.SettingsStrings.set(SettingsIni::midiOutPort, juce::String(value));
    }
        state.Activate_MIDI_OUT(value);
        midiSetup->outputChoice = value;
        midiSetup->outputOpen = state.MidiOutOpen();
        midiSetup->repaint();
        break;
    case MIDI_Setup::codeSecondInput:
        break;
    default:
        return;
    }
    state.getPOLL();
    state.ReadWriteIni(1);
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

void MainComp::show_RECEIVE_TRANSMIT(bool show, int direction)
{
    if (show && !transferDialogShown)
    {
        transferDialog = std::make_unique<RecTrn>(state);
        addChildComponent(*transferDialog);
        transferDialog->addChangeListener(this);
        transferDialog->setAlwaysOnTop(false);
        transferDialog->setAlwaysOnTop(true);
        transferDialog->ShowMe(getWidth(), getHeight(), direction);
    }
    else if (!show && transferDialogShown)
        Retire(transferDialog);
    transferDialogShown = show;
}

void MainComp::show_WRITE(bool show, int mode, int channel, int item, int action)
{
    writeDialogShown = show;
    if (show)
    {
        if (writeDialog == nullptr)
        {
            writeDialog = std::make_unique<WriteSnd>(state, mode, item, channel);
            addChildComponent(*writeDialog);
            writeDialog->addChangeListener(this);
        }
        writeDialog->ShowMe(16, 0, getWidth() - 32, 768, action);
        return;
    }
    if (writeDialog == nullptr) return;
    const int written = writeDialog->writeMode;
    Retire(writeDialog);
    if (written == WriteSnd::setupMode)
    {
        if (setupEditor != nullptr) show_SETUP_EDIT(false, 0, 0);
        Change_MODE(2, true);
        if (setupSelector != nullptr) setupSelector->SelectUserItem(item);
    }
    else if (written == WriteSnd::programMode)
    {
        if (organEditor != nullptr) DISPLAY_ProgEdit(false, 0);
        if (programEditor != nullptr) DISPLAY_ProgEdit(false, 0);
        if (programSelector != nullptr) programSelector->SelectUserItem(item);
    }
}

void MainComp::show_Lib(bool show)
{
    if (libraryWindow != nullptr)
    {
        libraryWindow->removeChangeListener(this);
        libraryWindow.reset();
    }
    if (!show || window == nullptr) return;
    const int width = window->getWidth(), height = window->getHeight();
    libraryWindow = std::make_unique<LIB_win>(state, 0, "Library");
    libraryWindow->setBounds(window->getX(), 0, width, height);
    libraryWindow->addToDesktop(juce::ComponentPeer::windowHasDropShadow);
    libraryWindow->addChangeListener(this);
    libraryWindow->setVisible(true);
}

void MainComp::show_UPDATEHOST(bool show, int slot)
{
    {
        const juce::ScopedLock sl(state.stateLock);
        state.hostUpdatePending = show;
    }
    if (!show) return;
    Retire(hostDialog);
    hostDialog =
        std::make_unique<UpdHostCont>(slot, state.plugBank.Get_Program_Name(slot), getWidth(), getHeight());
    addAndMakeVisible(*hostDialog);
    hostDialog->setAlwaysOnTop(false);
    hostDialog->setAlwaysOnTop(true);
    hostDialog->okButton.addChangeListener(this);
    hostDialog->cancelButton.addChangeListener(this);
    hostDialog->enterModalState(false);
}

void MainComp::showUPHOST_Act(int slot)
{
    if (hostDialog == nullptr) return;
    if (slot >= 0)
    {
        const juce::ScopedLock sl(state.stateLock);
        juce::MemoryBlock block;
        state.plugBank.Pack_Patch(block, state.autoParam.Values(), hostDialog->nameEditor.getText(), slot);
        state.plugBank.Set_Program_MB(slot, block);
    }
    {
        const juce::ScopedLock sl(state.stateLock);
        state.hostUpdatePending = false;
    }
    hostDialog->okButton.removeChangeListener(this);
    hostDialog->cancelButton.removeChangeListener(this);
    hostDialog->exitModalState(0);
    Retire(hostDialog);
}

void MainComp::i_show_Control(bool show, VlmCont*& control)
{
    if (valueEntry == nullptr)
    {
        valueEntry = std::make_unique<i_Control>();
        addChildComponent(*valueEntry);
        valueEntry->addChangeListener(this);
    }
    valueEntryShown = show;
    if (show)
        valueEntry->ShowMe(0, 0, getWidth(), getHeight(), control);
    else
        valueEntry->HideMe();
}

bool MainComp::DialogMessage(juce::ChangeBroadcaster* source)
{
    if (midiSetup != nullptr && source == midiSetup.get())
    {
        MIDI_SetupAction(midiSetup->code, midiSetup->value);
        return true;
    }
    if (transferDialog != nullptr && source == transferDialog.get())
    {
        if (transferDialog->eventCode == RecTrn::closeCode) show_RECEIVE_TRANSMIT(false, 0);
        return true;
    }
    if (writeDialog != nullptr && source == writeDialog.get())
    {
        for (const auto word : writeDialog->events)
        {
            const int code = EventCode(word);
            if (code != codeCancelled && code != codeReadBack) continue;
            show_WRITE(false, writeDialog->writeMode, writeDialog->channel, EventValue(word), 0);
            return true;
        }
        writeDialog->events.clearQuick();
        return true;
    }
    if (hostDialog != nullptr && source == &hostDialog->okButton)
    {
        showUPHOST_Act(hostDialog->slot);
        return true;
    }
    if (hostDialog != nullptr && source == &hostDialog->cancelButton)
    {
        showUPHOST_Act(-1);
        return true;
    }
    return (valueEntry != nullptr && source == valueEntry.get()) ||
           (libraryWindow != nullptr && source == libraryWindow.get());
}
