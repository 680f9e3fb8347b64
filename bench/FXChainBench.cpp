/*
 * Times two reads of a synthetic FX chain bank: listing the chains of one box type, and fetching
 * the INFO block of chain after chain. Random but repeatable chains are assembled byte by byte,
 * wrapped in numbered text markers and joined into one image, which both benchmarks load through
 * Set_Data before the timed call. The record layout must stay in step with what the model parses,
 * since the image is all it gets.
 */
#include <benchmark/benchmark.h>

#include "AppendText.h"
#include "model/ObjFXChainClass.h"

#include <random>

namespace
{
// High byte first: 0x0102 goes out as 01 02.
void append16(juce::MemoryBlock& b, int v)
{
    const juce::uint8 bytes[2] = {static_cast<juce::uint8>(v >> 8), static_cast<juce::uint8>(v)};
    b.append(bytes, 2);
}

// One chain: base at 30, 1 to 4 boxes of random algorithms with up to 40
// parameters, and an INFO block of five entries.
juce::MemoryBlock chain(std::mt19937& rng)
{
    juce::MemoryBlock c(30, true);
    c.fillWith(' ');
    c[20] = 0, c[21] = 10;
    for (int i = 22; i < 28; ++i) c[i] = 1;
    c[28] = 0, c[29] = 0;
    const juce::uint8 base = 20;
    c.append(&base, 1);
    // The block holds 31 bytes here. Growing it to 379 fills the rest with zeros, so the box count
    // lands at offset 379 and the first box at 380.
    c.setSize(30 + 349, true);
    const int boxes = 1 + static_cast<int>(rng() % 4);
    const auto count = static_cast<juce::uint8>(boxes);
    c.append(&count, 1);
    for (int j = 0; j < boxes; ++j)
    {
        append16(c, static_cast<int>(rng() % 306));
        append16(c, 0);
        append16(c, 0);
        const int parameters = static_cast<int>(rng() % 40);
        // A box takes 8 bytes plus 2 for each parameter, so one with 3 parameters takes 14.
        append16(c, parameters);
        for (int p = 0; p < parameters; ++p) append16(c, p);
    }
    append16(c, 0x0102);
    append16(c, 5);
    for (int e = 0; e < 5; ++e)
    {
        append16(c, 0);
        append16(c, 12 + e);
        append16(c, 0xFFFF);
        append16(c, 10);
        appendText(c, "Control " + juce::String(e) + "!");
    }
    return c;
}

// The factory-sized FX chain bank: 6912 chains scanned for 8192 items.
juce::MemoryBlock chainBank()
{
    // The fixed seed gives the same bank on every run, which keeps timings comparable.
    std::mt19937 rng(7);
    juce::MemoryBlock bank;
    appendText(bank, "FX***Bank>");
    for (int n = 1; n <= 6912; ++n)
    {
        const juce::String number = juce::String(n).paddedLeft('0', 4);
        appendText(bank, "FX***Data>" + number + "FX*-*Data>");
        const auto item = chain(rng);
        bank.append(item.getData(), item.getSize());
        appendText(bank, "<FX*-*Data<FX***Data" + number);
    }
    appendText(bank, "<FX***Bank");
    return bank;
}

void BM_SortFXChainsByCategory(benchmark::State& state)
{
    const juce::MemoryBlock image = chainBank();
    for (auto _ : state)
    {
        // Loading stays outside the timing, and a fresh object each round keeps an earlier call's
        // results from shortening the next.
        state.PauseTiming();
        auto bank = std::make_unique<ObjFXChainClass>();
        bank->store.Set_Data(156, image, 1, 8192, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bank->Get_FXBoxType("Reverb").size());
    }
}
BENCHMARK(BM_SortFXChainsByCategory)->Unit(benchmark::kMillisecond);

void BM_ChainInfoOfEveryChain(benchmark::State& state)
{
    ObjFXChainClass bank;
    bank.store.Set_Data(156, chainBank(), 1, 8192, true);
    for (auto _ : state)
        for (int n = 1; n <= 6911; ++n) benchmark::DoNotOptimize(bank.GET_INFO(n, 0).getSize());
    // Must match the loop's upper bound, so that the rate counts single GET_INFO calls.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 6911);
}
BENCHMARK(BM_ChainInfoOfEveryChain)->Unit(benchmark::kMillisecond);
} // namespace
