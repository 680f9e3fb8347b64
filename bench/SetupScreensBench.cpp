#include "BenchUserFolder.h"
#include "link/MidiCntrState.h"
#include "selectors/StpSelClass.h"
#include "setupedit/SetupEdit.h"

#include <benchmark/benchmark.h>

namespace
{
// The setup editor shown in the main area of a 1024 x 768 window on factory
// setup 1, its ZONE page open, painted whole: buttons, display and page.
void BM_SetupEditPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_setupedit_bench");
    {
        MidiCntrState state;
        SetupEdit editor(state);
        editor.ShowMe(0, 0, 0, 992, 704);
        juce::Image image(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            editor.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 400));
        }
    }
}
BENCHMARK(BM_SetupEditPaintWhole)->Unit(benchmark::kMillisecond);

// The setup browser in the main area on factory setup 1, every setup listed
// and the zones of the setup shown, painted whole.
void BM_SetupBrowserPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_setupbrowser_bench");
    {
        MidiCntrState state;
        StpSelClass browser(state);
        browser.grid->SetParams(14, 0);
        browser.SortBank(4, 0);
        browser.grid->SelectItem(1, false);
        browser.StpShowMe(0, 0, 992, 704);
        browser.UpdateMe(1);
        juce::Image image(juce::Image::ARGB, browser.getWidth(), browser.getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            browser.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 400));
        }
    }
}
BENCHMARK(BM_SetupBrowserPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
