#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The vertical slider of the value-entry overlay: a value from 0 to
// maxValue, the maximum at the top. A drag moves it; a change made by a drag
// sends a plain change message, and the listener reads getValue().
class iScrollClass : public juce::Component, public juce::ChangeBroadcaster, public iScrollClassArt
{
public:
    iScrollClass() = default;

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Places the slider and loads its pictures.
    void InitBounds(int x, int y, int w, int h);
    // Clamps v to 0..maxValue (a maximum below 0 holds it there) and stores
    // it; a change message when notify is set and the value changed.
    void setValue(int v, bool notify);
    int getValue() const { return value; }

    int maxValue = 100;
    int value = 0;
    juce::Image topCap, bottomCap, thumb;
    int capHeight = 16;
    int thumbHeight = 42;
    juce::Rectangle<float> bounds;

private:
    // A slider with one position or none, or too short for its thumb to
    // travel, has no scale: its thumb rests at the top and drags do nothing.
    bool HasTravel() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(iScrollClass)
};
