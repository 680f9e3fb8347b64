/*
 * Shows the program of one MIDI channel with controls bound to parameter rows, and carries changes
 * both ways. Children queue event words and send a change message; changeListenerCallback empties
 * the queue and either acts on the words or passes them to this panel's own listener. An edit
 * updates the matching controls through Prg_Parameter_Changed and goes out through PARAM_CHANGE. A
 * program change takes the slower path through EngagePrgSel and a timer to DisplayMePrgSel, which
 * arranges the controls anew. A program list and an FX chain pop-up can lie over the panel, each
 * with its own shown flag.
 */
#include "selectors/PrgSelClass.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "base/ParamRows.h"
#include "link/ParamChanger.h"
#include "selectors/ProgramShown.h"

namespace
{
using APT = AutoParamTable;

constexpr juce::uint32 statusColour = 0xffe6c86c;
const juce::Rectangle<int> parkedList{-2000, -100, 50, 50};

// Rows whose index column names an FX chain slot: the chain boxes show their
// chain and take no input.
bool IgnoredIndex(int index)
{
    return index == ParamRows::insertChain || index == ParamRows::aux1Chain || index == ParamRows::aux2Chain;
}
} // namespace

PrgSelClass::PrgSelClass(MidiCntrState& s, ParamChanger& p) : state(s), params(p)
{
    setOpaque(true);
    // Made before the list panel, which is handed a reference to it: both work with this one
    // display.
    lcd = std::make_unique<LCD_Comp>(LCD_PRG, lcdWidth, lcdHeight);
    lcd->ScaleMe(50, 34, 1.0f);

    listPanel = std::make_unique<ProgPanel>(state, *lcd);
    addChildComponent(*listPanel);
    listPanel->setBounds(parkedList);
    listPanel->addChangeListener(this);
    listPanel->closeButton.addChangeListener(this);

    addAndMakeVisible(*lcd);
    lcd->addChangeListener(this);

    // The controls are made once and start hidden. The loops that show values go over the first
    // controlCount of them, the ones the current layout uses.
    for (int i = 0; i < maxControls; ++i)
    {
        auto* control = controls.add(new ZivCont(state));
        addChildComponent(control);
        control->addChangeListener(this);
        control->reportHover = i >= standardCount;
    }
    // All 128 controller numbers start as knobs; the list below then turns twelve of them into
    // push buttons, so the order matters.
    for (int cc = 0; cc < 128; ++cc) ccKind[static_cast<size_t>(cc)] = ZivContKnob;
    for (int cc : {29, 64, 66, 80, 81, 82, 83, 85, 86, 87, 89, 90})
        ccKind[static_cast<size_t>(cc)] = ZivContPushButton;

    statusLabel = std::make_unique<ZivLabel>();
    statusLabel->InitializeMe("", "Arial", 12.0f, statusColour, 0, juce::Justification::centred);
    statusLabel->setBounds(50, 176, 200, 14);
    addAndMakeVisible(*statusLabel);
}

PrgSelClass::~PrgSelClass()
{
    // Stops a redraw that is still due, so that it cannot run while the members are being
    // destroyed.
    stopTimer();
    for (auto* control : controls) control->removeChangeListener(this);
}

// ---- showing --------------------------------------------------------------------

void PrgSelClass::ShowMePrgSel(int ch, int x, int y, int w, int h)
{
    channel = ch;
    shown = true;
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
    Record();
    panelWidth = w;
    panelHeight = h;
    setBounds(x, y, w, h);
    // An open list is fitted to the new size, hence after setBounds. The display is then raised
    // again, as showing the list may have covered it.
    if (listShown)
    {
        listPanel->PrgShowMe(channel, 0, 0, getWidth(), getHeight());
        lcd->toFront(false);
    }
}

void PrgSelClass::HideMe()
{
    // Saved before the panel is parked off screen, which overwrites the bounds.
    savedBounds = getBounds();
    shown = false;
    setVisible(false);
    setBounds(-3600, -3000, 50, 50);
}

// The browser under the panel records the same id; shown again over it, the
// panel keeps the history the browser made.
void PrgSelClass::Record()
{
    // Without this test a repeated show would write the selector's own id into previousPanel, and
    // the panel it was opened from would be forgotten.
    if (state.currentPanel == PanelId::programSelector) return;
    state.previousPanel = state.currentPanel;
    state.currentPanel = PanelId::programSelector;
}

void PrgSelClass::paint(juce::Graphics& g)
{
    if (!shown || listShown) return;
    g.drawImageAt(backdrop, 0, 0);
}

