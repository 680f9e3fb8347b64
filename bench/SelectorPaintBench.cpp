#include "BenchUserFolder.h"
#include "base/PanelId.h"
#include "progedit/FxEditClass.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ObjSelClass.h"

#include <benchmark/benchmark.h>

namespace
{
template <typename Panel> void PaintWhole(benchmark::State& bench, Panel& panel)
{
    juce::Image image(juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    for (auto _ : bench)
    {
        juce::Graphics g(image);
        panel.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(image.getPixelAt(500, 400));
    }
}

// The FX chain browser at full size below the top bar of a 1024 x 768
// window, the factory reverb chains listed and one chosen, painted whole.
void BM_FxChainBrowserPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_fxc_browser_bench");
    MidiCntrState state;
    FxcSelClass browser(state, true);
    browser.MakeBanks(SelType::aux1Chain);
    browser.grid->SetParams(SelType::aux1Chain, 0);
    browser.SortBank(SelectorPanel::listCategory, 1);
    browser.grid->SelectItem(browser.grid->ItemAt(3), false);
    browser.FxcShowMe(0, SelType::aux1Chain, 16, 64, 992, 684, browser.grid->ItemAt(3));
    PaintWhole(bench, browser);
}
BENCHMARK(BM_FxChainBrowserPaintWhole)->Unit(benchmark::kMillisecond);

// The key-map selector in the selector area, every key map listed.
void BM_ObjectSelectorPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_obj_selector_bench");
    MidiCntrState state;
    KmpSelClass selector(state);
    selector.MakeBanks();
    selector.grid->SetParams(SelType::keyMaps, 0);
    selector.SortBank(SelectorPanel::listAll, 0);
    selector.grid->SelectItem(4, false);
    selector.ShowMe(16, 126, 992, 642);
    PaintWhole(bench, selector);
}
BENCHMARK(BM_ObjectSelectorPaintWhole)->Unit(benchmark::kMillisecond);

// The FX chain edit shell at full size, naming an Aux 2 chain.
void BM_FxEditShellPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_fx_shell_bench");
    MidiCntrState state;
    FxEditClass shell(state);
    shell.FxEditShowMe(3, SelType::aux2Chain, 16, 64, 992, 684, 12);
    PaintWhole(bench, shell);
}
BENCHMARK(BM_FxEditShellPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
