#pragma once

#include <juce_core/juce_core.h>

// Long name of a byte position inside a layer image that holds a modulation
// source ("LFO 1 Rate Control" for 98); "" for any other position.
juce::String modSourceLongName(int position);
