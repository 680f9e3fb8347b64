#pragma once

#include "base/EventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The table of the Virtual Parameter Table panel: 39 rows of 36 pixels, one
// per possible entry of the program a MIDI channel plays, in seven columns
// (id, the parameter's INFO text, subsystem, the physical control, its MIDI
// controller, the entry value, and an empty one). Everything it shows is
// read from the channel's program edit buffer and its decoded virtual
// parameters at every paint. A press on a cell that can be edited posts 6;
// a double click 72 then 13; a pop-up click 91, each a plain number in the
// low half of a word of `events`, which the panel reads and empties. The
// table scrolls by wheel, by a drag out of it and by the panel's strip.
class vptGrid : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // Words posted.
    enum
    {
        cellChosen = 6,
        doubleClicked = 72,
        closed = 13,
        popUp = 91
    };

    explicit vptGrid(MidiCntrState& state);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The MIDI channel (0-15) whose program is shown, decoded from its edit
    // buffer as it is now; others are ignored. An entry edited in the panel
    // reaches the buffer by the road of every instrument value, which
    // decodes it again; the table shows it at the next paint.
    void SetMe(int ch);
    // The panel's scroll strip at position p (0-600).
    void scroll_It(int p);
    // The text of a cell; empty beyond the program's entries.
    juce::String getCaption(int row, int column) const;
    // A cell was chosen: it becomes the selection, and a cell that can be
    // edited is reported.
    void Value_Changed(int row, int column);
    // Scrolls so that row t is on top, held to the table's ends.
    void SuV_Move(int t);
    void SuV_Drag(int p);

    MidiCntrState& state;
    const juce::Array<int> columnWidths{45, 400, 100, 100, 60, 60, 0};
    juce::Array<int> columnX;
    const juce::Array<int> columnJustification{36, 1, 36, 1, 36, 36, 1};
    int selectedRow = -1;
    int selectedColumn = 0;
    const int rowCount = 39;
    const int columnCount = 7;
    EventQueue events;
    int channel = 0;
    int topRow = 0;
    const int totalWidth = 775;
    int wheelTarget = 0;
    int pressX = 0, pressY = 0;
    const int dragOffset = 43;
    int width = 0, height = 0;
    const juce::uint32 selectedFill = 0x22606060;
    const juce::uint32 textColour = 0xffaaaaaa;
    const juce::uint32 selectedTextColour = 0xffffffff;
    const int rowHeight = 36;
    float dragScale = 0.0f;
    int lastMove = 0;
    const int fontSize = 15;
    bool dragging = false;
    juce::Image background;

private:
    void Post(int word);
    // Rows on view, and the highest top row.
    int VisibleRows() const { return height / rowHeight; }
    int MaxTop() const { return juce::jmax(0, rowCount - VisibleRows()); }
    void MakeBackdrop();
    void PaintMe(juce::Graphics& g);
    void PaintGrid(juce::Graphics& g) const;

    // How much of the picture lies over the table as a glaze.
    static constexpr float glaze = 0.25f;
    juce::Image backdrop;
    juce::Colour glazedText, glazedSelectedText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(vptGrid)
};
