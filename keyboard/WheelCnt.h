#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The pitch-bend and modulation wheel: a vertical drag control drawn from a
// 35-frame film strip. It knows nothing of MIDI: it keeps a whole value in its
// range and broadcasts a plain change message when the user moves it; the
// owner reads `value` and sends. A spring wheel jumps back to where it
// started (the centre) when the mouse is released.
class WheelCnt : public juce::Component, public juce::ChangeBroadcaster, public WheelCntArt
{
public:
    static constexpr int frames = 35;
    static constexpr int frameWidth = 65;
    static constexpr int frameHeight = 260;
    static constexpr int framePitch = 68;

    // Starts at `start` without a message.
    WheelCnt(int minimum, int maximum, int start, bool spring);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Clamps; a value already held changes nothing and sends nothing. The
    // owners pass notify = false to show a value that came from elsewhere.
    void SetValue(int v, bool notify);
    // Bounds and the size the frame is drawn at; nothing is drawn before.
    void setPosition(int x, int y, int w, int h);

    float value = 0.0f;
    float frameFactor = 1.0f;
    int frame = 0;
    float minimum = 0.0f;
    float maximum = 127.0f;
    bool spring = false;
    juce::Rectangle<float> storedBounds;
    int drawWidth = 0;
    int drawHeight = 0;
    // Taken when the wheel is first drawn.
    juce::Image film;
    int dragStartY = 0;
    int dragStartValue = 0;

private:
    int restValue = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WheelCnt)
};
