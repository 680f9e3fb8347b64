#pragma once

#include "resources/ArtData.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The one holder of the shared images: knob film strips, the slider thumb and
// the knob shadow, loaded once when first drawn (not while the central state
// starts, which must be quick); its further pictures are class statics that
// the screens load through the image cache themselves. Never shown; one
// instance lives in the central state.
class ZivResor : public juce::Component, public ZivResorArt
{
public:
    ZivResor() = default;

    // Loads every image not yet held; an image already set stays.
    void Load();

    // One knob with its shadow; frame 0 to 64 picks the film-strip frame.
    void Draw_Knobs(juce::Graphics& g, int x, int y, int frame, bool pan, float scale);

    // One slider thumb with its shadow, the shadow a pixel further right
    // while the slider is dragged.
    void Draw_Sliders(juce::Graphics& g, int x, int y, bool dragging, float scale);

    juce::Image sliderThumb;
    juce::Image knobStrip;
    juce::Image knobPanStrip;
    juce::Image knobShadow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZivResor)
};
