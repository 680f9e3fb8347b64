/*
 * Times whole paints of the channel panel, for a layered program and for an organ one, and of the
 * program list that belongs to it. Each case builds its own state over a scratch folder, shows and
 * fills the panel at a fixed size, and leaves the painting to PaintWhole.
 */
#include "BenchUserFolder.h"
#include "PaintWhole.h"
#include "link/ParamChanger.h"
#include "selectors/PrgSelClass.h"

#include <benchmark/benchmark.h>

namespace
{
// Stands in for the receiver of parameter changes that the panel asks for, and drops every one.
class NoChanges : public ParamChanger
{
public:
    void PARAM_CHANGE(int, int, bool, bool, bool, bool) override {}
};

constexpr int channel = 0;

// The first existing program from 1 to 1024 whose ZB5on answer equals organ. With no match it
// gives 1, whatever that program is, so the panel still has one to show.
int FirstProgram(MidiCntrState& state, bool organ)
{
    for (int p = 1; p <= 1024; ++p)
        if (state.qn8.programBank->exists(p) && state.qn8.programBank->ZB5on(p, 0) == organ) return p;
    return 1;
}

// Sixteen virtual parameters, two of them push buttons, on the panel's channel.
void AssignControllers(MidiCntrState& state)
{
    for (int cc = 64; cc < 80; ++cc)
        state.vpHolder.add_vpPRG(channel, cc, 64, "VP " + juce::String(cc), state.autoParam.ValueColumn(),
                                 state.autoParam.NameColumn(), AutoParamTable::CcRow(channel, 0));
}

// The channel panel in the selector area of a 1024 x 768 window, painted
// whole with its controls.
void ChannelPanel(benchmark::State& bench, bool organ)
{
    // The folder, the state and the receiver are declared ahead of the panel, so they are
    // destroyed after it.
    const BenchUserFolder folder("cqs_channel_panel_bench");
    MidiCntrState state;
    NoChanges changes;
    AssignControllers(state);
    PrgSelClass panel(state, changes);
    panel.ShowMePrgSel(channel, 16, 126, 992, 642);
    panel.DisplayMePrgSel(channel, FirstProgram(state, organ));
    PaintWhole(bench, panel);
}

void BM_ChannelPanelLayeredPaintWhole(benchmark::State& bench)
{
    ChannelPanel(bench, false);
}
BENCHMARK(BM_ChannelPanelLayeredPaintWhole)->Unit(benchmark::kMillisecond);

void BM_ChannelPanelOrganPaintWhole(benchmark::State& bench)
{
    ChannelPanel(bench, true);
}
BENCHMARK(BM_ChannelPanelOrganPaintWhole)->Unit(benchmark::kMillisecond);

// The panel's program list over it, every program listed.
void BM_ChannelPanelProgramListPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_program_list_bench");
    MidiCntrState state;
    NoChanges changes;
    PrgSelClass panel(state, changes);
    panel.listShown = true;
    panel.ShowMePrgSel(channel, 16, 126, 992, 642);
    panel.DisplayMePrgSel(channel, 7);
    panel.listPanel->SortBank(SelectorPanel::listAll, 0);
    panel.listPanel->grid->SelectItem(7, false);
    // Paints the list alone, without the panel beneath it.
    PaintWhole(bench, *panel.listPanel);
}
BENCHMARK(BM_ChannelPanelProgramListPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
