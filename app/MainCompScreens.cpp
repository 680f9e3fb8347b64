#include "app/MainComp.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"

namespace
{
// The program editors' FX-chain fields, by control id, and the slot each
// stands for.
int FxSlotOfControl(int id)
{
    switch (id)
    {
    case 84:
        return SelType::insertChain;
    case 96:
        return SelType::aux1Chain;
    case 108:
        return SelType::aux2Chain;
    default:
        return -1;
    }
}

bool IsFxSlot(int slot)
{
    return slot == SelType::insertChain || slot == SelType::aux1Chain || slot == SelType::aux2Chain;
}

template <typename Browser> VlmCont* AssignKnob(Browser& browser)
{
    return browser.favorites != nullptr ? browser.favorites->assignKnob.get() : nullptr;
}
} // namespace

// ---- program selector ---------------------------------------------------------

void MainComp::PrgSelAction()
{
    WalkQueue(*programSelector, [this](EventWord w, bool&) { PrgSelMessage(w); });
}

void MainComp::PrgSelMessage(EventWord word)
{
    const int sub = EventSub(word), value = EventValue(word);
    const bool program = EventGroup(word) == SelType::programs;
    switch (EventCode(word))
    {
    // The choice goes to the instrument once, from here; the mixer only shows
    // it. A list's selection that only moved (its word when the browser is
    // shown, or before a choice's own word) chooses nothing: handled late, it
    // would take the channel back from a later choice.
    case EventCodes::selected:
        if (!program) break;
        Select_PRG(sub, value, true);
        if (mixerShown) mixer->Parameter_Change(ParamRows::ChannelRow(sub, ParamRows::program), value);
        break;
    // A double click's second word: the browser is done with. The mode's own
    // browser stays; one opened from the mixer gives way to it, and any other
    // to the mode's browser.
    case EventCodes::close:
        if (programSelectorFromMixer)
            DISPLAY_Mixer(true);
        else if (screenMode == 2)
            DISPLAY_MultiSel(true);
        break;
    case EventCodes::edit:
        DISPLAY_ProgEdit(true, sub);
        break;
    case EventCodes::info:
        show_VinfoP(true, sub);
        break;
    case EventCodes::valueEntry:
        if (auto* knob = AssignKnob(*programSelector)) i_show_Control(true, knob);
        break;
    case EventCodes::otherFavourite:
        Change_MODE(2, true);
        if (setupSelector == nullptr) break;
        setupSelector->ShowFavorites();
        setupSelector->SortBank(4, 0);
        setupSelector->grid->SelectItem(value, true);
        break;
    case EventCodes::parameters:
    {
        const int channel = state.midiChannel - 1;
        show_PRGSEL_EXT(true, channel, state.Get_CUR_PROGRAM(channel));
        break;
    }
    default:
        break;
    }
}

// The channel panel passes on its program list's choices; they select the
// channel's program as the browser's do.
void MainComp::ChannelPanelAction()
{
    WalkQueue(*channelPanel,
              [this](EventWord w, bool&)
              {
                  if (EventCode(w) == EventCodes::selected) PrgSelMessage(w);
              });
}

// ---- setup selector -----------------------------------------------------------

void MainComp::StpSelAction()
{
    WalkQueue(*setupSelector, [this](EventWord w, bool&) { StpSelMessage(w); });
}

void MainComp::StpSelMessage(EventWord word)
{
    const int value = EventValue(word);
    switch (EventCode(word))
    {
    // A choice by keypad, step key, knob or favourite posts 14 before its 7:
    // the 7 alone selects, so the instrument hears the choice once.
    case EventCodes::selected:
        Select_STP(value);
        break;
    // Hides all, then closes the setup editor, which brings the setup
    // selector back in Multi mode.
    case EventCodes::close:
        SHOW_PANEL(PanelId::setupEditor, false, EventGroup(word), EventSub(word), value);
        break;
    case EventCodes::edit:
        if (EventGroup(word) == SelType::setups) SHOW_PANEL(PanelId::setupEditor, !setupEditorShown, 0, 0, 0);
        break;
    case EventCodes::valueEntry:
        if (auto* knob = AssignKnob(*setupSelector)) i_show_Control(true, knob);
        break;
    // A program favourite: the program selector opens at it and presses the
    // favourite in its own favourites panel once it is up.
    // The favourite's own press there chooses it: until then the channel
    // keeps what the instrument plays.
    case EventCodes::otherFavourite:
    {
        Change_MODE(1, true);
        if (programSelector == nullptr) break;
        programSelector->ShowFavorites();
        programSelector->favorites->pendingIndex = EventId(word);
        programSelector->favorites->startTimer(100);
        break;
    }
    default:
        break;
    }
}

// ---- FX chain selector and editor ------------------------------------------------

void MainComp::FxcSelAction()
{
    WalkQueue(*fxChainSelector, [this](EventWord w, bool&) { FxcSelMessage(w); });
}

