#include "BenchUserFolder.h"
#include "mixer/ChMixerComp.h"

#include <benchmark/benchmark.h>

namespace
{
// The mixer shown in the main area of a 1024 x 768 window with every strip
// refreshed from the table, painted whole, strips, controls and meters. The
// processor's files go to a scratch folder.
void BM_MixerPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_mixer_bench");
    {
        PlugQSAudioProcessor processor;
        ChMixerComp mixer(processor);
        mixer.SetPosition(0, 0, 992, 684);
        mixer.ShowMe();
        mixer.Get_GUI();
        for (int c = 0; c < Mixer_Channel::count; ++c) mixer.channels[c]->meter.setValue(8 * c);
        juce::Image image(juce::Image::ARGB, mixer.getWidth(), mixer.getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            mixer.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 400));
        }
    }
}
BENCHMARK(BM_MixerPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
