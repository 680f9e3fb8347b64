/*
 * Opens, closes and serves the dialogs that lie over the panels, and tells which one of them takes
 * Return and Escape. Most dialogs follow one path: the show method builds the component, adds it
 * as a child, listens to it and shows it, and hiding hands it to Retire. A "shown" flag goes with
 * many of the pointers, so both are tested before use. AfterWrite, WriteWaitOver and WatchWrite
 * together hold back an action, such as ending the program, while the write dialog is still
 * writing, up to a time limit. Settings and flags shared with the MIDI side are read and changed
 * through state.road.
 */
#include "app/MainComp.h"

#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"

#include <utility>

// The order of the tests is the order of precedence: the first dialog found up is returned and the
// later ones are not asked. With both the value entry and the MIDI setup up, the value entry gets
// the key. The result is null when none is up.
juce::Component* MainComp::DialogInFront() const
{
    // The overlay closes itself on Escape without the flag hearing of it.
    if (valueEntry != nullptr && valueEntry->shown) return valueEntry.get();
    if (aboutShown && aboutPanel != nullptr) return aboutPanel.get();
    if (hostDialog != nullptr && hostDialog->isVisible()) return hostDialog.get();
    if (writeDialogShown && writeDialog != nullptr) return writeDialog.get();
    if (midiSetupShown && midiSetup != nullptr) return midiSetup.get();
    if (layerImport != nullptr && layerImport->shown) return layerImport.get();
    if (zoneImport != nullptr && zoneImport->shown) return zoneImport.get();
    // While a progress bar exists it takes the keys in place of the dialog that holds it.
    if (transferDialogShown && transferDialog != nullptr)
        return transferDialog->progBar != nullptr
                   ? static_cast<juce::Component*>(transferDialog->progBar.get())
                   : transferDialog.get();
    // An editor that has not been made leaves a null entry here, so both loops below test each
    // entry first.
    Edit_Arp* const arpEditors[] = {programEditor != nullptr ? programEditor->arpEditor.get() : nullptr,
                                    organEditor != nullptr ? organEditor->arpEditor.get() : nullptr,
                                    setupEditor != nullptr ? setupEditor->arpEditor.get() : nullptr};
    // All three choosers are tried before any arpeggiator editor, because a chooser belongs to an
    // editor that may be showing as well and would otherwise be found first.
    for (const auto* arp : arpEditors)
        if (arp != nullptr && arp->chooser != nullptr && arp->chooser->isVisible()) return arp->chooser.get();
    // isShowing also asks the parents, so an arpeggiator editor left visible inside a hidden
    // program or setup editor is passed over.
    for (auto* arp : arpEditors)
        if (arp != nullptr && arp->isShowing()) return arp;
    if (vptPanelShown && vptPanel != nullptr) return vptPanel.get();
    if (fxChainSelectorShown && fxChainSelector != nullptr) return fxChainSelector.get();
    const SelectorPanel* browsers[] = {programSelector.get(), setupSelector.get()};
    for (const auto* browser : browsers)
        if (browser != nullptr && browser->isVisible() && browser->favoritesMade &&
            browser->favorites->isVisible())
            return browser->favorites.get();
    return nullptr;
}

// A false result lets the key travel on to other handlers. That happens for other keys, when no
// dialog is up, and when the dialog itself declines the key.
bool MainComp::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::returnKey && key != juce::KeyPress::escapeKey) return false;
    auto* dialog = DialogInFront();
    return dialog != nullptr && dialog->keyPressed(key);
}

void MainComp::show_MIDI(bool show)
{
    midiSetupShown = show;
    if (!show)
    {
        Retire(midiSetup);
        return;
    }
    // Both port numbers are copied out in a single Read, so they belong together, and the panel is
    // built afterwards without holding up the MIDI side.
    const auto [in, out] = state.road.Read(
        [&]
        {
            return std::pair(state.SettingsStrings[SettingsIni::midiInPort].getIntValue(),
                             state.SettingsStrings[SettingsIni::midiOutPort].getIntValue());
        });
    // A panel still open is replaced, not reused, so the port lists and choices are fresh at each
    // showing.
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

// Code and value come in as copies, so they remain usable after show_MIDI(false) has retired the
// panel that sent them. Cases that break share the poll and the settings save at the end; cases
// that return have done what they need.
void MainComp::Config_MIDI(int code, int value)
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
        // The setup panel goes first and the settings are saved, then the chooser opens. The code
        // itself is handed on as the direction.
        show_MIDI(false);
        state.ReadWriteIni(1);
        show_RECEIVE_TRANSMIT(true, code);
        return;
    case MIDI_Setup::codeInput:
        // The port is switched before inputOpen is read, so the panel shows the outcome of this
        // choice. The number is stored whether or not the port opened.
        state.Activate_MIDI_IN(value);
        state.road.Change([&] { state.SettingsStrings.set(SettingsIni::midiInPort, juce::String(value)); });
        midiSetup->inputChoice = value;
        midiSetup->inputOpen = state.midiInOpen;
        midiSetup->repaint();
        break;
    case MIDI_Setup::codeOutput:
        state.road.Change([&] { state.SettingsStrings.set(SettingsIni::midiOutPort, juce::String(value)); });
        state.Activate_MIDI_OUT(value);
        midiSetup->outputChoice = value;
        midiSetup->outputOpen = state.MidiOutOpen();
        midiSetup->repaint();
        break;
    // The second ports are not stored: only asked and saved.
    case MIDI_Setup::codeSecondInput:
    case MIDI_Setup::codeSecondOutput:
        break;
    case MIDI_Setup::codeClock:
        // Only the value 1 turns the clock on; any other value turns it off and stores "0".
        state.midiClockOn = value == 1;
        state.road.Change(
            [&] { state.SettingsStrings.set(SettingsIni::midiClock, state.midiClockOn ? "1" : "0"); });
        break;
    case MIDI_Setup::codeRescan:
        if (ScanActive()) show_SCAN(false);
        show_SCAN(true);
        return;
    default:
        return;
    }
    state.getPOLL();
    state.ReadWriteIni(1);
}

