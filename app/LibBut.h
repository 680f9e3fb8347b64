#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The library's flat text button. It reports on the press, not the release,
// by a plain change message; the listener reads `id`. It has no pressed look.
class LibBut : public juce::Component, public juce::ChangeBroadcaster, public LibButArt
{
public:
    LibBut(const juce::String& caption, int id, float fontSize);

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    void setPosition(int x, int y, int w, int h);
    void SetCaption(const juce::String& text);

    juce::String caption;
    const int id;
    const float fontSize;

private:
    juce::Image body, endCap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibBut)
};
