/*
 * Draws knobs and slider thumbs from pictures fetched out of memory on demand. Both drawing
 * methods call Load first, so callers need no setup step.
 */
#include "widgets/ZivResor.h"

void ZivResor::Load()
{
    const auto load = [](juce::Image& image, const char* data, int size)
    {
        if (image.isNull()) image = juce::ImageCache::getFromMemory(data, size);
    };
    load(sliderThumb, suv_thumb_png, suv_thumb_pngSize);
    load(knobStrip, knob_50px_orange_filmstrip_png, knob_50px_orange_filmstrip_pngSize);
    load(knobPanStrip, knob_pan_50px_orange_filmstrip_png, knob_pan_50px_orange_filmstrip_pngSize);
    load(knobShadow, knob_x4shadow_png, knob_x4shadow_pngSize);
}

void ZivResor::Draw_Knobs(juce::Graphics& g, int x, int y, int frame, bool pan, float scale)
{
    Load();
    const auto s = [scale](int v) { return static_cast<int>(static_cast<float>(v) * scale); };
    g.drawImage(knobShadow, s(x + 10), s(y), s(47), s(47), 0, 0, 47, 47);
    // Frames are 50 pixels wide and start 51 apart, so frame 2 is read from x 102. The knob sits
    // 14 scaled pixels above its shadow: at scale 1 and y 20 it is drawn at 6.
    g.drawImage(pan ? knobPanStrip : knobStrip, s(x),
                static_cast<int>(static_cast<float>(y) * scale - 14.0f * scale), s(50), s(50), frame * 51, 0,
                50, 50);
}

void ZivResor::Draw_Sliders(juce::Graphics& g, int x, int y, bool dragging, float scale)
{
    Load();
    g.setColour(juce::Colour(0xAA070707));
    g.fillRoundedRectangle(static_cast<float>(x + 3 + (dragging ? 1 : 0)),
                           static_cast<float>(y) * scale + 3.0f * scale, 23.0f * scale, 46.0f * scale,
                           5.0f * scale);
    // drawImage takes its opacity from the current colour, so without this the thumb would be as
    // translucent as its shadow.
    g.setColour(juce::Colour(0xff000000));
    g.drawImage(sliderThumb, x, static_cast<int>(static_cast<float>(y) * scale),
                static_cast<int>(19.0f * scale), static_cast<int>(41.0f * scale), 0, 0, 19, 41);
}
