#include "app/MainComp.h"

#include "base/BarCode.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"

using Broadcaster = juce::ChangeBroadcaster;

// The senders in the order they are tested. Rows for senders whose handlers
// are not built yet (the keyboard panel, its wheels, the footer's drawer and
// the library window) join here when they are; until then their broadcasts
// are ignored, as are those of the channel panel and the value-entry overlay.
std::span<const MainComp::SenderRow> MainComp::SenderTable()
{
    static const SenderRow rows[] = {
        {[](MainComp& m) -> Broadcaster* { return m.appBar.get(); }, nullptr,
         [](MainComp& m) { m.Action_AppBar(m.appBar->barCode); }},
        {[](MainComp& m) -> Broadcaster*
         { return m.appBar != nullptr ? m.appBar->winButtons.get() : nullptr; },
         nullptr, [](MainComp& m) { m.WIN_Action(m.appBar->winButtons->code); }},
        {[](MainComp& m) -> Broadcaster* { return m.programSelector.get(); },
         [](const MainComp& m) { return m.programSelectorShown; }, [](MainComp& m) { m.PrgSelAction(); }},
        {[](MainComp& m) -> Broadcaster* { return m.mixer.get(); },
         [](const MainComp& m) { return m.mixerShown; }, [](MainComp& m) { EmptyQueue(*m.mixer); }},
        {[](MainComp& m) -> Broadcaster* { return m.controllers.get(); },
         [](const MainComp& m) { return m.controllersShown; },
         [](MainComp& m) { EmptyQueue(*m.controllers); }},
        {[](MainComp& m) -> Broadcaster* { return m.midiSetup.get(); },
         [](const MainComp& m) { return m.midiSetupShown; },
         [](MainComp& m) { m.Config_MIDI(m.midiSetup->code, m.midiSetup->value); }},
        {[](MainComp& m) -> Broadcaster* { return m.state.handler.get(); }, nullptr,
         [](MainComp& m) { m.DrainDeviceQueues(); }},
        {[](MainComp& m) -> Broadcaster* { return m.aboutPanel.get(); },
         [](const MainComp& m) { return m.aboutShown; }, [](MainComp& m) { m.AboutClosed(); }},
        {[](MainComp& m) -> Broadcaster*
         { return m.hostDialog != nullptr ? &m.hostDialog->cancelButton : nullptr; },
         [](const MainComp& m) { return m.HostUpdatePending(); }, [](MainComp& m) { m.showUPHOST_Act(-1); }},
        {[](MainComp& m) -> Broadcaster*
         { return m.hostDialog != nullptr ? &m.hostDialog->okButton : nullptr; },
         [](const MainComp& m) { return m.HostUpdatePending(); },
         [](MainComp& m) { m.showUPHOST_Act(m.hostDialog->slot); }},
        {[](MainComp& m) -> Broadcaster* { return m.scanDialog.get(); },
         [](const MainComp& m) { return m.ScanActive(); }, [](MainComp& m) { m.show_SCAN(false); }},
        {[](MainComp& m) -> Broadcaster* { return m.algSelector.get(); }, nullptr,
         [](MainComp& m) { EmptyQueue(*m.algSelector); }},
        {[](MainComp& m) -> Broadcaster* { return m.keyMapSelector.get(); }, nullptr,
         [](MainComp& m) { EmptyQueue(*m.keyMapSelector); }},
        {[](MainComp& m) -> Broadcaster* { return m.fxChainSelector.get(); }, nullptr,
         [](MainComp& m) { m.FxcSelAction(); }},
        {[](MainComp& m) -> Broadcaster* { return m.fxChainEditor.get(); },
         [](const MainComp& m) { return m.fxChainEditorShown; }, [](MainComp& m) { m.FxEditAction(); }},
        {[](MainComp& m) -> Broadcaster* { return m.intonationSelector.get(); }, nullptr,
         [](MainComp& m) { EmptyQueue(*m.intonationSelector); }},
        {[](MainComp& m) -> Broadcaster* { return m.shiftSelector.get(); }, nullptr,
         [](MainComp& m) { EmptyQueue(*m.shiftSelector); }},
        {[](MainComp& m) -> Broadcaster* { return m.velocitySelector.get(); }, nullptr,
         [](MainComp& m) { EmptyQueue(*m.velocitySelector); }},
        {[](MainComp& m) -> Broadcaster* { return m.setupSelector.get(); }, nullptr,
         [](MainComp& m) { m.StpSelAction(); }},
        {[](MainComp& m) -> Broadcaster* { return m.songSelector.get(); }, nullptr,
         [](MainComp& m) { EmptyQueue(*m.songSelector); }},
        {[](MainComp& m) -> Broadcaster* { return m.transferDialog.get(); },
         [](const MainComp& m)
         {
             return m.transferDialogShown && m.transferDialog != nullptr &&
                    m.transferDialog->eventCode == RecTrn::closeCode;
         },
         [](MainComp& m) { m.show_RECEIVE_TRANSMIT(false, 0); }},
        {[](MainComp& m) -> Broadcaster* { return m.setupEditor.get(); }, nullptr,
         [](MainComp& m) { m.Action_SetupEdit(); }},
        {[](MainComp& m) -> Broadcaster* { return m.programEditor.get(); }, nullptr,
         [](MainComp& m) { m.Action_ProgramEdit(); }},
        {[](MainComp& m) -> Broadcaster* { return m.organEditor.get(); }, nullptr,
         [](MainComp& m) { m.Action_ProgramZB5Edit(); }},
        // Any broadcast of an import dialog: the import is done.
        {[](MainComp& m) -> Broadcaster* { return m.zoneImport.get(); }, nullptr,
         [](MainComp& m) { m.show_COPYSETUPZONE(false, 0, 0); }},
        {[](MainComp& m) -> Broadcaster* { return m.layerImport.get(); }, nullptr,
         [](MainComp& m) { m.show_COPYPRGLAYER(false, 0, 0, 0); }},
        {[](MainComp& m) -> Broadcaster* { return m.writeDialog.get(); }, nullptr,
         [](MainComp& m) { m.Action_Write(); }},
        {[](MainComp& m) -> Broadcaster* { return m.vptPanel.get(); }, nullptr,
         [](MainComp& m) { m.Action_VinfoP(); }},
    };
    return rows;
}

void MainComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (const auto& r : SenderTable())
        if ((r.shown == nullptr || r.shown(*this)) && r.sender(*this) == source)
        {
            r.handle(*this);
            return;
        }
}

void MainComp::AboutClosed()
{
    const bool wasSplash = aboutPanel->isSplash;
    SHOW_PANEL(PanelId::about, false, 0, 0, 0);
    if (!wasSplash) return;
    Change_MODE(1, true);
    Change_MODE(1, true);
}

// ---- the panels' queues -----------------------------------------------------

void MainComp::PrgSelAction()
{
    WalkQueue(*programSelector, [this](EventWord w) { PrgSelMessage(w); });
}

void MainComp::PrgSelMessage(EventWord word)
{
    if (EventCode(word) == EventCodes::close)
        SHOW_PANEL(PanelId::programSelector, false, SelType::programs, EventSub(word), EventValue(word));
}

void MainComp::StpSelAction()
{
    WalkQueue(*setupSelector, [this](EventWord w) { StpSelMessage(w); });
}

// Closing the setup selector hides all, then closes the setup editor, which
// brings the setup selector back in Multi mode.
void MainComp::StpSelMessage(EventWord word)
{
    if (EventCode(word) == EventCodes::close)
        SHOW_PANEL(PanelId::setupEditor, false, EventGroup(word), EventSub(word), EventValue(word));
}

void MainComp::FxcSelAction()
{
    WalkQueue(*fxChainSelector, [this](EventWord w) { FxcSelMessage(w); });
}

// The group is the slot, sub the channel, value the chain.
void MainComp::FxcSelMessage(EventWord word)
{
    if (EventCode(word) != EventCodes::close) return;
    const int slot = EventGroup(word), channel = EventSub(word), chain = EventValue(word);
    if (fxChainSelectorForEditor)
        DISPLAY_FxSel_ForEdit(false, slot, channel, chain, true);
    else
        show_FXCSEL(false, slot, channel, chain, false);
}

