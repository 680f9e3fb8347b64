/*
 * Receives the change broadcasts of the frame, panels and dialogs and turns them into calls on the
 * main component. changeListenerCallback looks the sender up in SenderTable, and the matching
 * row's handler reads the sender's code or queue and passes it to an action method. Those methods
 * switch the screen mode, move the window and the keyboard drawer, and keep the open selector on
 * the keyboard's channel. The end of the program also runs here: Quit and EndSession wait for a
 * running write, save everything and then end, the first telling failures on screen and the second
 * leaving them in notes. The shared state is mainly screenMode, state.midiChannel,
 * state.pianoRaised and quitting.
 */
#include "app/MainComp.h"

#include "app/SessionEndNote.h"
#include "base/AppFiles.h"
#include "base/BarCode.h"
#include "base/EventCodes.h"
#include "base/Notices.h"
#include "base/PanelId.h"
#include "base/UnsavedFiles.h"

#include <algorithm>

using Broadcaster = juce::ChangeBroadcaster;

namespace
{
// The Insert FX chain selector's toggle passes an id with no case of its own,
// so SHOW_PANEL hides all and opens by the slot type.
constexpr int noPanel = 100;

// An empty pointer never matches, so a row may name a panel that has not been made yet.
template <typename Panel> bool Is(const std::unique_ptr<Panel>& panel, const Broadcaster* source)
{
    return panel != nullptr && source == panel.get();
}
} // namespace

