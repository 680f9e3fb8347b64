/*
 * Shows one channel's virtual parameter table and turns a chosen cell into an edit of that entry.
 * The table's words arrive in changeListenerCallback, and Select then loads the cell's range,
 * address and current value into the hidden editor. The editor's own words come back through the
 * same callback: a changed value repaints the table, an entry request goes on to this panel's
 * listeners. Everything is addressed by `channel`, so ShowMe must have set it before a cell is
 * chosen or a part is reported.
 */
#include "selectors/VinfoPclass.h"

#include "base/EventCodes.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "link/MidiCntrState.h"

namespace
{
// The column titles add gridX to the table's own column offsets, so moving the table moves them
// too. It ends at y 596, above the buttons at 620.
constexpr int gridX = 84, gridY = 56, gridWidth = 774, gridHeight = 540;
constexpr juce::uint32 titleColour = 0xffdddddd;

// The table's columns the editor edits, and the address of the edit: QAR
// group and param, block 9 of the program, item the entry.
constexpr int controllerColumn = 4, entryValueColumn = 5;
constexpr int entryValueGroup = 1, controllerGroup = 2;
constexpr int programDomain = 1, vptBlock = 9;
constexpr int editorId = 2;
// Shows "NONE" for a negative value, else the number.
constexpr int noneOrNumber = 783;

struct ButtonSpec
{
    const char* caption;
    int id, x;
};
constexpr ButtonSpec buttonSpecs[] = {{"EDIT", VinfoPclass::idEdit, 685},
                                      {"WRITE", VinfoPclass::idWrite, 780},
                                      {"CLOSE", VinfoPclass::idClose, 875}};

// Reads a byte of 0-255 as signed: 127 stays 127, 255 becomes -1. Without it a stored -1 would
// reach the editor as 255, outside its range.
int Signed(int byte)
{
    return byte >= 128 ? byte - 256 : byte;
}
} // namespace

VinfoPclass::VinfoPclass(MidiCntrState& s)
    : state(s), scrollStrip(std::make_unique<LscrollClass>()), grid(std::make_unique<vptGrid>(s)),
      editor(std::make_unique<VlmCont>(s))
{
    setOpaque(true);
    setWantsKeyboardFocus(true);
    grid->setBounds(gridX, gridY, gridWidth, gridHeight);
    addAndMakeVisible(*grid);
    grid->addChangeListener(this);

    scrollStrip->InitBounds(890, gridY, 50, gridHeight, TOUCH_STRIP, 0);
    scrollStrip->maximum = 600;
    addAndMakeVisible(*scrollStrip);
    scrollStrip->addChangeListener(this);

    // EDIT and WRITE stay hidden: the editor's edits reach the instrument
    // one by one.
    for (const auto& spec : buttonSpecs)
    {
        // The array owns the buttons. Hidden ones are built and listened to like CLOSE, so showing
        // one needs only its visibility changed.
        auto* button = buttons.add(new ZivBut(spec.caption, spec.id, ZivButStandard, false, 12.0f));
        button->textColour = 0xFFFFFFFF;
        button->showLED = false;
        button->setPosition(spec.x, 620, 80, 32);
        addChildComponent(button);
        button->setVisible(spec.id == idClose);
        button->addChangeListener(this);
    }

    // A borrowed pointer: `editor` owns the object and keeps it alive as long as the panel. As a
    // child that is never made visible here, it holds the edit without being drawn.
    valueEditor = editor.get();
    valueEditor->InitBounds(0, 0, 86, 40, VlmValueBox);
    addChildComponent(*valueEditor);
    valueEditor->addChangeListener(this);
}

// Runs before the members are destroyed, so each child is still there to be unregistered from.
VinfoPclass::~VinfoPclass()
{
    valueEditor->removeChangeListener(this);
    for (auto* button : buttons) button->removeChangeListener(this);
    scrollStrip->removeChangeListener(this);
    grid->removeChangeListener(this);
}

// ---- painting ---------------------------------------------------------------------

void VinfoPclass::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    grid->mouseWheelMove(e.getEventRelativeTo(grid.get()), wheel);
}

void VinfoPclass::paint(juce::Graphics& g)
{
    // The image's bounds start at 0, 0 like the local bounds, so they differ only when the size
    // does. The panel is opaque, so the picture has to cover all of it.
    if (background.getBounds() != getLocalBounds())
    {
        // At least one pixel each way, because an image cannot be made with a zero size.
        background =
            juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), true);
        juce::Graphics bg(background);
        PaintBackground(bg);
    }
    g.drawImageAt(background, 0, 0);
}

void VinfoPclass::PaintBackground(juce::Graphics& g)
{
    state.feelAndLook.MakeRackPanelCNTallum(g, 0, 0, getWidth(), getHeight(), 0xff000000);
    g.setColour(juce::Colour(titleColour));
    g.setFont(juce::Font("Arial", 14.0f * scale, juce::Font::bold));
    g.drawText("Virtual Parameter Table", 44, 16, 200, 14, juce::Justification::centredLeft, false);

    g.setFont(juce::Font("Arial", 14.0f * scale, juce::Font::plain));
    const auto& x = grid->columnX;
    const auto& w = grid->columnWidths;
    const auto title = [&](const char* text, int left, int width)
    { g.drawText(text, gridX + left, 36, width, 14, juce::Justification::centred, false); };
    title("Unique ID#", x[0], 100);
    title("Virtual Parameter", x[1], w[1]);
    title("Sub System", x[2], w[2]);
    // One title spans columns 3 and 4: the assignment and its controller number. Column 4 has no
    // title of its own.
    title("Assigned to:", x[3], w[3] + w[4]);
    title("Entry Value", x[5] - 10, 80);
}