void PrgSelClass::resized()
{
    renderedKey = -1;
    SetBackdrop();
    // FxcShowMe centres the pop-up from the width it is given, so an open one is shown again with
    // the slot and chain it already has.
    if (fxPopupShown && fxPopup != nullptr)
        fxPopup->FxcShowMe(channel, fxPopup->slot, 0, 0, getWidth(), getHeight(), fxPopup->chain);
}

void PrgSelClass::GetPositions(int)
{
    lcd->setPosition(10, 10);
}

// ---- following programs and parameters ----------------------------------------

void PrgSelClass::DisplayMePrgSel(int ch, int prog)
{
    if (ch != channel) return;
    // A redraw closes an open pop-up. When the pop-up's own CLOSE leads here, the flag is already
    // false and it is not closed twice.
    if (fxPopupShown) show_FXC_SEL(false, 0, 0, 0);
    const auto shown = ProgramShown::OfChannel(state, ch, prog);
    lcd->Set_LCD(prog, shown.mainCategory, shown.subCategory, shown.name,
                 DataMBHolderClass::CategoryPrg_M(shown.mainCategory), "Ch. " + juce::String(ch + 1),
                 shown.type);
    program = prog;
    listPanel->grid->SetParams(selType, channel);
    // An organ program takes the fixed organKey as its layout key, any other its main category.
    // The key is set before the arranging starts.
    if (shown.organ)
    {
        layoutKey = organKey;
        Arrange_ZB5();
    }
    else
    {
        layoutKey = shown.mainCategory;
        Arrange_MORF();
    }
    // Follows the arranging, so that the values are read for the rows of the layout just chosen.
    for (int i = 0; i < controlCount; ++i) ShowRow(*controls[i], state.road.RowValue(controls[i]->id));
    // With the list open the display is left where it is; otherwise it returns to its place on
    // this panel.
    if (!listShown) GetPositions(0);
    repaint();
}

// Only the channel on show is redrawn: a redraw asked for another channel
// (the start's read announces every channel in turn) must not take the place
// of one still due for this channel.
void PrgSelClass::EngagePrgSel(int ch, int prog)
{
    if (ch != channel) return;
    pendingChannel = ch;
    pendingProgram = prog;
    // Each request starts the delay afresh. If programs 5, 6 and 7 arrive faster than
    // redrawDelayMs, only 7 is drawn.
    if (redrawPending) stopTimer();
    redrawPending = true;
    startTimer(redrawDelayMs);
}

void PrgSelClass::timerCallback()
{
    // JUCE timers repeat, so it is stopped first. DisplayMePrgSel checks the channel again and
    // drops the redraw if the panel has changed channel since the request.
    stopTimer();
    redrawPending = false;
    DisplayMePrgSel(pendingChannel, pendingProgram);
}

void PrgSelClass::Prg_Parameter_Changed(int row, int value)
{
    const auto [rowChannel, kind] =
        state.road.Read([&] { return std::pair(state.autoParam.Channel(row), state.autoParam.Kind(row)); });
    if (rowChannel != channel) return;
    // For the program row the value is the new program, and the full redraw waits for the timer.
    // Controls bound to that row are still updated at once below.
    if (kind == APT::kindProgram) EngagePrgSel(channel, value);
    // The loop does not stop at the first match, so several controls on one row stay equal.
    for (int i = 0; i < controlCount; ++i)
        if (controls[i]->id == row) ShowRow(*controls[i], value);
}

// A send takes the range and the unit the program editor gives it.
void PrgSelClass::ShowRow(ZivCont& control, int value)
{
    const auto range = state.road.RowRange(control.id);
    control.minimum = range.getStart();
    control.maximum = range.getEnd();
    control.ValueChanged(value, state.road.RowText(control.id, value));
}

void PrgSelClass::Action(EventWord word)
{
    const int row = EventId(word);
    const int index = state.road.Read([&] { return state.autoParam.Index(row); });
    if (!APT::IsRow(row) || IgnoredIndex(index)) return;
    const int value = EventValue(word);
    switch (EventCode(word))
    {
    case ZivContCode::enter:
        SetStat(0, row);
        break;
    case ZivContCode::exit:
        statusLabel->Caption("");
        break;
    case ZivContCode::drag:
    case ZivContCode::toggle:
    case ZivContCode::step:
        // The word names its own channel. The controls are refreshed only when that channel is on
        // show, while the parameter change goes out in either case.
        if (EventSub(word) == channel) Prg_Parameter_Changed(row, value);
        params.PARAM_CHANGE(row, value, true, false, false, true);
        break;
    default:
        break;
    }
}

