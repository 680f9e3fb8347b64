#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A panel skeleton of two placeholder labels on white; nothing opens it.
class ModAlgCon_Class : public juce::Component
{
public:
    ModAlgCon_Class();

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label first{"new label", "label text"};
    juce::Label second{"new label", "label text"};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModAlgCon_Class)
};
