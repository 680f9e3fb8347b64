#include "BenchUserFolder.h"
#include "keyboard/KeyBrd.h"
#include "keyboard/kontrols.h"

#include <benchmark/benchmark.h>

namespace
{
// The keyboard panel painted whole at its full size: bands, strip, wheels,
// the 24 keys and the labels. The central state's files go to a scratch
// folder.
void BM_KeyboardPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_keyboard_bench");
    {
        MidiCntrState state;
        KeyBrd keyboard(state);
        juce::Image image(juce::Image::ARGB, keyboard.getWidth(), keyboard.getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            keyboard.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 300));
        }
    }
}
BENCHMARK(BM_KeyboardPaintWhole)->Unit(benchmark::kMillisecond);

// The controllers panel in the main area of a 1024 x 768 window, every
// channel refreshed from the table, painted whole.
void BM_ControllersPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_controllers_bench");
    {
        PlugQSAudioProcessor processor;
        kontrols panel(&processor);
        panel.SetPosition(0, 0, 992, 684);
        panel.ShowMe();
        panel.Get_GUI();
        juce::Image image(juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            panel.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 300));
        }
    }
}
BENCHMARK(BM_ControllersPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
