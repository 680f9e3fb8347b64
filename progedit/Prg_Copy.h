#pragma once

#include "base/EventQueue.h"
#include "model/ObjProgramEditClass.h"
#include "progedit/LayerSumSm.h"
#include "widgets/LscrollClass.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The layer import dialog: copies one layer of a stored program into one
// layer (the destination) of the program on a MIDI channel. The grid lists
// the program bank; a pick loads the program into the dialog's own edit
// buffer and lists its layers; a press on a layer row copies that layer at
// once into the channel's edit buffer and sends it to the instrument as a
// layer dump. The dialog stays for further copies until CLOSE, which posts
// code 13 into `events` and broadcasts.
class Prg_Copy : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int closeId = 1111;
    static constexpr int cancelId = 1113;
    // Rows the list shows without scrolling.
    static constexpr int rowsInView = 15;

    // channel 0-15; destination the layer index 0-31 (any other copies nothing).
    Prg_Copy(MidiCntrState& state, int channel, int destination, int mode);
    ~Prg_Copy() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Escape closes the dialog as CLOSE does; shown, it takes the keyboard
    // focus.
    bool keyPressed(const juce::KeyPress& key) override;
    // Laid from the window's top, it leaves the window's buttons their spot.
    bool hitTest(int x, int y) override;

    // Brings the dialog to the front at these bounds.
    void ShowMe(int x, int y, int w, int h);
    // Lists the bank's programs by the grid's mode and value.
    void SortBank(int filter, int sort);
    // Loads stored program n and lists its layers; a number the bank does not
    // hold changes nothing (but the first pick still shows the list).
    void Select_PRG(int program);
    // Copies layer row r of the picked program into the destination and sends it.
    void ApplyLayer(int row);
    // "<program>: layer <n>: <layer name>" of the selected row, names trimmed.
    juce::String CapStr() const;
    // "Copy to <channel's program> Layer <n> From:"
    juce::String Title() const;
    // A grid word: a select (7) or an index set (14) picks its program.
    void PrgSelMessage(EventWord word);

    MidiCntrState& state;
    const int channel;
    const int destination;
    const int importMode;
    juce::OwnedArray<ZivBut> buttons;
    std::unique_ptr<ZivGrid> grid;
    LayerSumSm layerList;
    LscrollClass scrollBar;
    bool shown = false;
    int gridFilter = 0, gridSort = 0;
    EventQueue events;
    juce::String pickedName;
    int pickedProgram = -1;
    bool listShown = false;
    // The picked program; never one of the channels' edit buffers.
    ObjProgramEditClass picked;
    juce::Label status;
    juce::Rectangle<int> gridFrame;
    // The bank knows none of the user's programs (a new computer, a bank file
    // gone): until a pick fills the layer list, its place says how to read them.
    const bool knowsNoUserProgram;

private:
    void setStatus(const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Prg_Copy)
};