// The group is the slot, sub the channel, value the chain.
void MainComp::FxcSelMessage(EventWord word)
{
    const int slot = EventGroup(word), channel = EventSub(word), chain = EventValue(word);
    switch (EventCode(word))
    {
    // The mixer applies and sends a chosen chain, which lands in the
    // channel's edit buffer on its way; a selection that only moved chooses
    // nothing.
    case EventCodes::selected:
        if (IsFxSlot(slot)) mixer->Action(word);
        Select_FXC(slot, channel, chain);
        break;
    case EventCodes::close:
        if (fxChainSelectorForEditor)
            DISPLAY_FxSel_ForEdit(false, slot, channel, chain, true);
        else
            show_FXCSEL(false, slot, channel, chain, false);
        break;
    case EventCodes::edit:
        fxChainSelector->HideMe();
        show_FXEDIT(true, slot, channel, chain);
        break;
    default:
        break;
    }
}

void MainComp::FxEditAction()
{
    WalkQueue(*fxChainEditor, [this](EventWord w, bool&) { FxEditMessage(w); });
}

// The FX chain editor's panel id has no case of its own: SHOW_PANEL hides all
// (closing the editor) and closes the FX chain selector by the slot.
void MainComp::FxEditMessage(EventWord word)
{
    if (EventCode(word) == EventCodes::close)
        SHOW_PANEL(PanelId::fxChainEditor, false, EventGroup(word), EventSub(word), EventValue(word));
}

// ---- editors ------------------------------------------------------------------------

void MainComp::Action_SetupEdit()
{
    WalkQueue(*setupEditor,
              [this](EventWord w, bool&)
              {
                  const int code = EventCode(w), value = EventValue(w);
                  switch (code)
                  {
                  case EventCodes::close:
                      show_SETUP_EDIT(false, 0, 0);
                      break;
                  case EventCodes::objectSelector:
                      show_OBJSEL(true, EventGroup(w), EventSub(w), value);
                      break;
                  case EventCodes::valueEntry:
                      if (VlmCont* asking = setupEditor->askingControl) i_show_Control(true, asking);
                      break;
                  case EventCodes::write:
                  case EventCodes::writeInfo:
                      show_WRITE(true, EventGroup(w), 0, value, code);
                      break;
                  case EventCodes::importInto:
                  case EventCodes::importCopy:
                      show_COPYSETUPZONE(true, EventSub(w), code - EventCodes::importInto);
                      break;
                  default:
                      break;
                  }
              });
}

template <typename Editor>
void MainComp::ProgramEditorWord(EventWord w, Editor& editor, bool organ, bool& stop)
{
    const int code = EventCode(w), sub = EventSub(w), value = EventValue(w);
    switch (code)
    {
    case EventCodes::close:
        DISPLAY_ProgEdit(false, 0);
        break;
    case EventCodes::info:
        show_VinfoP(true, sub);
        break;
    case EventCodes::objectSelector:
        show_OBJSEL(true, EventGroup(w), sub, value);
        break;
    case EventCodes::valueEntry:
    {
        VlmCont* control = editor.overlayControl;
        if (control == nullptr) break;
        const int slot = FxSlotOfControl(control->id);
        if (slot < 0)
        {
            i_show_Control(true, control);
            break;
        }
        if (organ)
            show_FXCSEL(true, slot, control->address.channel, control->value, true);
        else
            DISPLAY_FxSel_ForEdit(true, slot, control->address.channel, control->value, true);
        stop = true;
        break;
    }
    case EventCodes::write:
    case EventCodes::writeInfo:
        show_WRITE(true, EventGroup(w), sub, value, code);
        break;
    case EventCodes::importInto:
    case EventCodes::importCopy:
        show_COPYPRGLAYER(true, sub, EventId(w), code - EventCodes::importInto);
        break;
    default:
        break;
    }
}

void MainComp::Action_ProgramEdit()
{
    WalkQueue(*programEditor,
              [this](EventWord w, bool& stop) { ProgramEditorWord(w, *programEditor, false, stop); });
}

void MainComp::Action_ProgramZB5Edit()
{
    WalkQueue(*organEditor,
              [this](EventWord w, bool& stop) { ProgramEditorWord(w, *organEditor, true, stop); });
}

// ---- write dialog and Virtual Parameter Table panel --------------------------------

// The write dialog reports its end: read back (written) or cancelled; either
// deletes it.
void MainComp::Action_Write()
{
    WalkQueue(*writeDialog,
              [this](EventWord w, bool&)
              {
                  switch (EventCode(w))
                  {
                  case EventCodes::written:
                      show_WRITE(false, EventGroup(w), 0, EventValue(w), 0);
                      break;
                  case EventCodes::close:
                      writeDialogShown = false;
                      Retire(writeDialog);
                      break;
                  case EventCodes::objectSelector:
                      show_OBJSEL(true, EventGroup(w), EventSub(w), EventValue(w));
                      break;
                  default:
                      break;
                  }
              });
}

void MainComp::Action_VinfoP()
{
    WalkQueue(*vptPanel,
              [this](EventWord w, bool&)
              {
                  const int code = EventCode(w);
                  switch (code)
                  {
                  case EventCodes::close:
                      show_VinfoP(false, 0);
                      break;
                  case EventCodes::valueEntry:
                      if (vptPanel->valueEditor != nullptr) i_show_Control(true, vptPanel->valueEditor);
                      break;
                  case EventCodes::write:
                  case EventCodes::writeInfo:
                      show_VinfoP(false, 0);
                      show_WRITE(true, EventGroup(w), EventSub(w), EventValue(w), code);
                      break;
                  default:
                      break;
                  }
              });
}
