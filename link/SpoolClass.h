#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The message spool of the object write side: queued messages one after
// another in one block, with where each starts, how long it is, a label and a
// kind per message. A component used as a plain object; never shown.
class SpoolClass : public juce::Component
{
public:
    SpoolClass() = default;
    ~SpoolClass() override = default;

    int count = 0;
    juce::MemoryBlock messages;
    juce::Array<juce::uint32> starts;
    juce::Array<juce::uint32> lengths;
    juce::StringArray labels;
    juce::Array<int> kinds;
    // The next message to hand on; -1 before the spool first starts.
    int position = -1;
    bool active = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SpoolClass)
};