void MainComp::show_RECEIVE_TRANSMIT(bool show, int direction)
{
    // The flag makes repeated calls harmless: showing a dialog already shown, or hiding one
    // already hidden, builds and retires nothing. The direction matters only on opening.
    if (show && !transferDialogShown)
    {
        transferDialog = std::make_unique<RecTrn>(state);
        addChildComponent(*transferDialog);
        transferDialog->addChangeListener(this);
        transferDialog->setAlwaysOnTop(false);
        transferDialog->setAlwaysOnTop(true);
        // It ends above the footer, whose status line stays in view.
        transferDialog->ShowMe(getWidth(), PanelArea().getHeight(), direction);
    }
    else if (!show && transferDialogShown)
        Retire(transferDialog);
    transferDialogShown = show;
}

// Opening builds the dialog only if none is held. For one already held, the mode, channel and item
// given here are not used, and only the action is passed on. On closing, the item is the one to
// select in the selector.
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
    // The mode is read before the dialog is retired, since the choice below depends on it.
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
        // The program editor is tested again after the first call, so a second close is made only
        // if that editor is still held.
        if (organEditor != nullptr) DISPLAY_ProgEdit(false, 0);
        if (programEditor != nullptr) DISPLAY_ProgEdit(false, 0);
        if (programSelector != nullptr) programSelector->SelectUserItem(item);
    }
}

// True means the action has been put off and the caller must return; it runs later by itself.
// False means nothing is being waited for, or the limit has passed, and the caller goes on at
// once.
bool MainComp::AfterWrite(std::function<void()> then)
{
    if (writeDialog == nullptr) return false;
    // A press of the dialog's made before the end's is taken first.
    for (auto* button : writeDialog->buttons) button->dispatchPendingMessages();
    if (!writeDialog->Writing() || WriteWaitOver()) return false;
    // One chain of polls serves all callers, and a later caller replaces the action. If SaveAndEnd
    // is waiting and EndSession then asks, only EndSession is run when the wait ends.
    const bool watching = afterWrite != nullptr;
    afterWrite = std::move(then);
    if (!watching)
    {
        // Zero stands for no wait begun, so a running wait keeps its starting time.
        if (writeWaitSince == 0)
        {
            writeWaitSince = juce::Time::getMillisecondCounter();
            writeWaitHeard = state.sysExHeard.load();
        }
        WatchWrite();
    }
    return true;
}

// Once the limit is reached this stays true until writeWaitSince is set again, which is how an
// action run after a timeout gets past AfterWrite.
bool MainComp::WriteWaitOver() const
{
    return writeWaitSince != 0 && juce::Time::getMillisecondCounter() - writeWaitSince >=
                                      static_cast<juce::uint32>(writeWaitLimitMs);
}

void MainComp::WatchWrite()
{
    // The delay fires once, so each poll that finds the dialog still writing has to start the next
    // one.
    juce::Timer::callAfterDelay(writePollMs,
                                [safe = juce::Component::SafePointer<MainComp>(this)]
                                {
                                    if (safe == nullptr) return;
                                    // A WRITE queued behind other reads waits while they are answered.
                                    if (const auto heard = safe->state.sysExHeard.load();
                                        heard != safe->writeWaitHeard && !safe->WriteWaitOver())
                                    {
                                        // New system-exclusive traffic since the last poll starts
                                        // the limit afresh, so it measures silence and not the
                                        // whole length of the write.
                                        safe->writeWaitHeard = heard;
                                        safe->writeWaitSince = juce::Time::getMillisecondCounter();
                                    }
                                    if (safe->writeDialog != nullptr && safe->writeDialog->Writing() &&
                                        !safe->WriteWaitOver())
                                    {
                                        safe->WatchWrite();
                                        return;
                                    }
                                    // A wait cut short by the limit is not begun again by `then`.
                                    if (!safe->WriteWaitOver()) safe->writeWaitSince = 0;
                                    // The dialog's word of its end, posted already, is taken first.
                                    juce::MessageManager::callAsync(
                                        [safe, then = std::exchange(safe->afterWrite, nullptr)]
                                        {
                                            // afterWrite was emptied when this call was posted, so
                                            // an action that calls AfterWrite again can begin a
                                            // new watch.
                                            if (safe != nullptr) then();
                                        });
                                });
}

