#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One line of text in a chosen font, colour and justification, optionally on
// a filled box; a press inside it sends a plain change message.
class ZivLabel : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ZivLabel() = default;

    // Stores text, font and colour; the screen repaints when it wants to.
    void InitializeMe(const juce::String& text, const juce::String& fontName, float fontSize,
                      juce::uint32 colour, int fontStyle, int justification);

    // 0 no box, 1 filled, 2 filled with a one-pixel border.
    void SetStyle(int mode, juce::uint32 fillColour, juce::uint32 borderColour);

    // Replaces the text and repaints.
    void Caption(const juce::String& text);

    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    int mode = 0;
    juce::String text;
    juce::String fontName;
    float fontSize = 12.0f;
    int fontStyle = 0;
    juce::uint32 textColour = 0xFFFFFFFF;
    int justification = juce::Justification::centred;
    juce::uint32 fillColour = 0;
    juce::uint32 borderColour = 0;
    juce::Image background;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZivLabel)
};
