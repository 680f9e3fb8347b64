/*
 * Stretches the picture's whole width and top 768 rows over the component, whatever its size.
 */
#include "widgets/WoodSide.h"

WoodSide::WoodSide(bool s)
    : side(s),
      wood(juce::ImageCache::getFromMemory(ZivResorArt::RightEdge_png, ZivResorArt::RightEdge_pngSize))
{
    setOpaque(true);
}

void WoodSide::paint(juce::Graphics& g)
{
    g.drawImage(wood, 0, 0, getWidth(), getHeight(), 0, 0, wood.getWidth(), 768);
}
