#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The still part of a page (rack panel, frames, titles) is rendered once per
// size into `cache` and only drawn afterwards; Clear makes the next paint
// render it again.
struct PageBackdrop
{
    template <typename Render> void Draw(juce::Graphics& g, const juce::Component& page, Render&& render)
    {
        if (cache.getBounds() != page.getLocalBounds())
        {
            cache = juce::Image(juce::Image::RGB, juce::jmax(1, page.getWidth()),
                                juce::jmax(1, page.getHeight()), false);
            juce::Graphics bg(cache);
            render(bg);
        }
        g.drawImageAt(cache, 0, 0);
    }
    void Clear() { cache = {}; }

    juce::Image cache;
};