void MainComp::show_Lib(bool show)
{
    // Closed from its own panel's broadcast, the window goes once that has
    // returned.
    if (libraryWindow != nullptr)
    {
        // The panel stops being heard before it is retired, so a late broadcast of the old panel
        // cannot be taken up here. Showing also passes through this, which means an open library
        // is always rebuilt.
        libraryWindow->panel->removeChangeListener(this);
        Retire(libraryWindow);
        // The main window takes the clicks and keys again at once.
        if (window != nullptr && window->isOnDesktop()) window->toFront(true);
    }
    if (!show || window == nullptr) return;
    // It lies below the top bar, so the window's buttons stay in view and in
    // reach, and ends above the footer, whose status line stays in view.
    const auto screen = getScreenBounds();
    const int width = window->getWidth(), height = screen.getHeight() - topBar - footerStrip;
    libraryWindow = std::make_unique<LIB_win>(processor);
    libraryWindow->panel->setBounds(0, 0, width, height);
    libraryWindow->setBounds(window->getX(), screen.getY() + topBar, width, height);
    libraryWindow->addToDesktop();
    libraryWindow->panel->addChangeListener(this);
    libraryWindow->setVisible(true);
    // Focus comes last, as a component can take it only once it is on screen.
    libraryWindow->panel->grabKeyboardFocus();
}

// True tells the caller to stop, because the question is now up. The codes handed in are among
// those Action_LibW acts on.
bool MainComp::AskOverLibrary(int code)
{
    if (libraryWindow == nullptr || !libraryWindow->panel->AskBeforeLeaving(code)) return false;
    // The question takes Return and Escape.
    libraryWindow->toFront(true);
    libraryWindow->panel->grabKeyboardFocus();
    return true;
}

// Unlike the other dialogs, this overlay is made once and then only hidden and shown again. The
// control is used only when showing.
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

bool MainComp::HostUpdatePending() const
{
    return state.road.Read([&] { return state.hostUpdatePending; });
}

void MainComp::show_ABOUT(bool show, int milliseconds)
{
    if (show)
    {
        HoldAbout(std::make_unique<AboutPanel>(milliseconds));
        return;
    }
    aboutShown = false;
    if (aboutPanel == nullptr) return;
    aboutPanel->CloseMe();
    Retire(aboutPanel);
    setWoodSides();
    if (ScanActive()) show_SCAN(false);
}

// Takes ownership of the panel and puts away an earlier one first, so one About panel is held at a
// time.
void MainComp::HoldAbout(std::unique_ptr<AboutPanel> panel)
{
    aboutShown = true;
    if (aboutPanel != nullptr)
    {
        aboutPanel->CloseMe();
        Retire(aboutPanel);
    }
    aboutPanel = std::move(panel);
    addChildComponent(*aboutPanel);
    aboutPanel->setBounds(AboutArea());
    aboutPanel->setAlwaysOnTop(true);
    aboutPanel->addChangeListener(this);
    // The panel becomes modal without taking the keyboard focus, and the call returns at once.
    aboutPanel->enterModalState(false);
}

bool MainComp::ScanActive() const
{
    return state.road.Read([&] { return state.scanActive; });
}

void MainComp::show_SCAN(bool show)
{
    // While set, an identity reply on the MIDI input thread stores the
    // answering port pair.
    state.road.Change([&] { state.scanActive = show; });
    // A retired scan lives until the posted clean-up: a tick of its timer
    // already due would still switch the ports.
    if (scanDialog != nullptr) scanDialog->stopTimer();
    Retire(scanDialog);
    if (!show) return;
    Make(scanDialog, state);
    // scanActive is already set here, so even an immediate reply is stored.
    scanDialog->startScan();
    scanDialog->setAlwaysOnTop(true);
    scanDialog->setVisible(true);
}

void MainComp::show_PIANO(bool show)
{
    state.pianoRaised = show;
    if (show)
    {
        PlaceKeyboard(KeyboardOpenY());
        ResizePanels();
        keyboard->ShowMe();
        RaiseKeyboard();
    }
    else
    {
        // Hiding also puts the keyboard at its open position, so no offset from a drag is left for
        // the next showing.
        PlaceKeyboard(KeyboardOpenY());
        ResizePanels();
        keyboard->setVisible(false);
    }
    repaint();
}