void PrgSelClass::SetStat(int, int row)
{
    statusLabel->Caption(state.road.Read([&] { return state.GetCapDescription(row); }));
}

// ---- dispatch --------------------------------------------------------------------

void PrgSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto* control : controls)
        if (source == control)
        {
            // JUCE merges change messages, so one callback may stand for several words and the
            // whole queue is taken. Words added during the handling wait for the next message.
            juce::Array<EventWord> words;
            control->events.takeAll(words);
            for (const auto word : words) Action(word);
            return;
        }
    if (source == listPanel.get())
    {
        juce::Array<EventWord> words;
        listPanel->eventQueue.takeAll(words);
        // The list's words are not acted on here; they are queued again for whoever listens to
        // this panel.
        for (const auto word : words) eventQueue.add(word);
        if (!words.isEmpty()) sendChangeMessage();
        return;
    }
    if (source == &listPanel->closeButton)
    {
        CloseList();
        return;
    }
    // A press or release of the display uncovers the browser; the panel
    // stays shown and comes back with the browser's next show.
    if (source == lcd.get())
    {
        setVisible(false);
        return;
    }
    if (fxPopup != nullptr && source == fxPopup.get() && fxPopupShown) Fxc_SelAction();
}

void PrgSelClass::CloseList()
{
    // While this flag is set paint draws no backdrop; clearing it lets the final repaint bring the
    // backdrop back.
    listShown = false;
    listPanel->shown = false;
    GetPositions(0);
    listPanel->setVisible(false);
    listPanel->setBounds(parkedList);
    repaint();
}

// ---- FX chain pop-up ----------------------------------------------------------------

void PrgSelClass::show_FXC_SEL(bool open, int slot, int ch, int chain)
{
    if (fxPopup == nullptr)
    {
        fxPopup = std::make_unique<FxcSelClass>(state, false);
        addChildComponent(*fxPopup);
        fxPopup->addChangeListener(this);
    }
    fxPopupShown = open;
    if (!open)
    {
        // Detached before it is handed to `retired`, so that a change message still pending from
        // it does not arrive here.
        fxPopup->removeChangeListener(this);
        retired.Retire(fxPopup);
        return;
    }
    // This makes the grid that the next calls need. The current chain is selected after the
    // listing is filled, and the pop-up is shown last.
    fxPopup->MakeBanks(slot);
    fxPopup->grid->SetParams(slot, ch);
    fxPopup->SortBank(4, 0);
    fxPopup->grid->SelectItem(chain, false);
    fxPopup->FxcShowMe(ch, slot, 0, 0, getWidth(), getHeight() - 20, chain);
}

// The queue is taken whole first, so a word that closes the pop-up ends the
// walk without touching the closed pop-up's queue.
void PrgSelClass::Fxc_SelAction()
{
    juce::Array<EventWord> words;
    fxPopup->eventQueue.takeAll(words);
    for (const auto word : words)
        if (Fxc_SelMessage(word) || fxPopup == nullptr) return;
}

bool PrgSelClass::Fxc_SelMessage(EventWord word)
{
    const int code = EventCode(word);
    if (code == EventCodes::close)
    {
        // Closing comes before the redraw; DisplayMePrgSel would otherwise find the flag set and
        // close the pop-up itself.
        show_FXC_SEL(false, 0, 0, 0);
        DisplayMePrgSel(channel, program);
        return true;
    }
    // Only these two codes carry a choice. SELECT NONE arrives the same way, with chain 0.
    if (code != EventCodes::selected && code != EventCodes::indexSet) return false;
    const int slot = EventId(word), sub = EventSub(word), chain = EventValue(word);
    int place = -1;
    if (slot == SelType::insertChain) place = insertIndex;
    if (slot == SelType::aux1Chain) place = aux1Index;
    if (slot == SelType::aux2Chain) place = aux2Index;
    // A slot that is none of the three is dropped before its place is used as an index.
    if (place < 0) return false;
    controls[place]->proposed = chain;
    // The row is worked out from the channel in the word, not from the one on show, so the choice
    // reaches the channel it was made for.
    const int row = APT::ChannelRow(sub, slot);
    if (sub == channel) Prg_Parameter_Changed(row, chain);
    params.PARAM_CHANGE(row, chain, true, false, false, true);
    if (fxPopupShown && fxPopup != nullptr) fxPopup->UpdateMe(sub, slot, chain);
    // A choice leaves the pop-up open and lets the caller go on with the remaining words.
    return false;
}
