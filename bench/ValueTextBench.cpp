/*
 * Times one full sweep of the parameter text functions: numbered codes, FX formats and word lists
 * over the whole value range, then captions by code. The FX pairs are found by probing before the
 * timed loop, so the sweep skips pairs that gave no text. The summed text lengths go to
 * DoNotOptimize to keep the results in use.
 */
#include <benchmark/benchmark.h>

#include "model/ModSourceNames.h"
#include "model/ParDes.h"

#include <utility>
#include <vector>

namespace
{
// Every raw value a parameter can carry: signed and unsigned bytes.
constexpr int lowest = -128;
constexpr int highest = 255;

// The (format, unit) pairs the FX dispatcher gives a form, plus one unit each
// for the formats that show plain numbers.
std::vector<std::pair<int, int>> fxFormatsAndUnits()
{
    std::vector<std::pair<int, int>> pairs;
    for (int format = 0; format <= 126; ++format)
    {
        // A format that gives a text even for unit -1 is taken as independent of the unit and
        // entered once with unit 0, not up to 36 times.
        if (ParDes::Let_FX_nValxLAB(format, -1, 1).isNotEmpty())
        {
            pairs.emplace_back(format, 0);
            continue;
        }
        for (int unit = 0; unit <= 35; ++unit)
            for (int v = 0; v <= 2; ++v)
                if (ParDes::Let_FX_nValxLAB(format, unit, v).isNotEmpty() ||
                    ParDes::Let_FX_nValxLAB(format, unit, -v).isNotEmpty())
                {
                    pairs.emplace_back(format, unit);
                    // Leaves only the value loop: one text among the values -2 to 2 is enough, the
                    // pair is entered once and the next unit is tried.
                    break;
                }
    }
    return pairs;
}

void BM_FormatEveryValueOfEveryCode(benchmark::State& state)
{
    const auto fx = fxFormatsAndUnits();
    using WordList = juce::String (*)(int);
    const WordList lists[] = {ParDes::SEP_ModDest,   ParDes::PEPModControl, ParDes::SEP_Status,
                              ParDes::MSF_Destin,    ParDes::SEP_BankMode,  ParDes::SEP_NoteMap,
                              ParDes::SEP_VelCurve,  ParDes::SEP_RSyncZone, ParDes::SEP_RSyncType,
                              ParDes::SEP_RSrcTrack, ParDes::SEP_Rtempo,    ParDes::SEP_InpCh,
                              ParDes::SEP_FXChnRT,   ParDes::SEP_ArpLatch,  ParDes::SEP_ArpOrder,
                              ParDes::SEP_ArpLimit,  ParDes::SEP_ArpVel,    ParDes::SEP_DurationPattern};
    long long texts = 0;
    for (auto _ : state)
    {
        size_t chars = 0;
        // Reset in each iteration, so the counter reports the texts of one sweep and not of the
        // whole run.
        texts = 0;
        auto count = [&](const juce::String& s)
        {
            chars += static_cast<size_t>(s.length());
            ++texts;
        };
        // The range holds 384 values, so the 400 codes from 100 to 499 alone make 153,600 texts.
        for (int v = lowest; v <= highest; ++v)
        {
            for (int code = 100; code <= 499; ++code) count(ParDes::GetParamDes(code, v));
            for (int code = 500; code <= 599; ++code) count(ParDes::Let_Arp_Label(code, v));
            for (int code = 777; code <= 784; ++code) count(ParDes::GetParamDes(code, v));
            for (const auto& [format, unit] : fx) count(ParDes::Let_FX_nValxLAB(format, unit, v));
            for (auto list : lists) count(list(v));
        }
        // Captions depend on the code alone and stay outside the value loop: 801 codes in five
        // functions make 4,005 texts.
        for (int code = 0; code <= 800; ++code)
        {
            count(ParDes::Captions_MIX(code));
            count(ParDes::Captions_EQC(code));
            count(ParDes::Captions_SYS(code));
            count(ParDes::Captions_KON(code));
            count(modSourceLongName(code));
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["texts"] = static_cast<double>(texts);
    state.counters["fx pairs"] = static_cast<double>(fx.size());
}
} // namespace

BENCHMARK(BM_FormatEveryValueOfEveryCode)->Unit(benchmark::kMillisecond);
