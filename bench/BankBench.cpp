/*
 * Times the work on bank images and on packed data: indexing a program bank, rebuilding a cut one,
 * packing and unpacking a megabyte. The inputs come from generators with fixed seeds, so each run
 * works on the same bytes, and they are made before the timed loops. Rates count the plain data,
 * not the packed form.
 */
#include <benchmark/benchmark.h>

#include "AppendText.h"
#include "model/BankImageReader.h"
#include "model/DataMBHolderClass.h"
#include "protocol/SysExPacking.h"

#include <random>

namespace
{
// A full program bank of 2304 slots, about 2 MB: items of varying size with
// random bytes, every tenth slot empty.
juce::MemoryBlock programBank()
{
    std::mt19937 rng(1);
    juce::MemoryBlock bank;
    appendText(bank, "Prog*Bank>");
    for (int n = 1; n <= 2304; ++n)
    {
        // Four digits in the opening and the closing marker alike: slot 7 is written 0007.
        const juce::String number = juce::String(n).paddedLeft('0', 4);
        appendText(bank, "Prog*Dat*>" + number + "Prog_Dat*>");
        // Slots 10, 20 and so on to 2300 keep their markers with nothing between them.
        if (n % 10 != 0)
        {
            // Between 620 and 1219 bytes.
            const size_t size = 20 + 600 + rng() % 600;
            juce::MemoryBlock item(size);
            for (size_t i = 0; i < size; ++i) item[i] = static_cast<char>(rng());
            bank.append(item.getData(), size);
        }
        appendText(bank, "<Prog_Dat*<Prog*Dat*" + number);
    }
    appendText(bank, "<Prog*Bank");
    return bank;
}

// The argument is the last slot asked for. The image holds 2304 slots in both cases, and the rate
// counts all its bytes even when 2048 is asked.
void BM_IndexProgramBank(benchmark::State& state)
{
    const juce::MemoryBlock image = programBank();
    const int last = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        // A new holder each round, so that no index is left over from the round before; making and
        // destroying it is part of the time.
        DataMBHolderClass holder;
        holder.Set_Data(138, image, 1, last, true);
        benchmark::DoNotOptimize(holder.offsets.getRawDataPointer());
    }
    state.counters["bytes"] = static_cast<double>(image.getSize());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.getSize()));
}
BENCHMARK(BM_IndexProgramBank)->Arg(2048)->Arg(2304)->Unit(benchmark::kMillisecond);

// A bank file cut in half made whole again at the start: the file's items
// where it frames them, the factory's for the rest.
void BM_RebuildCutProgramBank(benchmark::State& state)
{
    const juce::MemoryBlock factory = programBank();
    // The cut goes by bytes, not by slots: the bank's opening marker stays, its closing one is
    // lost.
    const juce::MemoryBlock file(factory.getData(), factory.getSize() / 2);
    // Both images are read once out here, so the loop times Rebuild alone.
    const auto factoryItems = BankImageReader::Read(138, factory);
    const auto fileItems = BankImageReader::Read(138, file);
    for (auto _ : state)
    {
        juce::MemoryBlock image = BankImageReader::Rebuild(138, file, fileItems, factory, factoryItems, 2304);
        benchmark::DoNotOptimize(image.getData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(factory.getSize()));
}
BENCHMARK(BM_RebuildCutProgramBank)->Unit(benchmark::kMillisecond);

juce::MemoryBlock megabyte()
{
    std::mt19937 rng(2);
    juce::MemoryBlock data(1 << 20);
    for (size_t i = 0; i < data.getSize(); ++i) data[i] = static_cast<char>(rng());
    return data;
}

// The form of DATA_PACK that returns its result; BM_PackDumps times the one that fills a block
// given to it.
void BM_PackObjectSender(benchmark::State& state)
{
    const juce::MemoryBlock data = megabyte();
    for (auto _ : state)
    {
        juce::MemoryBlock wire = zivclass::DATA_PACK(data, true);
        benchmark::DoNotOptimize(wire.getData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.getSize()));
}
BENCHMARK(BM_PackObjectSender)->Unit(benchmark::kMicrosecond);

void BM_PackDumps(benchmark::State& state)
{
    const juce::MemoryBlock data = megabyte();
    for (auto _ : state)
    {
        // Starts empty each round, so that growing the block is timed too.
        juce::MemoryBlock wire;
        zivclass::DATA_PACK(data, wire, true);
        benchmark::DoNotOptimize(wire.getData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.getSize()));
}
BENCHMARK(BM_PackDumps)->Unit(benchmark::kMicrosecond);

void BM_Unpack(benchmark::State& state)
{
    const juce::MemoryBlock data = megabyte();
    const juce::MemoryBlock wire = zivclass::DATA_PACK(data, true);
    for (auto _ : state)
    {
        juce::MemoryBlock unpacked = zivclass::DATA_UN_PACK(wire);
        benchmark::DoNotOptimize(unpacked.getData());
    }
    // Counts the bytes before packing, which makes the rate comparable with those of the packing
    // benchmarks.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.getSize()));
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMicrosecond);
} // namespace
