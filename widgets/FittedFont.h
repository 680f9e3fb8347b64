#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The font made smaller, in half-point steps down to minimumHeight, and then
// narrower until text fits width: a name is shown whole rather than cut off
// at its box's edge.
juce::Font FittedFont(juce::Font font, const juce::String& text, float width, float minimumHeight);
