#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A 200 x 18 slider for a delay in milliseconds, with a repeat arrow at each
// end. A user change sends a plain change message; the listener reads value.
class RateSlider : public juce::Component,
                   public juce::ChangeBroadcaster,
                   public RateSliderArt,
                   private juce::Timer
{
public:
    static constexpr float maximum = 1000.0f;
    static constexpr int trackStart = 18;
    static constexpr int trackEnd = 182;
    static constexpr float pixelsPerMs = 0.164f;

    RateSlider();
    ~RateSlider() override;

    // No change message.
    void SetValue(int v);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override {}
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    float value = 0.0f;

private:
    void timerCallback() override;
    void Change(float v);

    int step = 0;
    bool dragging = false;
    juce::Image upImage, downImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RateSlider)
};
