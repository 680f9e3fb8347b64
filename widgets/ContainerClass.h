#pragma once

#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A plain box laid over a screen's area: filled with one colour or drawing
// nothing, optionally carrying a CLOSE button whose presses its owner hears
// directly.
class ContainerClass : public juce::Component
{
public:
    // Opaque unless transparent; the CLOSE button starts hidden. The
    // container makes itself visible.
    ContainerClass(bool transparent, bool fill, juce::uint32 colour, bool withClose);

    // Shows the CLOSE button, when there is one, at (cx, cy); then the bounds.
    void ShowMe(int x, int y, int w, int h, int cx, int cy);

    void paint(juce::Graphics& g) override;
    void resized() override {}

    std::unique_ptr<ZivBut> closeButton;
    bool fill;
    juce::uint32 colour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContainerClass)
};
