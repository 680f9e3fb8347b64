#pragma once

#include "base/EventQueue.h"
#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <tuple>
#include <utility>

// A slot of the mixer: in name mode a header slot with a channel's program
// number and name, whose click asks for the program selector of its channel
// (code 12, group 11, sub the channel); in category mode the program category
// at the foot of a strip, which only shows.
class NameSlot : public juce::Component, public juce::ChangeBroadcaster, public NameSlotArt
{
public:
    static constexpr int nameMode = 0;
    static constexpr int categoryMode = 1;
    static constexpr int codeProgramSelector = 12;
    static constexpr int selTypePrograms = 11;

    NameSlot(int mode, int channel);

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // The number text and the name, split over the two lines.
    void SetMe(const juce::String& number, const juce::String& name);
    void SetCatName(const juce::String& text);

    // A program name over two lines: a name longer than 9 characters breaks
    // at its first blank, or at its second when the first word has 4
    // characters or fewer, so that a short word keeps the next one company.
    // Trailing blanks (the padding of the 20 name bytes) are dropped.
    static std::pair<juce::String, juce::String> FilterText(const juce::String& name);

    const int mode;
    const int channel;
    bool pressed = false;
    juce::String numberText{"BS1:0001"};
    juce::String categoryText{"Piano"};
    juce::String nameLine1;
    juce::String nameLine2;
    juce::uint32 numberColour = 0xffffffff;
    juce::uint32 nameColour = 0xffd3ecf0;
    juce::uint32 categoryColour = 0xffd3ecf0;
    EventQueue events;
    juce::Image face;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NameSlot)
};
