#pragma once

#include "setupedit/ArpContPlaceholder.h"

#include <memory>

// Stands in for the arpeggiator editor until it lands: it covers its
// parent's area with the panel stand-in, which asks for its data when built.
class ArpEditPlaceholder final : public juce::Component
{
public:
    explicit ArpEditPlaceholder(MidiCntrState& state);

    // Bounds (x, y, w, h), the panel filling them; the scale is not used.
    void SetPosition(float scale, int x, int y, int w, int h);

    std::unique_ptr<ArpContPlaceholder> arpCont;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpEditPlaceholder)
};
