#pragma once

#include "base/EventQueue.h"
#include "controls/VlmCont.h"
#include "selectors/vptGrid.h"
#include "widgets/LscrollClass.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The Virtual Parameter Table of the program one MIDI channel plays, laid
// over whatever panel is on show: the table (vptGrid) under its title and
// column titles, a touch strip that scrolls it and CLOSE. A chosen MIDI
// controller or entry value is edited through the hidden `valueEditor`, for
// which the panel asks the screen manager's value-entry overlay; the edit is
// sent to the instrument by the editor and written into the channel's edit
// buffer by the table. The panel posts into `events`, which the screen
// manager reads and empties: 13 CLOSE (group 11, sub the channel, value the
// channel's current program) and the editor's own 19.
class VinfoPclass : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // Button ids.
    enum
    {
        idEdit = 968,
        idWrite = 969,
        idClose = 1111
    };

    explicit VinfoPclass(MidiCntrState& state);
    ~VinfoPclass() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    // The wheel over the strip scrolls the table as over the table.
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Escape closes the table as CLOSE does; shown, it takes the keyboard
    // focus.
    bool keyPressed(const juce::KeyPress& key) override;

    // Shows the table of channel ch (0-15) in front, at the given bounds.
    void ShowMe(int ch, int x, int y, int w, int h);
    // Hides the panel and parks it off-screen, keeping its bounds.
    void HideMe();
    // Prepares the value editor for a cell: the entry value (column 5) or
    // the MIDI controller (column 4) of entry `row`, at its current value,
    // and asks for the overlay. Other columns do nothing.
    void Select(int row, int column);
    // The editor's value went to its entry by the road of every instrument
    // value: the table shows it.
    void SourceChanged(VlmCont* source);
    // The channel's edit buffer changed: the table is decoded and shown anew.
    void PartChanged();
    // The INFO block of the channel's edit buffer sent to the instrument.
    void command_WRITE();

    MidiCntrState& state;
    EventQueue events;
    int channel = 0;
    bool shown = false;
    VlmCont* valueEditor = nullptr;
    juce::Rectangle<int> savedBounds;
    std::unique_ptr<LscrollClass> scrollStrip;
    juce::OwnedArray<ZivBut> buttons;
    float scale = 1.0f;
    std::unique_ptr<vptGrid> grid;

private:
    void Post(int code);
    void PaintBackground(juce::Graphics& g);

    std::unique_ptr<VlmCont> editor;
    // The rack panel and titles at the panel's size, drawn once per size.
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VinfoPclass)
};
