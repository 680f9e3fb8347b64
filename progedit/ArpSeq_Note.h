#pragma once

#include "progedit/ArpSeq_Lane.h"

// The note lane: each step's note offset in semitones, a marker at its height.
class ArpSeq_Note final : public ArpSeq_Lane
{
public:
    explicit ArpSeq_Note(MidiCntrState& state) : ArpSeq_Lane(state, -127, 127, 34, 4) {}

    // Visible, every step 0.
    void InitializeNOTE() { initialize(); }

private:
    void paintExpanded(juce::Graphics& g, int v, int h) const override;
    float valueFontSize() const override { return 14.0f; }
};
