#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One zone of a received setup: the packed zone bytes and what they decode
// to. A component used as a plain object; never shown.
class QN8ZoneClass : public juce::Component
{
public:
    static constexpr int rawSize = 1000;

    QN8ZoneClass() { rawZone.setSize(rawSize, true); }

    juce::Array<juce::uint8> decodedZone;
    juce::MemoryBlock rawZone;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QN8ZoneClass)
};
