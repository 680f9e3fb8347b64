#pragma once

#include "BenchUserFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

// Times the making of one T per iteration, in a fresh user folder standing
// for the user's: with fromFiles false the bank data files are removed before
// each, so the banks come from the factory data; otherwise from the files the
// last shut-down wrote. Taking the object down is not timed.
template <typename T> void TimeStartUps(benchmark::State& state, bool fromFiles, const char* folderPrefix)
{
    const BenchUserFolder folder(folderPrefix);
    std::make_unique<T>().reset();
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!fromFiles)
            for (const auto& f :
                 AppFiles::AppDirectory().findChildFiles(juce::File::findFiles, false, "CQS_*"))
                f.deleteFile();
        state.ResumeTiming();

        auto made = std::make_unique<T>();
        benchmark::DoNotOptimize(made.get());

        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
}
