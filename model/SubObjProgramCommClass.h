#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The Common part of a program edit buffer. The Common fields are read from the
// edit buffer's own image, so this part holds nothing.
class SubObjProgramCommClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    SubObjProgramCommClass() = default;
    ~SubObjProgramCommClass() override = default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SubObjProgramCommClass)
};
