#include "BenchUserFolder.h"
#include "FactoryPrograms.h"
#include "base/PanelId.h"
#include "link/MidiCntrState.h"
#include "progedit/Prg_Copy.h"
#include "setupedit/Stp_Copy.h"

#include <benchmark/benchmark.h>

namespace
{
// The layer import dialog at its full size (992 x 768) over the factory
// program bank, a program with the most layers picked and one of its layers
// copied, painted whole each time: the dialog keeps a cached picture of
// itself, which each round throws away first. The central state's files go
// to a scratch folder.
void BM_LayerImportPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_import_bench");
    {
        MidiCntrState state;
        const auto [best, most] = MostLayeredProgram(state);
        Prg_Copy dialog(state, 0, 0, 0);
        dialog.grid->SetParams(SelType::programs, 0);
        dialog.SortBank(4, 0);
        dialog.ShowMe(16, 0, 992, 768);
        dialog.Select_PRG(best);
        dialog.layerList.selectedRow = 1;
        dialog.layerList.highlightOff = false;
        juce::Image image(juce::Image::ARGB, dialog.getWidth(), dialog.getHeight(), true);
        for (auto _ : bench)
        {
            dialog.repaint();
            juce::Graphics g(image);
            dialog.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 400));
        }
        bench.counters["layers"] = most;
    }
}
BENCHMARK(BM_LayerImportPaintWhole)->Unit(benchmark::kMillisecond);

// The zone import dialog at its full size over the factory setup bank, the
// setup with the most zones picked and its second zone selected, painted
// whole each time as above.
void BM_ZoneImportPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_import_bench");
    {
        MidiCntrState state;
        int best = 1, most = 0;
        ObjMultiClass setup;
        for (int n = 1; n <= 512; ++n)
        {
            state.qn8.setupBank->LoadFromRomToEdit(n, &setup);
            if (const int zones = setup.read_ZONE_COUNT(); zones > most && zones <= ObjMultiClass::zoneSlots)
            {
                best = n;
                most = zones;
            }
        }
        Stp_Copy dialog(state, 0, 0);
        dialog.grid->SetParams(SelType::setups, 0);
        dialog.SortBank(4, 0);
        dialog.ShowMe(16, 0, 992, 768);
        dialog.Select_STP(best);
        dialog.overview.selectedRow = 1;
        juce::Image image(juce::Image::ARGB, dialog.getWidth(), dialog.getHeight(), true);
        for (auto _ : bench)
        {
            dialog.repaint();
            juce::Graphics g(image);
            dialog.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 400));
        }
        bench.counters["zones"] = most;
    }
}
BENCHMARK(BM_ZoneImportPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
