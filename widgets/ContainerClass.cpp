/*
 * Paints one flat colour or nothing, and keeps an optional close button hidden until ShowMe places
 * it, in the container's own coordinates, and sets the container's bounds.
 */
#include "widgets/ContainerClass.h"

ContainerClass::ContainerClass(bool transparent, bool f, juce::uint32 c, bool withClose) : fill(f), colour(c)
{
    setOpaque(!transparent);
    if (withClose)
    {
        closeButton = std::make_unique<ZivBut>("CLOSE", 0, ZivButStandard, false, 12.0f);
        addChildComponent(*closeButton);
    }
    setVisible(true);
}

void ContainerClass::ShowMe(int x, int y, int w, int h, int cx, int cy)
{
    if (closeButton != nullptr)
    {
        closeButton->setPosition(cx, cy, 60, 20);
        closeButton->setVisible(true);
    }
    setBounds(x, y, w, h);
}

void ContainerClass::paint(juce::Graphics& g)
{
    if (fill) g.fillAll(juce::Colour(colour));
}