// ---- showing ----------------------------------------------------------------------

void VinfoPclass::ShowMe(int ch, int x, int y, int w, int h)
{
    // A channel out of range changes nothing, not even whether the panel is visible.
    if (ch < 0 || ch >= MidiCntrState::channels) return;
    channel = ch;
    shown = true;
    // Setting a flag that is already set does nothing, so it is cleared first: that way the panel
    // comes to the front again each time it is shown.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
    // Escape reaches it, whatever the click that opened it left the focus on.
    if (isShowing()) grabKeyboardFocus();
    // Decodes the channel's entries but does not repaint; the repaint below covers the table as
    // well.
    grid->SetMe(ch);
    setBounds(x, y, w, h);
    repaint();
}

void VinfoPclass::HideMe()
{
    // Taken before the panel is parked, or the off-screen bounds would be the ones kept.
    savedBounds = getBounds();
    shown = false;
    setVisible(false);
    setBounds(-4000, -3000, 50, 50);
}

// ---- editing ----------------------------------------------------------------------

// The overlay opens at the entry's value: the editor is set to it after its
// range (which starts it at the minimum).
void VinfoPclass::Select(int row, int column)
{
    // The table also reports its parameter column when the entry has INFO text; that choice ends
    // here.
    if (column != controllerColumn && column != entryValueColumn) return;
    const int current = state.road.Read(
        [&]
        {
            const auto& buffer = *state.qn8.editBuffers[channel];
            return Signed(column == controllerColumn ? buffer.get_vp_midi_cc(row) : buffer.get_vp_value(row));
        });
    if (column == entryValueColumn)
    {
        // -1 is a valid entry value, shown as NONE. A controller starts at 1, so it has no such
        // choice.
        valueEditor->InitParams(editorId, "Entry Value", -1, 127, noneOrNumber);
        valueEditor->setDomainQAR(programDomain, entryValueGroup, channel, 0, vptBlock, row, 1);
    }
    else
    {
        valueEditor->InitParams(editorId, "MIDI CC", 1, 127, noneOrNumber);
        valueEditor->setDomainQAR(programDomain, controllerGroup, channel, 0, vptBlock, row, 2);
    }
    valueEditor->ValueChanged(current);
    // Comes last, when the range, address and value are all in place for the overlay.
    valueEditor->setiPadCntr();
}

void VinfoPclass::SourceChanged(VlmCont* source)
{
    // Repaints without decoding again, unlike PartChanged: the captions are read from the decoded
    // entries while painting.
    if (source != nullptr) grid->repaint();
}

void VinfoPclass::PartChanged()
{
    grid->SetMe(channel);
    grid->repaint();
}

void VinfoPclass::command_WRITE()
{
    state.Send_PROGRAM_INFO(0, channel, OwnSysEx::moreToFollow);
}

void VinfoPclass::Post(int code)
{
    // The word is queued before the message is sent. Change messages are delivered later and
    // several may merge into one, so a listener has to take all the queued words, not just one.
    events.add(MakeEventWord(code, 0, SelType::programs, channel, state.Get_CUR_PROGRAM(channel)));
    sendChangeMessage();
}

// ---- dispatch ---------------------------------------------------------------------

bool VinfoPclass::keyPressed(const juce::KeyPress& key)
{
    // Other keys are reported as unused, so they can travel on to the parent.
    if (key != juce::KeyPress::escapeKey) return false;
    for (auto* button : buttons)
        if (button->id == idClose) button->Action();
    return true;
}

void VinfoPclass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        // The words are copied and the queue emptied before any is handled: a word posted
        // meanwhile waits for the next message and cannot disturb the loop.
        const std::vector<EventWord> words(grid->events.begin(), grid->events.end());
        grid->events.clearQuick();
        // The cell is read from the table now, not from the word, so after two quick presses it is
        // the later cell that opens. The table's other words, such as a double click, are dropped.
        for (auto word : words)
            if (word == vptGrid::cellChosen) Select(grid->selectedRow, grid->selectedColumn);
        return;
    }
    for (auto* button : buttons)
    {
        if (source != button) continue;
        if (button->id == idWrite) command_WRITE();
        if (button->id == idClose) Post(EventCodes::close);
        return;
    }
    if (source == valueEditor)
    {
        const std::vector<EventWord> words(valueEditor->eventQueue.begin(), valueEditor->eventQueue.end());
        valueEditor->eventQueue.clearQuick();
        for (auto word : words)
        {
            if (EventCode(word) == EventCodes::valueChanged) SourceChanged(valueEditor);
            if (EventCode(word) == EventCodes::valueEntry)
            {
                // Passed on whole instead of through Post, which would put this panel's group,
                // channel and program in its place.
                events.add(word);
                sendChangeMessage();
                return;
            }
        }
        return;
    }
    if (source == scrollStrip.get()) grid->scroll_It(scrollStrip->position);
}
