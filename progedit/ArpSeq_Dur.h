#pragma once

#include "progedit/ArpSeq_Lane.h"

// The duration lane: each step's duration in percent, a bar, and an ellipse as wide as
// the duration in every state.
class ArpSeq_Dur final : public ArpSeq_Lane
{
public:
    explicit ArpSeq_Dur(MidiCntrState& state) : ArpSeq_Lane(state, 0, 100, 36, 2) {}

    // Visible, every step 0.
    void InitializeDUR() { initialize(); }

private:
    void paintExpanded(juce::Graphics& g, int v, int h) const override;
    void paintAlways(juce::Graphics& g, int v, int h) const override;
};
