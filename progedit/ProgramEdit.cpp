#include "progedit/ProgramEdit.h"

#include "base/MenuRunner.h"
#include "base/PanelId.h"
#include "link/MidiCntrState.h"
#include "link/protocol/FIFO_Class.h"
#include "progedit/ArpContext.h"
#include "progedit/PanelControls.h"

namespace
{
constexpr juce::uint32 backgroundColour = 0xFF191919;
constexpr int closeWidth = 60, closeHeight = 36;

struct ButtonSpec
{
    const char* caption;
    int id, x, y, w, h;
};
// The four top buttons stand 115 pixels apart; CLOSE keeps to the lower
// right corner (resized).
constexpr ButtonSpec buttonSpecs[] = {
    {"CLOSE", ProgramEdit::idClose, 917, 636, closeWidth, closeHeight},
    {"INFO", ProgramEdit::idInfo, 375, 6, 100, 36},
    {"ARP", ProgramEdit::idArp, 490, 6, 100, 36},
    {"WRITE", ProgramEdit::idWrite, 605, 6, 100, 36},
    {"IMPORT LAYER", ProgramEdit::idImportLayer, 720, 6, 100, 36},
};

bool IsChannel(int channel)
{
    return channel >= 0 && channel < MidiCntrState::channels;
}
} // namespace

ProgramEdit::ProgramEdit(MidiCntrState& s)
    : state(s), commonPanel(std::make_unique<ProgComm_CommonCont>(s)),
      fxPanel(std::make_unique<ProgComm_FXCont>(s)), layerList(std::make_unique<LayerSumCont>(s)),
      display(LCD_NORM, 212, 103)
{
    setOpaque(true);
    commonPanel->setBounds(10, 58, ProgComm_CommonCont::width, ProgComm_CommonCont::height);
    fxPanel->setBounds(10, 174, ProgComm_FXCont::width, ProgComm_FXCont::height);
    layerList->setBounds(10, 290, 1000, 400);
    for (auto* panel :
         std::initializer_list<juce::Component*>{commonPanel.get(), fxPanel.get(), layerList.get()})
        addAndMakeVisible(panel);
    for (const auto& spec : buttonSpecs)
    {
        auto* button = buttons.add(new ZivBut(spec.caption, spec.id, ZivButCentred, false, 12.0f));
        button->textColour = 0xFFFFFFFF;
        button->showLED = false;
        button->setPosition(spec.x, spec.y, spec.w, spec.h);
        addAndMakeVisible(button);
        button->addChangeListener(this);
    }
    display.Set_LCD(0, 0, 0, "Nam", {}, {}, {});
    display.ScaleMe(40, 4, 1.0f);
    addAndMakeVisible(display);

    commonPanel->addChangeListener(this);
    fxPanel->addChangeListener(this);
    layerList->addChangeListener(this);
    for (auto* buffer : state.qn8.editBuffers) buffer->addChangeListener(this);
}

ProgramEdit::~ProgramEdit()
{
    cancelPendingUpdate();
    HideArp();
    for (auto* buffer : state.qn8.editBuffers) buffer->removeChangeListener(this);
    for (auto* button : buttons) button->removeChangeListener(this);
    layerList->removeChangeListener(this);
    fxPanel->removeChangeListener(this);
    commonPanel->removeChangeListener(this);
}

void ProgramEdit::paint(juce::Graphics& g)
{
    if (!isShown) return;
    g.fillAll(juce::Colour(backgroundColour));
    for (auto* button : buttons) button->DropShadow(g, 0, 0, 2, 3);
}

void ProgramEdit::resized()
{
    buttons[0]->setPosition(getWidth() - 67, getHeight() - 46, closeWidth, closeHeight);
}

// ---- showing ----------------------------------------------------------------

void ProgramEdit::RestoreMe(int channel, juce::Array<int> bounds)
{
    if (!IsChannel(channel)) return;
    {
        const juce::ScopedLock sl(state.stateLock);
        if (state.qn8.editBuffers[channel]->ZB5on()) return;
    }
    shownChannel = channel;
    isShown = true;
    toFront(false);
    // Shown again while current (a re-layout), the editor keeps the history.
    if (state.currentPanel != PanelId::programEditor)
    {
        state.previousPanel = state.currentPanel;
        state.currentPanel = PanelId::programEditor;
    }
    setVisible(true);
    UpdateMe(channel);
    setBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    repaint();
}

void ProgramEdit::HideMe()
{
    HideArp();
    isShown = false;
    awaitingCommon = false;
    setVisible(false);
    setBounds(-4000, -3000, 50, 50);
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
    int mainCategory = 0, subCategory = 0;
    juce::String name, type;
    {
        const juce::ScopedLock sl(state.stateLock);
        const auto& buffer = *state.qn8.editBuffers[ch];
        mainCategory = buffer.getCategory_M();
        subCategory = buffer.getCategory_S();
        name = buffer.GETNAME();
        type = buffer.getMORFZB5();
    }
    display.Set_LCD(state.Get_CUR_PROGRAM(ch), mainCategory, subCategory, name,
                    ObjProgramEditClass::CategoryPrg_M(mainCategory), "Ch. " + juce::String(ch + 1), type);
    layerList->UpdateMe(ch);
    fxPanel->UpdateMe(ch);
    commonPanel->UpdateMe(ch);
    // A count above the 32 layers a program holds scrolls as far as 32.
    const int layers = juce::jmin(PanelControls::LayerCount(state, ch), LayerSumCont::rowCount);
    if (resetScroll || layers != scrolledLayers) layerList->SetScroll(layers);
    scrolledLayers = layers;
}

