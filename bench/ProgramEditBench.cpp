#include "BenchUserFolder.h"
#include "FactoryPrograms.h"
#include "link/MidiCntrState.h"
#include "progedit/ProgramEdit.h"

#include <benchmark/benchmark.h>

namespace
{
// The layered program editor shown in the main area of a 1024 x 768 window
// on a program of the factory bank with the most layers (at least the seven
// that fill the list), painted whole: strips, controls, layer rows and
// buttons. The central state's files go to a scratch folder.
void BM_ProgramEditPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_progedit_bench");
    {
        MidiCntrState state;
        const auto [best, most] = MostLayeredProgram(state);
        state.EDIT_Program_Load(0, best);
        ProgramEdit editor(state);
        editor.RestoreMe(0, {0, 0, 992, 704});
        juce::Image image(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            editor.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 400));
        }
        bench.counters["layers"] = most;
    }
}
BENCHMARK(BM_ProgramEditPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
