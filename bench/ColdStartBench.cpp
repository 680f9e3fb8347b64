#include "FirstFrame.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

namespace
{
// The time from starting a program to its first painted frame, in a fresh
// home folder each time: the application against a bare JUCE window of the
// same JUCE and build options (bench/bare). Needs an X display with a black
// root: xvfb-run -a -s "-screen 0 1280x1024x24 -br" build/bench/cqs_bench.
constexpr const char* application = "../VelmoranCadraQS";
constexpr const char* bareWindow = "cqs_bare_window";

// A program of the benchmark's build, started in a fresh home folder each time.
class ColdStarts
{
    std::string path() const { return program.getFullPathName().toStdString(); }

    template <typename Run> auto inFreshHome(Run run)
    {
        const auto home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                              .getNonexistentChildFile("cqs_cold_start", "", false);
        home.createDirectory();
        const auto result = run(home.getFullPathName().toStdString());
        home.deleteRecursively();
        return result;
    }

public:
    ColdStarts(benchmark::State& state, const char* relativePath)
        : program(juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                      .getParentDirectory()
                      .getChildFile(relativePath))
    {
        if (!probe.HasDisplay())
            state.SkipWithError("no X display");
        else if (!program.existsAsFile())
            state.SkipWithError("the program is not built");
        else
            ready = true;
    }

    bool ready = false;

    // Milliseconds to the first painted frame; negative when none came.
    double FirstFrame()
    {
        return inFreshHome([&](const std::string& home) { return probe.Measure(path(), home, 20000.0); });
    }

    // Resident kB a second after the start is over: for the application once
    // its splash gave way to the main screen.
    long Resident(bool untilPictureChanges)
    {
        return inFreshHome(
            [&](const std::string& home)
            { return probe.ResidentAfterStart(path(), home, 20000.0, untilPictureChanges, 1000.0); });
    }

private:
    FirstFrameProbe probe;
    const juce::File program;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void coldStart(benchmark::State& state, const char* relativePath)
{
    ColdStarts starts(state, relativePath);
    if (!starts.ready) return;
    for (auto _ : state)
    {
        const double ms = starts.FirstFrame();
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
    coldStart(state, application);
}
BENCHMARK(BM_ColdStartApplication)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_ColdStartBareWindow(benchmark::State& state)
{
    coldStart(state, bareWindow);
}
BENCHMARK(BM_ColdStartBareWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Both programs in turn, an application start then a bare window's, so that
// whatever else loads the machine meanwhile weighs on both alike. The time of
// an iteration is the application's; the counters are the medians of both
// and their ratio, the application's over the bare window's.
void BM_ColdStartSideBySide(benchmark::State& state)
{
    ColdStarts app(state, application), bare(state, bareWindow);
    if (!app.ready || !bare.ready) return;
    std::vector<double> appMs, bareMs;
    for (auto _ : state)
    {
        appMs.push_back(app.FirstFrame());
        bareMs.push_back(bare.FirstFrame());
        if (appMs.back() < 0.0 || bareMs.back() < 0.0)
        {
            state.SkipWithError("no painted frame");
            return;
        }
        state.SetIterationTime(appMs.back() / 1000.0);
    }
    const double appMedian = median(appMs), bareMedian = median(bareMs);
    state.counters["app_ms"] = appMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["ratio"] = appMedian / bareMedian;
}
BENCHMARK(BM_ColdStartSideBySide)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Resident memory once the start is over, the application's beside the bare
// window's, as counters in MB (medians); the time of an iteration is the
// whole measured run.
void BM_ColdStartResidentMemory(benchmark::State& state)
{
    ColdStarts app(state, application), bare(state, bareWindow);
    if (!app.ready || !bare.ready) return;
    std::vector<double> appMB, bareMB;
    for (auto _ : state)
    {
        appMB.push_back(static_cast<double>(app.Resident(true)) / 1024.0);
        bareMB.push_back(static_cast<double>(bare.Resident(false)) / 1024.0);
        if (appMB.back() < 0.0 || bareMB.back() < 0.0)
        {
            state.SkipWithError("the start did not end");
            return;
        }
    }
    state.counters["app_MB"] = median(appMB);
    state.counters["bare_MB"] = median(bareMB);
}
BENCHMARK(BM_ColdStartResidentMemory)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
