#include "BenchUserFolder.h"
#include "StartUps.h"
#include "link/MidiCntrState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The whole start-up of the central state: settings, table, every preloaded
// bank, setup 1 and program 1 with its virtual parameters on all channels.
void startUp(benchmark::State& state, bool fromFiles)
{
    TimeStartUps<MidiCntrState>(state, fromFiles, "cqs_state_bench");
}

void BM_StateStartUpFactoryBanks(benchmark::State& state)
{
    startUp(state, false);
}
BENCHMARK(BM_StateStartUpFactoryBanks)->Unit(benchmark::kMillisecond);

void BM_StateStartUpFromBankFiles(benchmark::State& state)
{
    startUp(state, true);
}
BENCHMARK(BM_StateStartUpFromBankFiles)->Unit(benchmark::kMillisecond);

// The shut-down: settings and every loaded bank written to their files.
void BM_StateShutDown(benchmark::State& state)
{
    const BenchUserFolder folder;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto s = std::make_unique<MidiCntrState>();
        state.ResumeTiming();
        s.reset();
    }
}
BENCHMARK(BM_StateShutDown)->Unit(benchmark::kMillisecond);
} // namespace
