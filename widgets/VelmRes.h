#pragma once

#include "resources/ArtData.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Holder of the lamp-button pictures (class statics); built by the
// controllers and drawbar panels, never shown.
class VelmRes : public juce::Component, public VelmResArt
{
public:
    VelmRes() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelmRes)
};
