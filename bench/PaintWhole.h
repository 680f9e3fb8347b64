#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Paints a component with its children into an image of its size, once per
// benchmark iteration.
inline void PaintWhole(benchmark::State& bench, juce::Component& c)
{
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    for (auto _ : bench)
    {
        juce::Graphics g(image);
        c.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(image.getPixelAt(image.getWidth() / 2, image.getHeight() / 2));
    }
}
