/*
 * Draws a channel's stored controller positions over a panel picture, as slider thumbs with lamp
 * columns beside them and as two wheel thumbs. Parameter_Change writes a value and repaints only
 * the rectangle ItemArea gives for that item, and paint then works out positions from the stored
 * values alone. SetPosition fixes the scale that both the drawing and the repaint areas depend on,
 * so the two must be kept in step.
 */
#include "KontrolClass.h"

namespace
{
// x of the sliders and of the two marks (the marks' in natural pixels).
constexpr int itemX[11] = {47, 61, 75, 89, 103, 117, 131, 145, 159, 50, 87};
// x of the pitch and the modulation thumb, in natural pixels.
constexpr int pitchThumbX = 31;
constexpr int modThumbX = 60;
constexpr int markY = 34;
constexpr int sliderTop = 13;
constexpr int sliderTravel = 68;
constexpr int sliderBase = 34;
constexpr int wheelBase = 61;
constexpr int wheelAreaWidth = 15;
constexpr int wheelTravel = 60;

int trunc(float v)
{
    return static_cast<int>(v);
}
} // namespace

KontrolClass::KontrolClass(int channel) : channelIndex(channel)
{
    // The pitch wheel rests at its centre, so it starts at 64 while the other items start at 0.
    values[pitchIndex] = 64;
    panel = juce::ImageCache::getFromMemory(controlsPanelsmall_png, controlsPanelsmall_pngSize);
    thumb = juce::ImageCache::getFromMemory(suv_thumb_sm_png, suv_thumb_sm_pngSize);
    lamps = juce::ImageCache::getFromMemory(led_ind_tiny_png, led_ind_tiny_pngSize);
    wheelThumb = juce::ImageCache::getFromMemory(wheel_thumb_png, wheel_thumb_pngSize);
    setOpaque(true);
}

void KontrolClass::SetPosition(float s, int x, int y)
{
    drawScale = s * 0.5f;
    setBounds(x, y, trunc(460.0f * drawScale), trunc(160.0f * drawScale));
}

int KontrolClass::LampFrame(int v)
{
    // The ends have frames of their own; between them 2 to 14 give frame 1, 64 gives 1 + 63 / 14 =
    // 5 and 126 gives 9.
    if (v <= 1) return 0;
    if (v >= 127) return 10;
    return 1 + (v - 1) / 14;
}

juce::Rectangle<int> KontrolClass::ItemArea(int index) const
{
    const float d = drawScale;
    // The 4 extra pixels are not scaled: at scale 0.5 the width is 10, just enough to take in the
    // lamp column that paint puts 7 to 10 pixels right of x.
    if (index < sliderCount)
        return {itemX[index], trunc(sliderBase * d), trunc(sliderTop * d + 4), trunc(104 * d)};
    if (index < pitchIndex) return {trunc(itemX[index] * d), trunc(markY * d), trunc(8 * d), trunc(5 * d)};
    const int x = index == pitchIndex ? pitchThumbX : modThumbX;
    return {trunc(x * d), trunc(wheelBase * d), trunc(wheelAreaWidth * d), trunc(70 * d)};
}

void KontrolClass::Parameter_Change(int index, int v)
{
    if (index < 0 || index >= itemCount) return;
    values[static_cast<size_t>(index)] = static_cast<juce::int8>(v);
    repaint(ItemArea(index));
}

void KontrolClass::paint(juce::Graphics& g)
{
    const float d = drawScale;
    g.drawImage(panel, 0, 0, getWidth(), getHeight(), 0, 0, naturalWidth, naturalHeight);

    g.setFont(juce::Font("Arial", 24.0f * d, juce::Font::plain));
    g.setColour(juce::Colour(0xffaaaaaa));
    g.drawText(juce::String(channelIndex + 1), trunc(12 * d), trunc(20 * d), 20, trunc(16 * d),
               juce::Justification::centredLeft, false);

    for (int k = 0; k < sliderCount; ++k)
    {
        const int v = values[static_cast<size_t>(k)];
        const int x = itemX[k];
        // Higher values sit higher: at scale 0.5 the thumb's top runs from 51 for value 0 to 17
        // for 127.
        g.drawImageAt(thumb, x, trunc(static_cast<float>(v) * (-sliderTravel * d / 127.0f) + 102.0f * d));
        g.drawImage(lamps, x + 7, 18, 3, 42, 3 * LampFrame(v), 0, 3, 42);
    }

    for (int index : {pitchIndex, modIndex})
    {
        const int v = values[static_cast<size_t>(index)];
        const int x = index == pitchIndex ? pitchThumbX : modThumbX;
        g.drawImage(wheelThumb, trunc(x * d),
                    trunc(static_cast<float>(v) * (-wheelTravel * d / 127.0f) + 121.0f * d), trunc(13 * d),
                    trunc(17 * d), 0, 0, 13, 17);
    }
}