void MainComp::FxEditAction()
{
    WalkQueue(*fxChainEditor, [this](EventWord w) { FxEditMessage(w); });
}

// The FX chain editor's panel id has no case of its own: SHOW_PANEL hides all
// (closing the editor) and closes the FX chain selector by the slot.
void MainComp::FxEditMessage(EventWord word)
{
    if (EventCode(word) == EventCodes::close)
        SHOW_PANEL(PanelId::fxChainEditor, false, EventGroup(word), EventSub(word), EventValue(word));
}

void MainComp::Action_SetupEdit()
{
    WalkQueue(*setupEditor,
              [this](EventWord w)
              {
                  if (EventCode(w) == EventCodes::close) show_SETUP_EDIT(false, 0, 0);
              });
}

void MainComp::Action_ProgramEdit()
{
    WalkQueue(*programEditor,
              [this](EventWord w)
              {
                  if (EventCode(w) == EventCodes::close) DISPLAY_ProgEdit(false, 0);
              });
}

void MainComp::Action_ProgramZB5Edit()
{
    WalkQueue(*organEditor,
              [this](EventWord w)
              {
                  if (EventCode(w) == EventCodes::close) DISPLAY_ProgEdit(false, 0);
              });
}

void MainComp::Action_VinfoP()
{
    WalkQueue(*vptPanel,
              [this](EventWord w)
              {
                  if (EventCode(w) == EventCodes::close) show_VinfoP(false, 0);
              });
}

// The write dialog reports its end: read back (written) or cancelled.
void MainComp::Action_Write()
{
    for (const auto word : writeDialog->events)
    {
        const int code = EventCode(word);
        if (code != EventCodes::close && code != EventCodes::written) continue;
        show_WRITE(false, writeDialog->writeMode, writeDialog->channel, EventValue(word), 0);
        return;
    }
    writeDialog->events.clearQuick();
}

// ---- the frame's codes and the screen mode ---------------------------------

void MainComp::Action_AppBar(int code)
{
    if (code != BarCode::moveWindow)
    {
        if (transferDialogShown) return;
        if (midiSetupShown)
        {
            show_MIDI(false);
            return;
        }
    }
    switch (code)
    {
    case BarCode::moveWindow:
        WIN_Action(code);
        break;
    case BarCode::program:
        Change_MODE(1, true);
        break;
    case BarCode::multi:
        Change_MODE(2, true);
        break;
    case BarCode::mixer:
        DISPLAY_Mixer(true);
        break;
    case BarCode::controls:
        DISPLAY_Kontrols(true);
        break;
    case BarCode::about:
        SHOW_PANEL(PanelId::about, !aboutShown, 0, 0, 0);
        break;
    case BarCode::keys:
        SHOW_PANEL(PanelId::keyboard, !state.pianoRaised, 0, 0, 0);
        break;
    case BarCode::midi:
        SHOW_PANEL(PanelId::midiSetup, true, 0, 0, 0);
        break;
    case BarCode::library:
        show_Lib(true);
        break;
    default:
        break;
    }
}

void MainComp::WIN_Action(int code)
{
    if (window == nullptr) return;
    switch (code)
    {
    case BarCode::minimise:
        window->setMinimised(true);
        break;
    case BarCode::fullScreen:
        window->setFullScreen(!window->isFullScreen());
        break;
    case BarCode::quit:
        juce::JUCEApplicationBase::quit();
        break;
    case BarCode::moveWindow:
        window->setTopLeftPosition(window->getX() + appBar->dragX - appBar->downX,
                                   window->getY() + appBar->dragY - appBar->downY);
        break;
    default:
        break;
    }
}

void MainComp::Change_MODE(int mode, bool tellInstrument)
{
    screenMode = mode;
    if (mode == 2)
    {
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
    if (state.pianoRaised)
    {
        keyboard->setAlwaysOnTop(false);
        keyboard->setAlwaysOnTop(true);
    }
}
