/*
 * Times the painting of one setup editor page into an off-screen image, once for each page id
 * registered at the end. The editor is built and its page found before the timed loop, so the loop
 * measures painting alone.
 */
#include "BenchUserFolder.h"
#include "link/MidiCntrState.h"
#include "setupedit/SetupEdit.h"

#include <benchmark/benchmark.h>

namespace
{
// A page of the setup editor on factory setup 1, zone 1 shown, painted whole
// at its full 840 x 500: the ZONE page and each controller-row page.
void BM_ZonePagePaintWhole(benchmark::State& bench)
{
    // Declared first so that it outlives the state and the editor, which the inner block destroys
    // before it.
    const BenchUserFolder folder("cqs_zonepage_bench");
    {
        MidiCntrState state;
        SetupEdit editor(state);
        editor.ShowMe(0, 0, 0, 992, 704);
        editor.SetZoneControls(0, static_cast<int>(bench.range(0)));
        juce::Component* page = nullptr;
        for (auto* c : editor.getChildren())
            if (dynamic_cast<SetupPage*>(c) != nullptr) page = c;
        if (page == nullptr) return bench.SkipWithError("no page");
        juce::Image image(juce::Image::ARGB, page->getWidth(), page->getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            page->paintEntireComponent(g, false);
            // Reading a pixel back keeps the compiler from dropping the painting as unused work.
            benchmark::DoNotOptimize(image.getPixelAt(400, 250));
        }
    }
}
BENCHMARK(BM_ZonePagePaintWhole)
    ->ArgName("page")
    ->Arg(SetupPageId::zone)
    ->Arg(SetupPageId::wheel)
    ->Arg(SetupPageId::pressure)
    ->Arg(SetupPageId::ccPedal)
    ->Arg(SetupPageId::slider)
    ->Arg(SetupPageId::switches)
    ->Arg(SetupPageId::pedalSwitch)
    ->Arg(SetupPageId::keys)
    ->Unit(benchmark::kMillisecond);
} // namespace
