/*
 * Stacks the common strip, the effects strip and the layer list into the editor window and keeps
 * them showing one channel's program. Showing a channel first displays what the edit buffer holds,
 * then requests the Common part; when that arrives, PartChanged redraws and requests the layers
 * one by one. `awaitingCommon` ties the two steps together. Requests from the panels go the other
 * way, through changeListenerCallback to the shell's Relay.
 */
#include "progedit/ProgramEdit.h"

#include "base/MenuRunner.h"
#include "base/PanelId.h"
#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"
#include "protocol/FIFO_Class.h"

namespace
{
// Used both when the button is built and in resized, so the two agree on its size.
constexpr int closeWidth = 60, closeHeight = 36;
} // namespace

ProgramEdit::ProgramEdit(MidiCntrState& s)
    : ProgramEditShell(s, PanelId::programEditor), commonPanel(std::make_unique<ProgComm_CommonCont>(s)),
      fxPanel(std::make_unique<ProgComm_FXCont>(s)), layerList(std::make_unique<LayerSumCont>(s))
{
    // The strips are 106 pixels high and stand 10 apart: 58 to 164, 174 to 280, then the list from
    // 290.
    commonPanel->setBounds(10, 58, ProgComm_CommonCont::width, ProgComm_CommonCont::height);
    fxPanel->setBounds(10, 174, ProgComm_FXCont::width, ProgComm_FXCont::height);
    // As tall as the rows the strip scrolls through: a row past the seventh
    // is scrolled into view rather than shown cut at the window's foot.
    layerList->setBounds(10, 290, 1000, LayerSumCont::visibleRows * LayerSumCont::rowPitch);
    for (auto* panel :
         std::initializer_list<juce::Component*>{commonPanel.get(), fxPanel.get(), layerList.get()})
        addAndMakeVisible(panel);
    // The four top buttons stand 115 pixels apart; CLOSE keeps to the lower
    // right corner (resized).
    BuildShell({{"CLOSE", idClose, 917, 636, closeWidth, closeHeight},
                {"INFO", idInfo, 375, 6, 100, 36},
                {"ARP", idArp, 490, 6, 100, 36},
                {"WRITE", idWrite, 605, 6, 100, 36},
                {"IMPORT LAYER", idImportLayer, 720, 6, 100, 36}},
               4);

    commonPanel->addChangeListener(this);
    fxPanel->addChangeListener(this);
    layerList->addChangeListener(this);
}

ProgramEdit::~ProgramEdit()
{
    layerList->removeChangeListener(this);
    fxPanel->removeChangeListener(this);
    commonPanel->removeChangeListener(this);
}

void ProgramEdit::resized()
{
    // Leaves 7 pixels to the right and 10 below: in a window of 1000 x 700 the button goes to
    // (933, 654).
    buttons[0]->setPosition(getWidth() - 67, getHeight() - 46, closeWidth, closeHeight);
}

// ---- showing ----------------------------------------------------------------

void ProgramEdit::RestoreMe(int channel, juce::Array<int> bounds)
{
    if (!Holds(channel, false)) return;
    // Comes before UpdateMe, which does nothing for a channel other than shownChannel.
    Enter(channel);
    UpdateMe(channel);
    Place(bounds);
}

void ProgramEdit::HideMe()
{
    // A Common part that arrives after hiding then no longer sets off the layer requests.
    awaitingCommon = false;
    ProgramEditShell::HideMe();
}

void ProgramEdit::UpdateMe(int channel)
{
    if (channel != shownChannel) return;
    Refresh(true);
    AskCommon();
}

void ProgramEdit::Refresh(bool resetScroll)
{
    const int ch = shownChannel;
    ShowProgram();
    layerList->UpdateMe(ch);
    fxPanel->UpdateMe(ch);
    commonPanel->UpdateMe(ch);
    // A count above the 32 layers a program holds scrolls as far as 32.
    const int layers = juce::jmin(PanelControls::LayerCount(state, ch), LayerSumCont::rowCount);
    // An incoming part keeps the user's scroll position unless the number of layers has changed;
    // showing a channel sets the scroll anew.
    if (resetScroll || layers != scrolledLayers) layerList->SetScroll(layers);
    scrolledLayers = layers;
}

void ProgramEdit::AskCommon()
{
    // Set before the request goes out, so the flag stands however soon the answer comes.
    awaitingCommon = true;
    SendCommonRequest();
}

void ProgramEdit::AskLayers()
{
    // The count is a signed byte and may be out of range: -1 asks for nothing, and 40 asks for
    // layers 0 to 31.
    const int count = juce::jlimit(0, LayerSumCont::rowCount, PanelControls::LayerCount(state, shownChannel));
    for (int k = 0; k < count; ++k) state.SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_LAYER(0, shownChannel, k));
}

// ---- upward -----------------------------------------------------------------

void ProgramEdit::command_COPYLAYER()
{
    juce::PopupMenu menu;
    const int count = juce::jlimit(0, LayerSumCont::rowCount, PanelControls::LayerCount(state, shownChannel));
    // Item ids start at 1 because JUCE reports 0 for a menu closed without a choice.
    for (int n = 1; n <= count; ++n) menu.addItem(n, "Copy to Layer " + juce::String(n));
    MenuRunner::Show(std::move(menu), ParDes::setLAF(), *this,
                     [this](int chosen)
                     {
                         // Turns the menu's number back into a layer index: "Copy to Layer 3"
                         // posts 2.
                         if (chosen > 0) Post(EventCodes::importInto, chosen - 1);
                     });
}

void ProgramEdit::PartChanged(int code)
{
    if (ArpImported(code)) return;
    if (code < 0 || code > ObjProgramEditClass::importedCommon) return;
    Refresh(false);
    // The layers wait for the Common part because their count is read from the edit buffer. The
    // flag is cleared first, so one request leads to one round of layer requests, and a Common
    // part nobody here asked for just redraws.
    if (code == ObjProgramEditClass::importedCommon && awaitingCommon)
    {
        awaitingCommon = false;
        AskLayers();
    }
}

void ProgramEdit::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // An askingControl still at -1 is harmless to look up, as JUCE's OwnedArray returns nullptr
    // for an index out of range.
    if (source == fxPanel.get()) return Relay(fxPanel->events, fxPanel->controls[fxPanel->askingControl]);
    if (source == commonPanel.get())
        return Relay(commonPanel->events, commonPanel->controls[commonPanel->askingControl]);
    if (source == layerList.get())
    {
        const auto* row = layerList->rows[layerList->askingRow];
        return Relay(layerList->events, row != nullptr ? row->controls[layerList->askingControl] : nullptr);
    }
    // The shell gets the first look at its buttons; what it does not handle is compared with the
    // import button.
    if (ShellHandled(source)) return;
    if (ButtonId(source) == idImportLayer) command_COPYLAYER();
}
