#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What every layer row shows alike, whether it edits a channel's layer or
// offers a stored one for import: the name that stands in for an unnamed
// layer, and the key strip darkened outside the layer's key range.
namespace LayerStrip
{
// x of key n (0-127) along the strip: 28 pixels an octave.
int KeyX(int key);

// A layer whose name was never set shows its first key map's name instead.
bool Unnamed(const juce::String& name);

// Darkens the keys below low and above high on a strip drawn at `strip`.
void ShadeOutside(juce::Graphics& g, juce::Rectangle<int> strip, int low, int high);
} // namespace LayerStrip
