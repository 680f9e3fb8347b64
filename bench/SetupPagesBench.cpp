#include "BenchUserFolder.h"
#include "link/MidiCntrState.h"
#include "setupedit/SetupEdit.h"

#include <benchmark/benchmark.h>

namespace
{
// One page of the setup editor on factory setup 1, built by the editor for
// zone 1 and painted whole at its full size: the COMMON (1), riff (5),
// MULTI FX (6), drum-pad (9) and MIX (15) pages. The riff is switched on,
// so all its controls and bars are painted.
void BM_SetupPagePaintWhole(benchmark::State& bench)
{
    const BenchUserFolder folder("cqs_setuppages_bench");
    {
        MidiCntrState state;
        SetupEdit editor(state);
        editor.ShowMe(0, 0, 0, 992, 704);
        const int page = static_cast<int>(bench.range(0));
        editor.SetZoneControls(0, page);
        if (editor.riffPage != nullptr)
        {
            editor.riffPage->control(Setp_Riff::active).ValueChanged(1);
            editor.riffPage->RiffOnOff();
        }
        juce::Component* shown = nullptr;
        for (auto* c : editor.getChildren())
            if (c->getBounds() == juce::Rectangle<int>(SetupEdit::pageX, SetupEdit::pageY,
                                                       SetupEdit::pageWidth, SetupEdit::pageHeight))
                shown = c;
        if (shown == nullptr)
        {
            bench.SkipWithError("no page");
            return;
        }
        juce::Image image(juce::Image::ARGB, shown->getWidth(), shown->getHeight(), true);
        for (auto _ : bench)
        {
            juce::Graphics g(image);
            shown->paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(400, 250));
        }
    }
}
BENCHMARK(BM_SetupPagePaintWhole)->Arg(1)->Arg(5)->Arg(6)->Arg(9)->Arg(15)->Unit(benchmark::kMillisecond);
} // namespace
