/*
 * Runs the dialog that takes one layer out of a stored program and sends it to a layer of a
 * channel's program. The child widgets report through changeListenerCallback: a pick in the grid
 * goes by PrgSelMessage to Select_PRG, which loads the program into `picked` inside a state read,
 * and a press in the layer list goes to ApplyLayer, which takes the layer out of `picked`. No
 * layer is sent until Select_PRG has set pickedProgram. Nothing is painted before ShowMe, which
 * also records the grid's frame for paint.
 */
#include "progedit/Prg_Copy.h"

#include "base/EventCodes.h"
#include "base/OwnSysEx.h"
#include "base/WindowButtons.h"
#include "link/MidiCntrState.h"
#include "model/ProgramBlocks.h"

namespace
{
constexpr juce::uint32 copyBackground = 0xff191919;
const juce::Rectangle<int> listArea{342, 84, 556, 600};
const char* const userProgramsNote = "No user programs on this computer yet. The instrument may hold more: "
                                     "RECEIVE DATA on the MIDI panel reads them.";
} // namespace

// The channel is clamped, so 16 becomes 15, because it indexes the edit buffers; the destination
// is kept as given and checked in ApplyLayer. The bank is asked for user programs once, here, so
// the answer stays the same while the dialog lives.
Prg_Copy::Prg_Copy(MidiCntrState& s, int ch, int dest, int mode)
    : state(s), channel(juce::jlimit(0, MidiCntrState::channels - 1, ch)), destination(dest),
      importMode(mode), grid(std::make_unique<ZivGrid>(s.qn8.programBank->store)), layerList(s),
      knowsNoUserProgram(s.road.Read([&] { return s.qn8.programBank->store.PopulateBanks(1, 1).isEmpty(); }))
{
    grid->ReadUnder(state.stateLock);
    // The dialog is drawn from a cached image, so a change to what paint draws, such as listShown,
    // needs a repaint() to show.
    setBufferedToImage(true);
    setWantsKeyboardFocus(true);
    for (auto [caption, id] : {std::pair{"CLOSE", closeId}, std::pair{"CANCEL", cancelId}})
    {
        auto* button = buttons.add(new ZivBut(caption, id, ZivButCentred, false, 12.0f));
        button->textColour = 0xFFFFFFFF;
        button->showLED = false;
        addChildComponent(button);
        button->addChangeListener(this);
    }
    // CLOSE comes first in the list above, hence index 0; keyPressed relies on the same order.
    buttons[0]->setPosition(820, 704, 80, 36);
    buttons[0]->setVisible(true);

    addChildComponent(layerList);
    layerList.setBounds(listArea);
    layerList.addChangeListener(this);

    grid->Initialize({50, 180, 0, 0});
    grid->InitializeProp(128, 34, 2);
    grid->LoadColorSet(0);
    grid->setPosition(0, 0, 274, 476);
    addAndMakeVisible(*grid);
    grid->addChangeListener(this);

    status.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    status.setJustificationType(juce::Justification::centredLeft);
    status.setEditable(false);
    status.setColour(juce::Label::textColourId, juce::Colours::gainsboro);
    status.setColour(juce::Label::textWhenEditingColourId, juce::Colours::black);
    status.setColour(juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    status.setBounds(listArea.getX() + 20, 50, 500, 24);
    addChildComponent(status);

    scrollBar.InitBounds(920, 84, 36, 600, SCROLL_BAR, 0);
    addChildComponent(scrollBar);
    scrollBar.addChangeListener(this);
}

Prg_Copy::~Prg_Copy()
{
    scrollBar.removeChangeListener(this);
    grid->removeChangeListener(this);
    layerList.removeChangeListener(this);
    for (auto* button : buttons) button->removeChangeListener(this);
}

bool Prg_Copy::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey) return false;
    buttons[0]->Action();
    return true;
}

void Prg_Copy::ShowMe(int x, int y, int w, int h)
{
    shown = true;
    // JUCE ignores setAlwaysOnTop when the flag already has that value, so it is cleared first;
    // otherwise a second showing would not raise the dialog.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
    // Escape reaches it, whatever the click that opened it left the focus on.
    if (isShowing()) grabKeyboardFocus();
    // Centres a layout 950 pixels wide: a width of 1000 gives x = 35. The frame is read back after
    // the move because paint draws around it.
    grid->MoveMe((w - 950) / 2 + 10, 80);
    gridFrame = grid->getBounds();
    setBounds(x, y, w, h);
    repaint();
}

void Prg_Copy::SortBank(int filter, int sort)
{
    gridFilter = filter;
    gridSort = sort;
    grid->Populate(filter, sort);
}

