#include <benchmark/benchmark.h>

#include "BenchUserFolder.h"
#include "model/QN8Class.h"

namespace
{
// The banks the start-up sequence fills, in its order.
constexpr int startUpTypes[] = {138, 155, 156, 133, 103, 163, 164, 168};

void BM_BuildModelAndLoadFactoryBanks(benchmark::State& state)
{
    // An empty folder in place of the user's, so every bank comes from the
    // factory data.
    const BenchUserFolder folder("cqs_model_bench");
    for (auto _ : state)
    {
        QN8Class model;
        for (int type : startUpTypes) model.Preload_Factory_Objects(type);
        benchmark::DoNotOptimize(model.programBank->store.bankBytes.getData());
    }
}
BENCHMARK(BM_BuildModelAndLoadFactoryBanks)->Unit(benchmark::kMillisecond);

// Numbered program names, the text of a program assignment; then the name
// alone, as value lists show them.
void BM_ObjectNameTexts(benchmark::State& state)
{
    // An empty folder in place of the user's, so every bank comes from the
    // factory data.
    const BenchUserFolder folder("cqs_model_bench");
    QN8Class model;
    model.Preload_Factory_Objects(138);
    const int code = static_cast<int>(state.range(0));
    int id = 1;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(model.GetParDes(code, id));
        id = id % 2048 + 1;
    }
}
BENCHMARK(BM_ObjectNameTexts)->Arg(2100)->Arg(2101);
} // namespace
