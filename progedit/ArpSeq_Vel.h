#pragma once

#include "progedit/ArpSeq_Lane.h"

// The velocity lane: each step's velocity offset, a bar up or down from the centre line.
class ArpSeq_Vel final : public ArpSeq_Lane
{
public:
    explicit ArpSeq_Vel(MidiCntrState& state) : ArpSeq_Lane(state, -128, 127, 35, 2) {}

    // Visible, every step 0.
    void InitializeVEL() { initialize(); }

private:
    void paintExpanded(juce::Graphics& g, int v, int h) const override;
};
