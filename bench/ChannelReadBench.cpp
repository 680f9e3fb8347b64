#include <benchmark/benchmark.h>

#include "BenchUserFolder.h"
#include "PacedSimulator.h"
#include "PumpMessages.h"
#include "base/ObjType.h"
#include "link/MidiCntrState.h"
#include "link/MidiLine.h"
#include "model/ImageSplice.h"
#include "protocol/SysExPacking.h"

namespace
{
// The bytes the instrument's answers for one program carry on the line: per
// part the head of twelve bytes, the name for the Common, the packed data
// and F7; the arpeggiator's four lead bytes.
double answerBytesOf(const juce::MemoryBlock& program)
{
    namespace PB = ProgramBlocks;
    const auto t = ImageSplice::tailOf(program);
    const auto size = static_cast<long long>(program.getSize());
    const long long lengths[] = {PB::commonSize, PB::zb5Size, t.infoLen, t.vptLen, size - t.arpPos + 4};
    double bytes = ImageSplice::nameLength;
    const auto part = [&](long long length)
    {
        bytes +=
            13 + static_cast<double>(
                     zivclass::DATA_PACK(juce::MemoryBlock(static_cast<size_t>(length)), false).getSize());
    };
    for (const auto length : lengths) part(length);
    for (int k = 0; k < ImageSplice::layerCount(program); ++k) part(PB::layerSize);
    return bytes;
}

// The start's read of the sixteen channels' program edit buffers, from the
// instrument's first answer until the last channel is whole, with both
// directions of the MIDI link at the pace of a DIN line (3125 bytes a
// second): the system's requests on its output line, the instrument's
// answers on its own. Argument 0: a new instrument, program 1 (seventeen
// layers) on every channel; 1: the factory programs 1 to 16, one a channel.
void BM_StartReadsSixteenChannelsAtTheLinesPace(benchmark::State& bench)
{
    BenchUserFolder folder("cqs_bench_channels");
    PacedSimulator paced;
    auto& sim = paced.sim;
    if (bench.range(0) == 1)
        sim.withMemory(
            [](SimMemory& m)
            {
                for (int c = 0; c < SimMemory::numChannels; ++c)
                {
                    m.channelProgram[static_cast<size_t>(c)] = c + 1;
                    m.programEdit[static_cast<size_t>(c)] = m.objects[{ObjType::program, c + 1}];
                }
            });
    double answerBytes = 0;
    sim.withMemory(
        [&](SimMemory& m)
        {
            for (const auto& program : m.programEdit) answerBytes += answerBytesOf(program);
        });

    double elapsedMs = 0, shownMs = 0;
    for (auto _ : bench)
    {
        MidiCntrState state;
        PacedSimulator::Connect(state);
        const double start = juce::Time::getMillisecondCounterHiRes();
        double shownAt = -1;
        state.getPOLL();
        PumpMessagesUntil(
            [&]
            {
                const juce::ScopedLock sl(state.stateLock);
                if (shownAt < 0 && state.deviceAnswered &&
                    !state.qn8.editBuffers[state.midiChannel - 1]->Refilling())
                    shownAt = juce::Time::getMillisecondCounterHiRes() - start;
                return state.deviceAnswered && !state.ReadingChannels();
            });
        shownMs += shownAt;
        elapsedMs += juce::Time::getMillisecondCounterHiRes() - start;
        state.Deactivate_MIDI_IN(0);
    }
    bench.counters["read_s"] = elapsedMs / static_cast<double>(bench.iterations()) / 1000.0;
    // The channel the window shows, read first.
    bench.counters["shown_channel_s"] = shownMs / static_cast<double>(bench.iterations()) / 1000.0;
    // What the line alone takes for the programs' answers, the floor of the
    // read.
    bench.counters["answer_bytes"] = answerBytes;
    bench.counters["answers_wire_s"] = answerBytes / MidiLine::dinBytesPerSecond;
}
BENCHMARK(BM_StartReadsSixteenChannelsAtTheLinesPace)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
} // namespace
