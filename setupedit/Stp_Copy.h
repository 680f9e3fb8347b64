#pragma once

#include "base/EventQueue.h"
#include "controls/ZonesArray.h"
#include "model/ObjMultiClass.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The zone import dialog: copies one zone of a stored setup into one zone
// (the target) of the setup being edited. The grid lists the setup bank; a
// pick loads the setup into the dialog's own copy and shows its zones; a
// press on a zone's row copies that zone at once into the target, keeping the
// target's MIDI channel, and sends it to the instrument as a zone dump. The
// dialog stays for further copies until CLOSE, which posts code 13 into
// `events` and broadcasts.
class Stp_Copy : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int closeId = 1111;
    static constexpr int cancelId = 1113;

    // targetZone 0-15; the setup edit buffer refuses a zone past its zones.
    Stp_Copy(MidiCntrState& state, int targetZone, int importMode);
    ~Stp_Copy() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Escape and Return close the dialog as CLOSE, its only button, does.
    bool keyPressed(const juce::KeyPress& key) override;
    // Laid from the window's top, it leaves the window's buttons their spot.
    bool hitTest(int x, int y) override;

    // Brings the dialog to the front at these bounds.
    void ShowMe(int x, int y, int w, int h);
    // Lists the bank's setups by the grid's mode and value.
    void SortBank(int mode, int value);
    // Loads stored setup n (a number holding none loads an empty setup) and
    // shows its zones.
    void Select_STP(int setup);
    // Copies zone `source` of the picked setup into the target and sends it.
    void ApplyZone(int source);
    // "<setup>: zone <n>: <program>" of the selected row; empty without one.
    juce::String CapStr() const;
    // "Copy to <edited setup> Zone <n> From:"
    juce::String Title() const;
    // A grid word clears the row selection; a select (7) or an index set (14)
    // picks its setup.
    void StpSelMessage(EventWord word);

    const int targetZone;
    MidiCntrState& state;
    const int importMode;
    juce::OwnedArray<ZivBut> buttons;
    bool shown = false;
    int gridMode = 0, gridValue = 0;
    std::unique_ptr<ZivGrid> grid;
    EventQueue events;
    ZonesArray overview;
    juce::String sourceName;
    int pickedSetup = -1;
    bool overviewShown = false;
    // The picked setup; never the setup edit buffer.
    ObjMultiClass picked;
    juce::Label status;
    juce::Rectangle<int> gridFrame;

private:
    void setStatus(const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Stp_Copy)
};
