/*
 * Times the painting of the arpeggiator editor into an off-screen image, with and without step
 * lanes. Both benchmarks go through paintEditor, which builds the state, the editor and the block
 * ahead of the timed loop, so that only painting counts.
 */
#include "BenchUserFolder.h"
#include "link/MidiCntrState.h"
#include "progedit/Edit_Arp.h"

#include <benchmark/benchmark.h>

namespace
{
// An arpeggiator block as the instrument sends it: four leading bytes, then
// the image with the mode and, for a step sequencer, 32 steps in each lane.
juce::MemoryBlock arpBlock(bool stepSequencer)
{
    constexpr int steps = 32;
    // 208 zeroed bytes in either mode; s skips the first four, so the offsets below count from the
    // image.
    juce::MemoryBlock b(4 + 76 + 4 * steps, true);
    auto* s = static_cast<juce::uint8*>(b.getData()) + 4;
    const std::pair<int, int> fields[] = {{4, 36},  {5, 96}, {6, 1},  {7, 2},    {8, 3},   {13, 16}, {15, 80},
                                          {16, 47}, {17, 2}, {18, 5}, {19, 100}, {22, 24}, {23, 2}};
    for (auto [at, v] : fields) s[at] = static_cast<juce::uint8>(v);
    if (!stepSequencer) return b;
    s[41] = 1;
    // The lanes start at 52, 90, 128 and 170, each with its step count in the byte before; the
    // last ends at 201, inside the image's 204 bytes.
    const int lanes[] = {52, 58 + steps, 64 + 2 * steps, 74 + 3 * steps};
    for (int k = 0; k < 4; ++k)
    {
        s[lanes[k] - 1] = steps;
        // The fourth lane cycles through the single bits 1, 2, 4, 8, 16; the others hold values
        // below 90.
        for (int j = 0; j < steps; ++j)
            s[lanes[k] + j] = static_cast<juce::uint8>(k == 3 ? 1 << (j % 5) : 7 * j % 90);
    }
    return b;
}

// The editor over a program editor's main area, loaded, painted whole.
void paintEditor(benchmark::State& bench, bool stepSequencer)
{
    // Declared first, so that the folder outlives the state and the editor.
    const BenchUserFolder folder("cqs_arp_bench");
    MidiCntrState state;
    state.arpSource = 1;
    state.arpIndex = 0;
    Edit_Arp editor(state);
    editor.SetPosition(1.0f, 0, 0, 992, 704);
    auto block = arpBlock(stepSequencer);
    editor.arpCont->Arrange_Arp(block);
    juce::Image image(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    for (auto _ : bench)
    {
        juce::Graphics g(image);
        editor.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(image.getPixelAt(editor.getWidth() / 2, editor.getHeight() / 2));
    }
}

void BM_ArpEditorPaintClassic(benchmark::State& bench)
{
    paintEditor(bench, false);
}
BENCHMARK(BM_ArpEditorPaintClassic)->Unit(benchmark::kMillisecond);

void BM_ArpEditorPaintStepSequencer(benchmark::State& bench)
{
    paintEditor(bench, true);
}
BENCHMARK(BM_ArpEditorPaintStepSequencer)->Unit(benchmark::kMillisecond);
} // namespace
