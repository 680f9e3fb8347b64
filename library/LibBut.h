#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The library's flat text button. It reports on a release over it, by a
// plain change message; the listener reads `id`. It has no pressed look.
// Reporting on the release, a button that closes the library window does so
// once the pointer's button is up: a window gone while the button was held
// would leave the release to no one, and the next click would be lost.
class LibBut : public juce::Component, public juce::ChangeBroadcaster, public LibButArt
{
public:
    LibBut(const juce::String& caption, int id, float fontSize);

    void mouseUp(const juce::MouseEvent& e) override;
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
