#pragma once

#include "progedit/ArpSeq_Lane.h"

// The beat lane: each step's note value 1/N, a bar, and a block as wide as one beat in
// every state.
class ArpSeq_Beat final : public ArpSeq_Lane
{
public:
    explicit ArpSeq_Beat(MidiCntrState& state) : ArpSeq_Lane(state, 1, 64, 37, 2) {}

    // Visible, every step 0.
    void InitializeBEAT() { initialize(); }

private:
    void paintExpanded(juce::Graphics& g, int v, int h) const override;
    void paintAlways(juce::Graphics& g, int v, int h) const override;
    juce::String valueText(int v) const override { return "1/" + juce::String(v); }
};
