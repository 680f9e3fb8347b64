#include "BenchUserFolder.h"
#include "PaintWhole.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/ParamRows.h"
#include "progedit/ProgramZB5Edit.h"
#include "selectors/VinfoPclass.h"

#include <benchmark/benchmark.h>

namespace
{
// The first organ program of the factory bank, chosen on channel 1.
void ChooseOrgan(MidiCntrState& state)
{
    for (int n = 1; n <= 2048; ++n)
        if (state.qn8.programBank->exists(n) && state.qn8.programBank->ZB5on(n, 0))
        {
            state.APPLY_CHANGE(ParamRows::ChannelRow(0, ParamRows::program), n, false);
            return;
        }
}

// The organ program editor shown in the main area of a 1024 x 768 window on
// a factory organ program, painted whole: FX strip, drawbars, buttons and
// display. The central state's files go to a scratch folder.
void BM_OrganEditPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_organ_bench");
    PlugQSAudioProcessor processor;
    ChooseOrgan(processor.cntrState);
    ProgramZB5Edit editor(processor.cntrState, processor);
    editor.RestoreMe(0, {0, 0, 992, 704});
    PaintWhole(bench, editor);
}
BENCHMARK(BM_OrganEditPaintWhole)->Unit(benchmark::kMillisecond);

// The Virtual Parameter Table panel in the main area over that program's
// table, painted whole: rack, titles, fifteen rows of six texts, strip and
// CLOSE.
void BM_VptPanelPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_vpt_bench");
    MidiCntrState state;
    ChooseOrgan(state);
    VinfoPclass panel(state);
    panel.ShowMe(0, 0, 0, 992, 704);
    PaintWhole(bench, panel);
}
BENCHMARK(BM_VptPanelPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