// The senders in the order they are tested. The value-entry overlay and the
// keyboard's octave strip broadcast too; their broadcasts match no row and
// are ignored.
std::span<const MainComp::SenderRow> MainComp::SenderTable()
{
    // Each row holds a name, the test for the sender, an optional test that the panel is up, and
    // the handler. A null in the third place means the sender is heard whether or not it is shown.
    // The table is static, so the span returned stays valid after the call.
    static const SenderRow rows[] = {
        {"keyboard panel", [](const MainComp& m, const Broadcaster* s) { return Is(m.keyboard, s); },
         [](const MainComp& m) { return m.state.pianoRaised; },
         [](MainComp& m, Broadcaster*) { m.Action_PianoWin(m.keyboard->messageCode); }},
        {"modulation wheel",
         [](const MainComp& m, const Broadcaster* s)
         { return m.keyboard != nullptr && Is(m.keyboard->modWheel, s); },
         [](const MainComp& m) { return m.state.pianoRaised; },
         [](MainComp& m, Broadcaster*) { m.WheelMd_playing(); }},
        {"pitch wheel",
         [](const MainComp& m, const Broadcaster* s)
         { return m.keyboard != nullptr && Is(m.keyboard->pitchWheel, s); },
         [](const MainComp& m) { return m.state.pianoRaised; },
         [](MainComp& m, Broadcaster*) { m.WheelPb_playing(); }},
        {"top bar", [](const MainComp& m, const Broadcaster* s) { return Is(m.appBar, s); }, nullptr,
         [](MainComp& m, Broadcaster*) { m.Action_AppBar(m.appBar->barCode); }},
        {"footer", [](const MainComp& m, const Broadcaster* s) { return Is(m.appFoot, s); }, nullptr,
         [](MainComp& m, Broadcaster*) { m.Action_Footer(m.appFoot->code); }},
        {"window buttons",
         [](const MainComp& m, const Broadcaster* s)
         { return m.appBar != nullptr && Is(m.appBar->winButtons, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.WIN_Action(m.appBar->winButtons->code); }},
        {"program selector", [](const MainComp& m, const Broadcaster* s) { return Is(m.programSelector, s); },
         [](const MainComp& m) { return m.programSelectorShown; },
         [](MainComp& m, Broadcaster*) { m.PrgSelAction(); }},
        {"channel panel", [](const MainComp& m, const Broadcaster* s) { return Is(m.channelPanel, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.ChannelPanelAction(); }},
        {"mixer", [](const MainComp& m, const Broadcaster* s) { return Is(m.mixer, s); },
         [](const MainComp& m) { return m.mixerShown; },
         [](MainComp& m, Broadcaster*)
         {
             // One broadcast may stand for several queued words. They are all moved to a local
             // array first, so handling a word cannot disturb the queue being walked.
             juce::Array<EventWord> words;
             m.mixer->events.takeAll(words);
             for (const auto word : words) m.Action_Mixer(word);
         }},
        // The controllers panel acts on its children's words itself and
        // reports nothing upward.
        {"controllers panel", [](const MainComp& m, const Broadcaster* s) { return Is(m.controllers, s); },
         [](const MainComp& m) { return m.controllersShown; }, [](MainComp&, Broadcaster*) {}},
        {"MIDI setup panel", [](const MainComp& m, const Broadcaster* s) { return Is(m.midiSetup, s); },
         [](const MainComp& m) { return m.midiSetupShown; },
         [](MainComp& m, Broadcaster*) { m.Config_MIDI(m.midiSetup->code, m.midiSetup->value); }},
        {"device notifier", [](const MainComp& m, const Broadcaster* s) { return Is(m.state.handler, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.handleAsyncUpdate(); }},
        {"About panel", [](const MainComp& m, const Broadcaster* s) { return Is(m.aboutPanel, s); },
         [](const MainComp& m) { return m.aboutShown; }, [](MainComp& m, Broadcaster*) { m.AboutClosed(); }},
        {"host program-slot dialog",
         [](const MainComp& m, const Broadcaster* s) {
             // The senders here are the dialog's two buttons, not the dialog. OK passes the chosen
             // slot on and Cancel passes -1.
             return m.hostDialog != nullptr &&
                    (s == &m.hostDialog->okButton || s == &m.hostDialog->cancelButton);
         },
         [](const MainComp& m) { return m.HostUpdatePending(); },
         [](MainComp& m, Broadcaster* s)
         { m.showUPHOST_Act(s == &m.hostDialog->okButton ? m.hostDialog->slot : -1); }},
        {"port-scan dialog", [](const MainComp& m, const Broadcaster* s) { return Is(m.scanDialog, s); },
         [](const MainComp& m) { return m.ScanActive(); },
         [](MainComp& m, Broadcaster*) { m.show_SCAN(false); }},
        // The six object selectors no control opens: their words reach no one.
        {"algorithm selector", [](const MainComp& m, const Broadcaster* s) { return Is(m.algSelector, s); },
         nullptr, [](MainComp& m, Broadcaster*) { EmptyQueue(*m.algSelector); }},
        {"key-map selector", [](const MainComp& m, const Broadcaster* s) { return Is(m.keyMapSelector, s); },
         nullptr, [](MainComp& m, Broadcaster*) { EmptyQueue(*m.keyMapSelector); }},
        {"FX chain selector",
         [](const MainComp& m, const Broadcaster* s) { return Is(m.fxChainSelector, s); }, nullptr,
         [](MainComp& m, Broadcaster*) { m.FxcSelAction(); }},
        {"FX chain editor", [](const MainComp& m, const Broadcaster* s) { return Is(m.fxChainEditor, s); },
         [](const MainComp& m) { return m.fxChainEditorShown; },
         [](MainComp& m, Broadcaster*) { m.FxEditAction(); }},
        {"intonation selector",
         [](const MainComp& m, const Broadcaster* s) { return Is(m.intonationSelector, s); }, nullptr,
         [](MainComp& m, Broadcaster*) { EmptyQueue(*m.intonationSelector); }},
        {"shift-pattern selector",
         [](const MainComp& m, const Broadcaster* s) { return Is(m.shiftSelector, s); }, nullptr,
         [](MainComp& m, Broadcaster*) { EmptyQueue(*m.shiftSelector); }},
        {"velocity-pattern selector",
         [](const MainComp& m, const Broadcaster* s) { return Is(m.velocitySelector, s); }, nullptr,
         [](MainComp& m, Broadcaster*) { EmptyQueue(*m.velocitySelector); }},
        {"setup selector", [](const MainComp& m, const Broadcaster* s) { return Is(m.setupSelector, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.StpSelAction(); }},
        {"song selector", [](const MainComp& m, const Broadcaster* s) { return Is(m.songSelector, s); },
         nullptr, [](MainComp& m, Broadcaster*) { EmptyQueue(*m.songSelector); }},
        {"receive/transmit chooser",
         [](const MainComp& m, const Broadcaster* s) { return Is(m.transferDialog, s); },
         [](const MainComp& m)
         {
             // This test looks at the event as well as the flag: only the close code is taken. The
             // dialog's other broadcasts match no row and are dropped.
             return m.transferDialogShown && m.transferDialog != nullptr &&
                    m.transferDialog->eventCode == RecTrn::closeCode;
         },
         [](MainComp& m, Broadcaster*) { m.show_RECEIVE_TRANSMIT(false, 0); }},
        {"setup editor", [](const MainComp& m, const Broadcaster* s) { return Is(m.setupEditor, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.Action_SetupEdit(); }},
        {"layered program editor",
         [](const MainComp& m, const Broadcaster* s) { return Is(m.programEditor, s); }, nullptr,
         [](MainComp& m, Broadcaster*) { m.Action_ProgramEdit(); }},
        {"organ program editor", [](const MainComp& m, const Broadcaster* s) { return Is(m.organEditor, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.Action_ProgramZB5Edit(); }},
        // Any broadcast of an import dialog: the import is done.
        {"zone import dialog", [](const MainComp& m, const Broadcaster* s) { return Is(m.zoneImport, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.show_COPYSETUPZONE(false, 0, 0); }},
        {"layer import dialog", [](const MainComp& m, const Broadcaster* s) { return Is(m.layerImport, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.show_COPYPRGLAYER(false, 0, 0, 0); }},
        {"write dialog", [](const MainComp& m, const Broadcaster* s) { return Is(m.writeDialog, s); },
         nullptr, [](MainComp& m, Broadcaster*) { m.Action_Write(); }},
        {"Virtual Parameter Table panel",
         [](const MainComp& m, const Broadcaster* s) { return Is(m.vptPanel, s); }, nullptr,
         [](MainComp& m, Broadcaster*) { m.Action_VinfoP(); }},
        {"library panel",
         [](const MainComp& m, const Broadcaster* s)
         { return m.libraryWindow != nullptr && s == m.libraryWindow->panel; },
         nullptr, [](MainComp& m, Broadcaster*) { m.Action_LibW(m.libraryWindow->panel->commandCode); }},
    };
    return rows;
}

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The gate is tested before the sender, and the first row that passes both ends the search. A
    // sender whose gate is closed is ignored unless another row names it.
    for (const auto& r : SenderTable())
        if ((r.shown == nullptr || r.shown(*this)) && r.sentBy(*this, source))
        {
            // Nothing touches the source after this, since a handler may retire the very panel
            // that sent the broadcast.
            r.handle(*this, source);
            return;
        }
}

void MainComp::AboutClosed()
{
    // Read before the panel is told to close, because closing retires it and leaves nothing to
    // ask.
    const bool wasSplash = aboutPanel->isSplash;
    SHOW_PANEL(PanelId::about, false, 0, 0, 0);
    if (!wasSplash) return;
    // The instrument is left in the mode it is in, as the start found it.
    Change_MODE(state.road.Read([&] { return state.qn8.playingMode; }), false);
}

// ---- the frame's codes and the screen mode ---------------------------------

void MainComp::Action_AppBar(int code)
{
    // Dragging the bar still moves the window under an open dialog.
    if (code != BarCode::moveWindow)
    {
        // While the receive/transmit dialog is up, every bar code except moving the window is
        // dropped.
        if (transferDialogShown) return;
        if (midiSetupShown)
        {
            // With the MIDI setup open, a press on the bar only closes it; the button's own action
            // needs a second press.
            show_MIDI(false);
            return;
        }
    }
    switch (code)
    {
    case BarCode::fileMenu:
        showFileMenu();
        break;
    case BarCode::midi:
        SHOW_PANEL(PanelId::midiSetup, true, 0, 0, 0);
        break;
    case BarCode::moveWindow:
        WIN_Action(code);
        break;
    case BarCode::arrangementMenu:
        PopAppBarMenu();
        break;
    case BarCode::library:
        // If the open library has a question to ask first, nothing is reopened here. The reopen
        // code reaches show_Lib through Action_LibW.
        if (!AskOverLibrary(LibClass::reopenCode)) show_Lib(true);
        break;
    case BarCode::program:
        Change_MODE(1, true);
        break;
    case BarCode::multi:
        Change_MODE(2, true);
        break;
    case BarCode::hostSlot:
        SHOW_PANEL(PanelId::hostSlot, true, 0, 0, state.hostProgram);
        break;
    case BarCode::mixer:
        DISPLAY_Mixer(true);
        break;
    case BarCode::controls:
        DISPLAY_Kontrols(true);
        break;
    case BarCode::about:
        showHelpMenu();
        break;
    case BarCode::keys:
        // The opposite of the present state is asked for, so the same button opens and closes the
        // keyboard.
        SHOW_PANEL(PanelId::keyboard, !state.pianoRaised, 0, 0, 0);
        break;
    case BarCode::writeDialog:
        SHOW_PANEL(noPanel, !writeDialogShown, SelType::insertChain, 0, 0);
        break;
    default:
        break;
    }
}

void MainComp::WIN_Action(int code)
{
    // A plug-in's editor has no window of its own to quit.
    if (window == nullptr) return;
    switch (code)
    {
    case BarCode::quit:
        Quit();
        break;
    case BarCode::minimise:
        window->setMinimised(true);
        break;
    case BarCode::fullScreen:
        window->setFullScreen(!window->isFullScreen());
        break;
    case BarCode::moveWindow:
        // The window moves by the distance between the press and the present pointer position.
        // With the window at x 100, a press at 40 and a drag to 55, it goes to 115.
        window->setTopLeftPosition(window->getX() + appBar->dragX - appBar->downX,
                                   window->getY() + appBar->dragY - appBar->downY);
        break;
    default:
        break;
    }
}

// Only the vertical place varies; the panel always spans x 16 to 1008.
void MainComp::PlaceKeyboard(int y)
{
    keyboard->setBounds(16, y, 992, keyboardHeight);
}

// The drawer let go: the panel stands open in its place, or goes.
void MainComp::SettleKeyboard(bool open)
{
    // Both outcomes put the panel at its open position, so a closed one is not left where the drag
    // ended. The flag also decides who hears the next drag: Action_Footer while it is false,
    // Action_PianoWin while it is true.
    state.pianoRaised = open;
    PlaceKeyboard(KeyboardOpenY());
    keyboard->setVisible(open);
    repaint();
}

// The footer pulls the keyboard panel up like a drawer; released high
// enough, the panel stays open.
void MainComp::Action_Footer(int code)
{
    // Once the keyboard is up, its own top band takes over the dragging, so the footer's codes are
    // ignored.
    if (state.pianoRaised) return;
    // Upward drags are negative. A release at -171 or less, say -200, leaves the panel open, while
    // one at -100 closes it.
    constexpr int openAbove = -171;
    switch (code)
    {
    case BarCode::drawerPress:
        PlaceKeyboard(appFoot->getY());
        ResizePanels();
        keyboard->ShowMe();
        break;
    case BarCode::drawerDrag:
        // The panel's top is kept 20 pixels above the drag position. With the footer at 700 and a
        // drag of -50, it lands at 630. The flag stays false until the release, so these codes
        // keep arriving here.
        PlaceKeyboard(appFoot->getY() + appFoot->dragY - 20);
        break;
    case BarCode::drawerRelease:
        SettleKeyboard(appFoot->dragY <= openAbove);
        break;
    default:
        break;
    }
}

// The open keyboard panel's own drag of its top band: dropped low, it closes.
void MainComp::Action_PianoWin(int code)
{
    // A greater y is lower on the screen: released at 449 the panel stays open, at 450 it closes.
    constexpr int lowestOpenY = 449;
    switch (code)
    {
    case BarCode::drawerPress:
        RaiseKeyboard();
        PlaceKeyboard(appFoot->getY());
        ResizePanels();
        keyboard->setVisible(true);
        break;
    case BarCode::drawerDrag:
        PlaceKeyboard(appFoot->getY() + appFoot->dragY - 20);
        break;
    case BarCode::drawerRelease:
        SettleKeyboard(keyboard->getY() <= lowestOpenY);
        break;
    case BarCode::keyboardChannel:
        FollowChannel();
        break;
    default:
        break;
    }
}

// A word of the mixer: the strip's channel becomes the keyboard's; a click on
// its program slot opens the program selector for that channel.
void MainComp::Action_Mixer(EventWord word)
{
    // The word counts channels from 0, while state.midiChannel counts from 1, hence the added one
    // below.
    const int channel = EventSub(word), group = EventGroup(word);
    state.midiChannel = channel + 1;
    if (EventCode(word) == EventCodes::slotClicked) OpenMixerSlot(group, channel);
    // Called last, so it judges the panels as they stand after any slot has been opened.
    FollowChannel();
}

void MainComp::FollowChannel()
{
    // Brings the channel back to counting from 0, as the panels use it: MIDI channel 3 is 2 here.
    // Only a panel that is up and on another channel is shown anew, and the program selector is
    // tried before the channel panel.
    const int c = state.midiChannel - 1;
    if (keyboard != nullptr) keyboard->CaptionChannel();
    const int program = state.Get_CUR_PROGRAM(c);
    // The browser shows again with the channel panel over it, when that is up.
    if (programSelector != nullptr && programSelector->shown && programSelector->channel != c)
        show_PRGSEL(true, c, program);
    else if (channelPanel != nullptr && channelPanel->shown && channelPanel->channel != c)
        show_PRGSEL_EXT(true, c, program);
}

void MainComp::OpenMixerSlot(int group, int channel)
{
    switch (group)
    {
    case SelType::programs:
    {
        const int item = state.Get_CUR_PROGRAM(channel);
        // The channel is changed before the selector opens, with the item already taken from the
        // slot that was clicked.
        state.COM_ChangeChannel(channel);
        SHOW_PANEL(0, true, SelType::programs, channel, item);
        programSelectorFromMixer = true;
        break;
    }
    // The FX-chain slots have set their chain already: nothing opens.
    case SelType::insertChain:
    case SelType::aux1Chain:
    case SelType::aux2Chain:
        break;
    default:
        // Any other slot type opens its panel with item 1, as no current item is looked up for it.
        SHOW_PANEL(0, true, group, channel, 1);
        break;
    }
}

void MainComp::Action_LibW(int code)
{
    // The code is a copy, so it can still be compared after show_Lib has retired the window it
    // came from.
    if (code == LibClass::closeCode) show_Lib(false);
    if (code == LibClass::reopenCode) show_Lib(true);
    // Goes straight to the saving, past the library question that Quit asks.
    if (code == LibClass::quitCode) SaveAndEnd();
}

void MainComp::Change_MODE(int mode, bool tellInstrument)
{
    // Set before the instrument is told, because timerCallback opens the mixer when the playing
    // mode differs from screenMode. A mode other than 1 or 2 changes neither the buttons nor the
    // selectors.
    screenMode = mode;
    if (mode == 2)
    {
        // Skipped when the screens only follow the mode the instrument is already in, as after the
        // splash.
        if (tellInstrument) processor->Vlm_Change_Mode(2);
        appBar->buttons[AppBar::programIndex]->SetValue(false);
        appBar->buttons[AppBar::multiIndex]->SetValue(true);
        DISPLAY_MultiSel(true);
    }
    else if (mode == 1)
    {
        if (tellInstrument) processor->Vlm_Change_Mode(1);
        appBar->buttons[AppBar::programIndex]->SetValue(true);
        appBar->buttons[AppBar::multiIndex]->SetValue(false);
        DISPLAY_ProgSel(true);
    }
    // Done after the selector is shown, so that an open keyboard is raised again over what has
    // just appeared.
    if (state.pianoRaised) RaiseKeyboard();
}

// What the quit would write is written now, while the status line can still
// tell what could not be: the saves that failed are made once more, and
// those that still fail are told before the program ends a moment later. A
// second press ends it at once.
void MainComp::Quit()
{
    // While quitting is set, the library question is skipped as well, so the second press goes
    // directly to the end.
    if (!quitting && AskOverLibrary(LibClass::quitCode)) return;
    SaveAndEnd();
}

// Returns the names of the files that still could not be written; an empty list means that no
// failure remains.
juce::StringArray MainComp::SaveAll()
{
    processor->saveProgramStateInformation();
    state.ReadWriteIni(1);
    state.SaveAllData();
    juce::StringArray names;
    // This comes after the three saves so that failures from them are included in the second
    // attempt.
    for (const auto& file : UnsavedFiles::SaveAgain()) names.add(file.getFileName());
    return names;
}

void MainComp::SaveAndEnd()
{
    if (!quitting)
    {
        // When a write is running, this method is called again once it is done or its limit has
        // passed. The second call gets false from AfterWrite after a timeout, so a silent
        // instrument cannot hold up the end for good.
        if (AfterWrite([this] { SaveAndEnd(); })) return;
        if (const auto names = SaveAll(); !names.isEmpty())
        {
            // Set only when there is something to tell. From here on, another call skips the
            // waiting and saving and ends the program.
            quitting = true;
            Notices::Tell(SessionEndNote::NotSaved("At quit", names));
            // The footer takes the notice now, so that it is on view during the delay that
            // follows.
            appFoot->TakeNotices();
            juce::Timer::callAfterDelay(quitTellingMs,
                                        [safe = juce::Component::SafePointer<MainComp>(this)]
                                        {
                                            // A second press may have ended the program in the
                                            // meantime, so the component is checked before use.
                                            if (safe != nullptr) safe->endProgram();
                                        });
            return;
        }
    }
    endProgram();
}

void MainComp::EndSession()
{
    // Waits for a running write in the same way as SaveAndEnd, and replaces its pending action if
    // that was waiting already.
    if (AfterWrite([this] { EndSession(); })) return;
    juce::StringArray notes;
    bool arrangementsKept = false;
    if (libraryWindow != nullptr && libraryWindow->panel->HoldsUnsaved())
    {
        const auto files = SessionEndNote::ArrangementsFiles();
        // The files are tried in order and the search stops at the first that takes the
        // arrangements. If the first fails and the second succeeds, the note names the second and
        // no third is written.
        const auto kept = std::find_if(files.begin(), files.end(),
                                       [this](const juce::File& file)
                                       { return libraryWindow->panel->fileList->Save_sFile(file); });
        arrangementsKept = kept != files.end();
        notes.add(arrangementsKept ? SessionEndNote::ArrangementsKeptIn(*kept)
                                   : SessionEndNote::ArrangementsLost());
    }
    // Saved after the arrangements, so the outcome of that attempt is known when the list of
    // failures is trimmed.
    auto names = SaveAll();
    // What the library file could not take is in the list just kept.
    if (arrangementsKept) names.removeString(AppFiles::ObjectLib().getFileName());
    if (!names.isEmpty()) notes.add(SessionEndNote::NotSaved(SessionEndNote::sessionEnd, names));
    // Keeps the notes instead of showing them, as the program ends without a delay for reading. It
    // is called even when there are none.
    SessionEndNote::Keep(notes);
    endProgram();
}
