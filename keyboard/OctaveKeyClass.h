#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The keyboard's octave chooser: a picture of all 128 notes with a bright
// two-octave window over the notes the keys play. Pressing or dragging moves
// the window so that it starts one octave left of the pointer; the release
// broadcasts a plain change message, and the listener reads `octave`.
class OctaveKeyClass : public juce::Component, public juce::ChangeBroadcaster, public OctaveKeyClassArt
{
public:
    static constexpr int naturalWidth = 269;
    static constexpr int naturalHeight = 18;
    // One white key and one octave (seven white keys) in strip units.
    static constexpr float whiteKeyUnits = 3.573f;
    static constexpr int octaveUnits = 25;

    OctaveKeyClass();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Stores the scale and sets the bounds (x, y, w, h) times s, truncated.
    void ScaleMe(float s, int x, int y, int w, int h);
    // The window's first note, clamped to 0..127.
    void PutValue(int n);
    // The note of the white key at strip position u; below 0 for positions
    // left of the strip.
    static int GetNum(float u);

    float scale = 1.0f;
    int octave = 0;
    int note = 0;
    juce::Image picture;

private:
    void PointAt(int x);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OctaveKeyClass)
};
