#include "BenchUserFolder.h"
#include "selectors/iPrgSelClass.h"

#include <benchmark/benchmark.h>

namespace
{
// The program browser in the selector area of a 1024 x 768 window, every
// factory program listed and one chosen and shown on the display, painted
// whole: rack panel, buttons, list, display and knob. The state's files go to
// a scratch folder.
void BM_BrowserPaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_browser_bench");
    {
        MidiCntrState state;
        iPrgSelClass browser(state);
        browser.grid->SetParams(11, 0);
        browser.SortBank(4, 0);
        browser.grid->SelectItem(5, false);
        browser.ShowMe(0, 16, 126, 992, 642);
        browser.DisplayMe(0, 5);
        juce::Image image(juce::Image::ARGB, browser.getWidth(), browser.getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            browser.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(500, 400));
        }
    }
}
BENCHMARK(BM_BrowserPaintWhole)->Unit(benchmark::kMillisecond);
} // namespace
