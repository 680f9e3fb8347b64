#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A decorative band of the keyboard panel: kind 1 the top band with the
// bevel that frames the octave strip, kind 2 the shadowed side band. Its
// entries place the parts drawn over the band; the second entry's x and y
// are where the bevel goes.
class i_Image : public juce::Component, public juce::ChangeBroadcaster, public i_ImageArt
{
public:
    static constexpr int topBand = 1;
    static constexpr int sideBand = 2;

    explicit i_Image(int kind);

    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Appends one entry.
    void Initialize(juce::uint32 colour, bool flag, int x, int y, int a, int b);

    struct Entry
    {
        juce::uint32 colour;
        bool flag;
        int x, y, a, b;
    };

    const int kind;
    std::vector<Entry> entries;
    juce::Image band, bevel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_Image)
};
