/*
 * Loads the pictures its kind needs once and paints them as a background band; another kind loads
 * and draws nothing.
 */
#include "i_Image.h"

i_Image::i_Image(int k) : kind(k)
{
    if (kind == topBand)
    {
        band = juce::ImageCache::getFromMemory(topSide_png, topSide_pngSize);
        bevel = juce::ImageCache::getFromMemory(pianoCompbevDown_png, pianoCompbevDown_pngSize);
    }
    else if (kind == sideBand)
        band = juce::ImageCache::getFromMemory(Screenshadow_png, Screenshadow_pngSize);
}

void i_Image::Initialize(juce::uint32 colour, bool flag, int x, int y, int a, int b)
{
    // Adds no repaint, so entries belong before the first painting. The order of calls matters, as
    // paint takes the bevel's place from the second entry.
    entries.push_back({colour, flag, x, y, a, b});
}

void i_Image::paint(juce::Graphics& g)
{
    if (kind == topBand)
    {
        // Stretched first, so the band is covered however wide; then the
        // natural picture for its detail.
        g.drawImage(band, 0, 0, 600, 51, 0, 0, 400, 30);
        g.drawImage(band, 600, 0, 600, 51, 0, 0, 400, 30);
        for (int x : {0, 400, 800}) g.drawImageAt(band, x, 0);
        // With fewer than two entries there is no place for the bevel, and it is left out.
        if (entries.size() > 1) g.drawImage(bevel, entries[1].x, entries[1].y, 328, 27, 0, 0, 325, 24);
    }
    else if (kind == sideBand)
    {
        g.fillAll(juce::Colour(0xff17191c));
        // The opacity applies to the picture drawn next, letting the dark fill show through.
        g.setOpacity(0.78f);
        g.drawImage(band, 0, 0, getWidth(), 40, 0, 0, getWidth(), 78);
    }
}
