#include "BenchUserFolder.h"
#include "PaintWhole.h"
#include "progedit/i_DrumPads.h"

#include <benchmark/benchmark.h>

namespace
{
// The kit view at its full size with its twelve pads, two of them lit.
void BM_DrumPadsPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_drumpads_bench");
    MidiCntrState state;
    i_DrumPads view(state);
    for (int p : {0, 8}) view.pads[p]->NoteON(10);
    PaintWhole(bench, view);
    for (int p : {0, 8}) view.pads[p]->NoteOFF();
}
BENCHMARK(BM_DrumPadsPaintWhole)->Unit(benchmark::kMillisecond);

// The settings strip showing a DYNAMIC pad, every field and caption drawn.
void BM_DrumPadConfigPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_drumpads_bench");
    MidiCntrState state;
    i_DrumPads view(state);
    i_DK_Config strip;
    view.set_PAD_velStatic(0, 5, 1);
    view.setConfig(true, &strip);
    view.DisplayConfig(0, 5);
    PaintWhole(bench, strip);
}
BENCHMARK(BM_DrumPadConfigPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
