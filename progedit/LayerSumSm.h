#pragma once

#include "progedit/ButtonLayerSm.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The layer list of the layer import dialog: a compact row per layer of a
// stored program, 40 pixels apart, scrolled by its owner. A press on a row
// selects it, marks it and is reported by a plain change message; the owner
// reads `selectedRow`.
class LayerSumSm : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int rowCount = 32;
    static constexpr int rowPitch = 40;

    explicit LayerSumSm(MidiCntrState& state);
    ~LayerSumSm() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows a row per layer of stored program `program` (0 to 32 rows: a
    // damaged count outside that range shows as many as the list holds).
    void UpdateMe(int program);
    // Rows placed `position` pixels up.
    void ScrollMe(int position);
    // The rows the stored program fills.
    static int RowsOf(MidiCntrState& state, int program);

    MidiCntrState& state;
    juce::OwnedArray<ButtonLayerSm> rows;
    int rowsInUse = 0;
    int selectedRow = 0;
    // No row is marked until one is picked after a program pick.
    bool highlightOff = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerSumSm)
};
