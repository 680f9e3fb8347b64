#pragma once

#include "resources/ArtData.h"
#include <juce_gui_basics/juce_gui_basics.h>

// Owner of the brushed-metal picture the panel painter tiles.
class BrushedAl : public juce::Component, public BrushedAlArt
{
public:
    BrushedAl() { setSize(600, 400); }

    void paint(juce::Graphics&) override {}
    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrushedAl)
};
