/*
 * Builds the buttons and display of a program editor, puts it on and off the screen, and turns
 * clicks and its panels' requests into words in `events`. A derived editor calls BuildShell once
 * its panels exist, uses Holds, Enter and Place to appear, and passes the sources it does not know
 * to ShellHandled, which ends in Post, Relay or the arpeggiator functions. Buffer reads run inside
 * state.road.Read and copy out what is needed, so drawing happens after the read. Nearly every
 * step works on shownChannel, which Enter sets.
 */
#include "progedit/ProgramEditShell.h"

#include "base/PanelId.h"
#include "link/MidiCntrState.h"
#include "progedit/ArpContext.h"
#include "progedit/PanelControls.h"
#include "protocol/FIFO_Class.h"

namespace
{
constexpr juce::uint32 backgroundColour = 0xFF191919;
} // namespace

ProgramEditShell::ProgramEditShell(MidiCntrState& s, int id)
    : state(s), panelId(id), display(LCD_NORM, 212, 103)
{
    setOpaque(true);
}

ProgramEditShell::~ProgramEditShell()
{
    // The arpeggiator editor goes first, as HideArp still has to take this listener off its panel
    // and close button.
    HideArp();
    for (auto* button : buttons) button->removeChangeListener(this);
}

void ProgramEditShell::BuildShell(std::initializer_list<ButtonSpec> specs, int displayY)
{
    // The order of the specs matters: HideArp makes buttons[0] visible again, so CLOSE has to head
    // the list.
    for (const auto& spec : specs)
    {
        auto* button = buttons.add(new ZivBut(spec.caption, spec.id, ZivButCentred, false, 12.0f));
        button->textColour = 0xFFFFFFFF;
        button->showLED = false;
        button->setPosition(spec.x, spec.y, spec.w, spec.h);
        addAndMakeVisible(button);
        button->addChangeListener(this);
    }
    display.Set_LCD(0, 0, 0, "Nam", {}, {}, {});
    display.ScaleMe(40, displayY, 1.0f);
    addAndMakeVisible(display);
}

void ProgramEditShell::paint(juce::Graphics& g)
{
    if (!isShown) return;
    g.fillAll(juce::Colour(backgroundColour));
    for (auto* button : buttons) button->DropShadow(g, 0, 0, 2, 3);
}

// ---- showing ----------------------------------------------------------------

bool ProgramEditShell::Holds(int channel, bool organ) const
{
    // The range test comes first because the channel indexes editBuffers; a channel out of range
    // is held by neither kind of editor.
    if (channel < 0 || channel >= MidiCntrState::channels) return false;
    return state.road.Read([&] { return state.qn8.editBuffers[channel]->ZB5on() == organ; });
}

void ProgramEditShell::Enter(int channel)
{
    shownChannel = channel;
    isShown = true;
    toFront(false);
    // Without this test a second Enter would copy the editor's own id into previousPanel and lose
    // the panel that was shown before it.
    if (state.currentPanel != panelId)
    {
        state.previousPanel = state.currentPanel;
        state.currentPanel = panelId;
    }
    setVisible(true);
}

void ProgramEditShell::Place(const juce::Array<int>& bounds)
{
    // juce::Array gives a default value, 0 for int, when the index is past the end, so a short
    // array needs no length check.
    setBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    repaint();
}

void ProgramEditShell::HideMe()
{
    HideArp();
    isShown = false;
    setVisible(false);
    setBounds(-4000, -3000, 50, 50);
}

void ProgramEditShell::ShowProgram()
{
    const int ch = shownChannel;
    int mainCategory = 0, subCategory = 0;
    juce::String name, type;
    // The four values are copied within one Read, so they belong to the same state of the buffer,
    // and the display is set only afterwards.
    state.road.Read(
        [&]
        {
            const auto& buffer = *state.qn8.editBuffers[ch];
            mainCategory = buffer.getCategory_M();
            subCategory = buffer.getCategory_S();
            name = buffer.GETNAME();
            type = buffer.getMORFZB5();
        });
    display.Set_LCD(state.Get_CUR_PROGRAM(ch), mainCategory, subCategory, name,
                    ObjProgramEditClass::CategoryPrg_M(mainCategory), "Ch. " + juce::String(ch + 1), type);
}

void ProgramEditShell::SendCommonRequest()
{
    state.SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_COMM(0, shownChannel));
}

// ---- upward -----------------------------------------------------------------

void ProgramEditShell::Post(int code, int id)
{
    // The word is queued before the message goes out. JUCE delivers change messages later and may
    // merge several into one callback, so a reader has to take every queued word, not one per
    // callback.
    events.add(MakeEventWord(code, id, SelType::programs, shownChannel, state.Get_CUR_PROGRAM(shownChannel)));
    sendChangeMessage();
}

void ProgramEditShell::Relay(EventQueue& childEvents, VlmCont* asking)
{
    const int relayed = PanelControls::RelayRequest(childEvents, events);
    if (relayed == 0) return;
    // Set before the message is sent, so that the listener finds the control when it reads the
    // word. Other codes leave the earlier overlayControl as it is.
    if (relayed == EventCodes::valueEntry) overlayControl = asking;
    sendChangeMessage();
}

void ProgramEditShell::command_INFO()
{
    Post(EventCodes::info, 0);
}

// ---- the arpeggiator editor ---------------------------------------------------

void ProgramEditShell::command_ARP()
{
    // Edit_Arp is handed nothing but state, so the source and the channel have to stand there
    // before it is built.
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

void ProgramEditShell::HideArp()
{
    // OwnedArray answers null for a missing index, so this also holds for an editor whose buttons
    // were not built.
    if (auto* close = buttons[0]) close->setVisible(true);
    if (arpEditor == nullptr) return;
    // The screen manager must not reach a control that goes with the editor.
    if (arpEditor->isParentOf(overlayControl)) overlayControl = nullptr;
    // Both listeners come off while arpEditor still leads to the panel; the next line gives the
    // editor away.
    arpEditor->arpCont->closeButton.removeChangeListener(this);
    arpEditor->arpCont->removeChangeListener(this);
    retired.Retire(arpEditor);
}

bool ProgramEditShell::ArpImported(int code)
{
    // False with no arpeggiator editor open as well, so the caller then goes on to its own tests
    // with the code.
    if (code != ObjProgramEditClass::importedArp || arpEditor == nullptr) return false;
    auto block = state.road.Read([&] { return state.qn8.editBuffers[shownChannel]->arpBlock; });
    arpEditor->arpCont->Arrange_Arp(block);
    return true;
}

// ---- sources ----------------------------------------------------------------

int ProgramEditShell::ButtonId(juce::ChangeBroadcaster* source) const
{
    for (auto* button : buttons)
        if (source == button) return button->id;
    return 0;
}

bool ProgramEditShell::ShellHandled(juce::ChangeBroadcaster* source)
{
    if (arpEditor != nullptr)
    {
        auto& panel = *arpEditor->arpCont;
        if (source == &panel)
        {
            Relay(panel.events, panel.AskingControl());
            return true;
        }
        if (source == &panel.closeButton)
        {
            HideArp();
            return true;
        }
    }
    // ButtonId's 0 matches no case, so an unknown source ends in the default with the buttons that
    // have no case here, and the derived editor can deal with them.
    switch (ButtonId(source))
    {
    case idInfo:
        command_INFO();
        return true;
    case idWrite:
        Post(EventCodes::write, 0);
        return true;
    case idArp:
        command_ARP();
        return true;
    case idClose:
        Post(EventCodes::close, 0);
        return true;
    default:
        return false;
    }
}
