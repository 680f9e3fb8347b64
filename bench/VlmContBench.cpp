/*
 * Times a value change together with the full repaint it leads to, for one control drawn into an
 * image of its own size. Each registered set of arguments gives a look, a width and a height, and
 * the control is set up once per run before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "BenchUserFolder.h"
#include "controls/VlmCont.h"
#include "link/MidiCntrState.h"
#include "widgets/KitLookAndFeel.h"

#include <memory>

namespace
{
// One paint of an instrument-parameter control in each look, at the full
// size its screens give it, caption shown, over a cached background; the
// target is under 4 ms.
void BM_VlmContPaint(benchmark::State& state)
{
    const BenchUserFolder folder;
    KitLookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    {
        MidiCntrState central;
        const int type = static_cast<int>(state.range(0));
        const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
        VlmCont control(central);
        control.InitParams(55, "Out Gain", -96, 24, 784);
        control.InitBounds(10, 10, w, h, type);
        if (type == VlmObjLabel) control.SetTheme(1);
        control.noCaption = false;
        // Ten pixels larger on each side, matching the control's position at 10, 10: a 60 by 40
        // control gets an 80 by 60 background.
        juce::Image parent(juce::Image::RGB, w + 20, h + 20, true);
        control.SetBackground(parent);
        juce::Image target(juce::Image::RGB, w, h, true);
        int v = -96;
        for (auto _ : state)
        {
            // Steps the value before each paint, so no two paints in a row show the same one: -95
            // first, up to 24, then back to -96.
            control.ValueChanged(v = v < 24 ? v + 1 : -96);
            juce::Graphics g(target);
            control.paintEntireComponent(g, false);
        }
    }
    // JUCE does not own the look, so it is unset before it goes out of scope, and after the inner
    // block has destroyed the control.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
BENCHMARK(BM_VlmContPaint)
    ->ArgNames({"type", "w", "h"})
    ->Args({VlmValueBox, 60, 40})
    ->Args({VlmLedRow, 140, 20})
    ->Args({VlmKnob, 60, 80})
    ->Args({VlmSliderV, 60, 190})
    ->Args({VlmLabelBox, 200, 40})
    ->Args({VlmSliderH, 200, 40})
    ->Args({VlmTouchBox, 40, 36})
    ->Args({VlmMainSec, 34, 11})
    ->Args({VlmPrePost, 34, 11})
    ->Args({VlmValueText, 150, 20})
    ->Args({VlmObjLabel, 180, 40})
    ->Args({VlmValueBoxAlt, 60, 40})
    ->Args({VlmLedColumn, 70, 34})
    ->Unit(benchmark::kMicrosecond);
} // namespace
