#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a library item's arrangement selects: its name over sixteen lines of
// channel, program number and program name. The library panel fills the
// lines and places the box.
class LibPreview : public juce::Component
{
public:
    static constexpr int channels = 16;

    LibPreview();

    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Hides the box, or shows it with the name.
    void ShowMe(const juce::String& name, bool hide);

    // The sixteen program numbers of a state block, channel 1 first; empty
    // for a block with another head or too short to hold an arrangement.
    static juce::Array<int> setCurrentProgramStateInformation(const juce::MemoryBlock& payload, int size);
    // Appends the sixteen program numbers of an arrangement.
    static void UnPack_Patch(const juce::MemoryBlock& arrangement, juce::Array<int>& numbers);

    juce::String itemName;
    juce::StringArray labels;
    juce::StringArray numbers;
    juce::StringArray names;
    bool hidden = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibPreview)
};
