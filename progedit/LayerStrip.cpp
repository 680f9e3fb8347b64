/*
 * Converts key numbers to pixel offsets on the key strip and uses them to shade the keys outside a
 * range.
 */
#include "progedit/LayerStrip.h"

namespace LayerStrip
{
namespace
{
// The x offsets of the twelve semitones within one 28-pixel octave of the strip.
constexpr int zoneKeyOffsets[12] = {0, 3, 4, 7, 8, 12, 15, 16, 19, 20, 23, 24};
constexpr int octaveWidth = 28;
} // namespace

int KeyX(int key)
{
    const int semitone = key % 12;
    // Key 61 is semitone 1 of octave 5: 28 * 5 + 3 = 143.
    return octaveWidth * (key / 12) + zoneKeyOffsets[semitone >= 0 ? semitone : 1];
}

bool Unnamed(const juce::String& name)
{
    return name == "LayerNameHere0123456" || name == juce::String::repeatedString(" ", 20);
}

void ShadeOutside(juce::Graphics& g, juce::Rectangle<int> strip, int low, int high)
{
    const int below = KeyX(juce::jlimit(0, 127, low));
    // The left edge of key high + 1 is where the upper shade begins, so key high itself stays
    // clear. For 60 to 71 the shades end at 140 and start again at 168.
    const int above = KeyX(juce::jlimit(0, 128, high + 1));
    g.setColour(juce::Colour(0x66000000));
    g.fillRect(strip.getX(), strip.getY(), below, strip.getHeight());
    g.fillRect(strip.getX() + above, strip.getY(), juce::jmax(0, strip.getWidth() - above),
               strip.getHeight());
}
} // namespace LayerStrip
