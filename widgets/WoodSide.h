#pragma once

#include "resources/ArtData.h"
#include <juce_gui_basics/juce_gui_basics.h>

// A wooden side strip of the main window, stretched over the component.
class WoodSide : public juce::Component
{
public:
    explicit WoodSide(bool side);

    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Which side the strip stands on; the drawing is the same for both.
    bool side;

private:
    juce::Image wood;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WoodSide)
};
