#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The large endless knob of the object selectors: a 36-frame film strip
// turned by dragging around its centre or by the wheel. Each change sends a
// plain change message; the selector reads direction (+1 or -1) and steps its
// list by one, whatever the size of the turn.
class BigKnob : public juce::Component, public juce::ChangeBroadcaster, public BigKnobArt
{
public:
    BigKnob();

    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    void setPosition(int x, int y, int w, int h);
    void MoveMe(int dx, int dy);
    void Move_H(int x, int y);
    // The knob becomes opaque over the parent's picture around it.
    void SetBackDrop(const juce::Image& parent);
    void SetValue(int v);

    // The pointer's angle round the picture's centre in degrees, from
    // straight down growing clockwise on screen, 0 .. 360.
    static float AngleAt(int x, int y);

    int position = 0;
    int maxPosition = 35;
    int direction = 0;
    juce::Point<int> posH;
    juce::Rectangle<int> bounds;
    juce::Image backdrop;
    juce::Image filmStrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BigKnob)
};