void ProgramEdit::AskCommon()
{
    awaitingCommon = true;
    state.SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_COMM(0, shownChannel));
}

void ProgramEdit::AskLayers()
{
    const int count = juce::jlimit(0, LayerSumCont::rowCount, PanelControls::LayerCount(state, shownChannel));
    for (int k = 0; k < count; ++k) state.SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_LAYER(0, shownChannel, k));
}

// ---- upward -----------------------------------------------------------------

void ProgramEdit::Post(int code, int id)
{
    events.add(MakeEventWord(code, id, SelType::programs, shownChannel, state.Get_CUR_PROGRAM(shownChannel)));
    sendChangeMessage();
}

void ProgramEdit::Relay(EventQueue& childEvents, VlmCont* asking)
{
    const int relayed = PanelControls::RelayRequest(childEvents, events);
    if (relayed == 0) return;
    if (relayed == EventCodes::valueEntry) overlayControl = asking;
    sendChangeMessage();
}

void ProgramEdit::command_INFO()
{
    Post(EventCodes::info, 0);
}

void ProgramEdit::command_COPYLAYER()
{
    juce::PopupMenu menu;
    const int count = juce::jlimit(0, LayerSumCont::rowCount, PanelControls::LayerCount(state, shownChannel));
    for (int n = 1; n <= count; ++n) menu.addItem(n, "Copy to Layer " + juce::String(n));
    const auto look = ParDes::setLAF();
    const int chosen = MenuRunner::Show(menu, look.get());
    if (chosen > 0) Post(EventCodes::importInto, chosen - 1);
}

void ProgramEdit::command_ARP()
{
    state.arpSource = ArpContext::programSource;
    state.arpIndex = static_cast<juce::uint8>(shownChannel);
    if (arpEditor == nullptr)
    {
        arpEditor = std::make_unique<Edit_Arp>(state);
        addChildComponent(*arpEditor);
        arpEditor->arpCont->closeButton.addChangeListener(this);
        arpEditor->arpCont->addChangeListener(this);
    }
    arpEditor->SetPosition(1.0f, 0, 0, getWidth(), getHeight());
    arpEditor->setVisible(true);
}

void ProgramEdit::HideArp()
{
    buttons[0]->setVisible(true);
    if (arpEditor == nullptr) return;
    // The screen manager must not reach a control that goes with the editor.
    if (arpEditor->isParentOf(overlayControl)) overlayControl = nullptr;
    arpEditor->arpCont->closeButton.removeChangeListener(this);
    arpEditor->arpCont->removeChangeListener(this);
    arpEditor->setVisible(false);
    removeChildComponent(arpEditor.get());
    retiredArp = std::move(arpEditor);
    triggerAsyncUpdate();
}

void ProgramEdit::handleAsyncUpdate()
{
    retiredArp.reset();
}

// Imports of the channel on show only: the others' data is not the editor's.
// Broadcasts of one buffer run together, so the ImportCode read is the last
// import's: any part of the program redraws the whole of it.
void ProgramEdit::ImportArrived(int code)
{
    if (code == ObjProgramEditClass::importedArp && arpEditor != nullptr)
    {
        juce::MemoryBlock block;
        {
            const juce::ScopedLock sl(state.stateLock);
            block = state.qn8.editBuffers[shownChannel]->arpBlock;
        }
        return arpEditor->arpCont->Arrange_Arp(block);
    }
    if (code < 0 || code > ObjProgramEditClass::importedCommon) return;
    Refresh(false);
    if (code == ObjProgramEditClass::importedCommon && awaitingCommon)
    {
        awaitingCommon = false;
        AskLayers();
    }
}

void ProgramEdit::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == fxPanel.get()) return Relay(fxPanel->events, fxPanel->controls[fxPanel->askingControl]);
    if (source == commonPanel.get())
        return Relay(commonPanel->events, commonPanel->controls[commonPanel->askingControl]);
    if (source == layerList.get())
    {
        const auto* row = layerList->rows[layerList->askingRow];
        return Relay(layerList->events, row != nullptr ? row->controls[layerList->askingControl] : nullptr);
    }
    for (int ch = 0; ch < state.qn8.editBuffers.size(); ++ch)
    {
        if (source != state.qn8.editBuffers[ch]) continue;
        if (!isShown || ch != shownChannel) return;
        int code = -1;
        {
            const juce::ScopedLock sl(state.stateLock);
            code = state.qn8.editBuffers[ch]->ImportCode;
        }
        return ImportArrived(code);
    }
    if (arpEditor != nullptr)
    {
        auto& panel = *arpEditor->arpCont;
        if (source == &panel) return Relay(panel.events, panel.AskingControl());
        if (source == &panel.closeButton) return HideArp();
    }
    for (auto* button : buttons)
    {
        if (source != button) continue;
        switch (button->id)
        {
        case idInfo:
            return command_INFO();
        case idImportLayer:
            return command_COPYLAYER();
        case idWrite:
            return Post(EventCodes::write, 0);
        case idArp:
            return command_ARP();
        case idClose:
            return Post(EventCodes::close, 0);
        default:
            return;
        }
    }
}
