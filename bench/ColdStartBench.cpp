#include "FirstFrame.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

namespace
{
// The time from starting a program to its first painted frame, in a fresh
// home folder each time: the application against a bare JUCE window of the
// same JUCE and build options (bench/bare). Needs an X display with a black
// root: xvfb-run -a -s "-screen 0 1280x1024x24 -br" build/bench/cqs_bench.
void coldStart(benchmark::State& state, const char* relativePath)
{
    FirstFrameProbe probe;
    if (!probe.HasDisplay())
    {
        state.SkipWithError("no X display");
        return;
    }
    const auto benchFolder =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getParentDirectory();
    const auto program = benchFolder.getChildFile(relativePath);
    if (!program.existsAsFile())
    {
        state.SkipWithError("the program is not built");
        return;
    }
    for (auto _ : state)
    {
        const auto home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                              .getNonexistentChildFile("cqs_cold_start", "", false);
        home.createDirectory();
        const double ms = probe.Measure(program.getFullPathName().toStdString(),
                                        home.getFullPathName().toStdString(), 20000.0);
        home.deleteRecursively();
        if (ms < 0.0)
        {
            state.SkipWithError("no painted frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_ColdStartApplication(benchmark::State& state)
{
    coldStart(state, "../VelmoranCadraQS");
}
BENCHMARK(BM_ColdStartApplication)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_ColdStartBareWindow(benchmark::State& state)
{
    coldStart(state, "cqs_bare_window");
}
BENCHMARK(BM_ColdStartBareWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
} // namespace
