#pragma once

#include <juce_core/juce_core.h>

// Where one instrument parameter lives: the MIDI channel (0-15) its edits go
// out on and the five numbers its seven-controller edit carries. Two edits
// of the same parameter have equal addresses.
struct QarAddress
{
    juce::uint8 channel = 0;
    juce::uint8 domain = 0; // 0: not bound to the instrument
    juce::uint8 part = 0;
    juce::uint8 block = 0;
    juce::uint8 item = 0;
    juce::uint8 param = 0;

    bool operator==(const QarAddress&) const = default;
};
