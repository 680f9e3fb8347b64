/*
 * Times two steps on the same sixteen-zone setup built from fixtures: the offset calculation
 * alone, on data set once beforehand, and the setting of the whole data in each iteration. Both
 * end by reading something of the last zone, index 15.
 */
#include <benchmark/benchmark.h>

#include "model/ObjMultiClass.h"
#include "tests/model/SetupFixtures.h"

namespace
{
// Sixteen zones shaped like the instrument's own: 25 controls, 30 switches.
juce::MemoryBlock sixteenZoneSetup()
{
    std::vector<juce::MemoryBlock> zones;
    for (int i = 0; i < 16; ++i)
    {
        fixtures::ZoneSpec spec;
        spec.controlModes = std::vector<int>(25, 0);
        // Odd zones get 255 in every switch, even ones 0; zones 0, 4, 8 and 12 also have the step
        // sequencer.
        spec.switchModes = std::vector<int>(30, i % 2 ? 255 : 0);
        spec.stepSequencer = i % 4 == 0;
        spec.entries = 11;
        zones.push_back(fixtures::buildZone(spec, true).bytes);
    }
    return fixtures::buildSetup(true, zones);
}
} // namespace

static void BM_SetupZoneWalk(benchmark::State& state)
{
    ObjMultiClass multi;
    multi.Set_Data(sixteenZoneSetup());
    for (auto _ : state)
    {
        multi.Calculate_Offsets();
        benchmark::DoNotOptimize(multi.positions[15].length);
    }
}
BENCHMARK(BM_SetupZoneWalk);

static void BM_SetupLoadWhole(benchmark::State& state)
{
    ObjMultiClass multi;
    const auto setup = sixteenZoneSetup();
    for (auto _ : state)
    {
        multi.Set_Data(setup);
        benchmark::DoNotOptimize(multi.Zone(15).programPos);
    }
}
BENCHMARK(BM_SetupLoadWhole);
