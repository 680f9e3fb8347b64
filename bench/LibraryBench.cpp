#include "BenchUserFolder.h"
#include "PaintWhole.h"
#include "library/LibClass.h"
#include "library/LibraryFile.h"
#include "selectors/FavoriteCont.h"

#include <benchmark/benchmark.h>

namespace
{
// The library panel at the main window's size with a full page of items, one
// selected and its preview shown, painted whole.
void BM_LibraryPanelPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_library_bench");
    PlugQSAudioProcessor processor;
    LibClass panel(&processor, AppFiles::ObjectLib());
    panel.setBounds(0, 0, 1024, 768);
    for (int i = 0; i < 30; ++i) panel.Action_AddCurrent("Arrangement " + juce::String(i + 1));
    auto& list = *panel.fileList;
    list.Value_Changed(2, true);
    list.dispatchPendingMessages();
    PaintWhole(bench, panel);
}
BENCHMARK(BM_LibraryPanelPaintWhole)->Unit(benchmark::kMillisecond);

// A library of the given number of arrangement-sized items made into its
// file's image and read back, as DONE writes it and the next start reads it.
void BM_LibraryImage(benchmark::State& bench)
{
    const std::vector<juce::MemoryBlock> items(static_cast<size_t>(bench.range(0)),
                                               juce::MemoryBlock(4096, true));
    for (auto _ : bench)
    {
        const auto image = LibraryFile::CollectData(items);
        const auto back = LibraryFile::Parse(image);
        benchmark::DoNotOptimize(back->data());
    }
}
BENCHMARK(BM_LibraryImage)->Arg(30)->Arg(3000)->Unit(benchmark::kMillisecond);

// The program browser's favourites with every shown favourite set, painted
// whole over the browser's area.
void BM_FavoritesPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_favorites_bench");
    MidiCntrState state;
    FavoriteCont panel(state, FavoriteCont::programMode);
    for (int n = 0; n < FavoriteCont::shownCount; ++n)
        panel.SetOneFavorite(n, n % 5 == 4 ? FavoriteCont::multiMode : FavoriteCont::programMode, 1 + 41 * n);
    panel.ShowMe(0, 0, 992, 642);
    PaintWhole(bench, panel);
}
BENCHMARK(BM_FavoritesPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