void Prg_Copy::setStatus(const juce::String& text)
{
    status.setText(text, juce::dontSendNotification);
}

void Prg_Copy::Select_PRG(int program)
{
    if (!listShown)
    {
        layerList.setVisible(true);
        status.setVisible(true);
        listShown = true;
        repaint();
    }
    // The name is taken in the same read as the program, so the two belong together. A program the
    // bank lacks leaves picked, pickedName and pickedProgram at the previous pick.
    const bool exists = state.road.Read(
        [&]
        {
            const auto& bank = *state.qn8.programBank;
            if (!bank.exists(program)) return false;
            picked.SetProgram(bank.store.GetItem(program));
            pickedName = picked.GETNAME().trim();
            return true;
        });
    if (!exists) return;
    const int layers = LayerSumSm::RowsOf(state, program);
    if (layers > rowsInView)
    {
        // The range is the part of the list that does not fit the 600 pixel area: 20 layers give
        // 20 * rowPitch - 600.
        scrollBar.maximum = LayerSumSm::rowPitch * layers - listArea.getHeight();
        scrollBar.Increase(-scrollBar.position);
        scrollBar.setVisible(true);
    }
    else
    {
        scrollBar.setVisible(false);
    }
    // Done in both cases: a short program hides the bar, but the list may still stand scrolled
    // from the last pick.
    layerList.ScrollMe(0);
    pickedProgram = program;
    layerList.highlightOff = true;
    layerList.UpdateMe(program);
    layerList.repaint();
    setStatus(CapStr());
}

juce::String Prg_Copy::CapStr() const
{
    const auto* row = layerList.rows[layerList.selectedRow];
    return pickedName + ": layer " + juce::String(layerList.selectedRow + 1) + ": " +
           (row != nullptr ? row->layerName.trim() : juce::String());
}

void Prg_Copy::ApplyLayer(int row)
{
    // Refuses a row outside the list and a press before any successful pick, when pickedProgram is
    // still -1.
    if (row < 0 || row >= LayerSumSm::rowCount || pickedProgram < 0) return;
    if (destination < 0 || destination >= ProgramBlocks::maxLayers) return;
    juce::MemoryBlock layer;
    picked.layers[row]->GetLayer(layer);
    // A row without layer data sends nothing and leaves the status without its "Copied" ending.
    if (layer.isEmpty()) return;
    state.road.SendLayer(channel, destination, layer);
    setStatus(CapStr() + " - Copied.");
}

void Prg_Copy::PrgSelMessage(EventWord word)
{
    const int code = EventCode(word);
    if (code == EventCodes::selected || code == EventCodes::indexSet) Select_PRG(EventValue(word));
}

void Prg_Copy::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        for (const auto word : grid->events) PrgSelMessage(word);
        grid->events.clearQuick();
        return;
    }
    if (source == &scrollBar) return layerList.ScrollMe(scrollBar.position);
    if (source == &layerList)
    {
        // Set before the copy, so that if ApplyLayer returns early the line still names the
        // pressed row and an older "Copied" is gone.
        setStatus(CapStr());
        return ApplyLayer(layerList.selectedRow);
    }
    for (auto* button : buttons)
    {
        if (source != button) continue;
        events.add(MakeEventWord(EventCodes::close, 0, 0, 0, 0));
        sendChangeMessage();
        return;
    }
}

void Prg_Copy::paint(juce::Graphics& g)
{
    if (!shown) return;
    g.fillAll(juce::Colour(copyBackground));
    state.feelAndLook.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(),
                                gridFrame.getHeight());
    if (listShown)
    {
        const auto frame = listArea.expanded(4);
        state.feelAndLook.MakeRamka(g, frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight());
    }
    g.setColour(juce::Colour(0xffeeeeee));
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.drawText(Title(), 40, 50, 400, 14, juce::Justification::centredLeft, false);
    if (!listShown && knowsNoUserProgram)
    {
        g.setColour(juce::Colour(0xffcccccc));
        g.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
        // Inset by 20, the area starts at (362, 104) and is 516 pixels wide; the text may wrap to
        // four lines.
        g.drawFittedText(userProgramsNote, listArea.reduced(20).withHeight(80), juce::Justification::topLeft,
                         4);
    }
}

juce::String Prg_Copy::Title() const
{
    // Read anew on each paint, so a repaint picks up a changed name.
    const auto name = state.road.Read([&] { return state.qn8.editBuffers[channel]->GETNAME().trim(); });
    return "Copy to " + name + " Layer " + juce::String(destination + 1) + " From:";
}

bool Prg_Copy::hitTest(int x, int y)
{
    // Returning false over the window's buttons makes JUCE pass the mouse to what lies beneath.
    return !WindowButtons::Over(*this, {x, y});
}
