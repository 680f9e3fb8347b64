#include <benchmark/benchmark.h>

#include "BenchUserFolder.h"
#include "PacedSimulator.h"
#include "PumpMessages.h"
#include "base/ObjType.h"
#include "dialogs/WriteSnd.h"

namespace
{
constexpr int heldSlot = 1030, emptySlot = 1040;

juce::MemoryBlock NamedProgram(const juce::MemoryBlock& program, const char* name)
{
    juce::MemoryBlock named(program);
    juce::MemoryBlock padded(20);
    padded.fillWith(' ');
    padded.copyFrom(name, 0, static_cast<int>(strlen(name)));
    named.copyFrom(padded.getData(), 0, 20);
    return named;
}

// The write dialog's asks at the pace of a DIN line both ways, on an
// instrument that stores programs at 1025 and 1026 which the bank does not
// know, and one at 1030: from the dialog's opening to the number it offers
// (three slots asked), from WRITE on 1030 to the question naming its
// program, and from WRITE on 1040, empty, to the store request taken by the
// instrument. Each round starts with nothing seen, as a new run.
void BM_WriteAsksTheInstrumentAtTheLinesPace(benchmark::State& bench)
{
    BenchUserFolder folder("cqs_bench_write");
    PacedSimulator paced;
    auto& sim = paced.sim;
    sim.withMemory(
        [](SimMemory& m)
        {
            const auto program = m.objects[{ObjType::program, 5}];
            m.objects[{ObjType::program, 1025}] = NamedProgram(program, "Stored 1");
            m.objects[{ObjType::program, 1026}] = NamedProgram(program, "Stored 2");
            m.objects[{ObjType::program, heldSlot}] = NamedProgram(program, "Far away");
        });

    double offerMs = 0, questionMs = 0, storeMs = 0;
    {
        MidiCntrState state;
        PacedSimulator::Connect(state);
        const auto now = [] { return juce::Time::getMillisecondCounterHiRes(); };
        for (auto _ : bench)
        {
            state.road.Change([&] { state.seenSlots.ForgetAll(); });
            WriteSnd dialog(state, WriteSnd::programMode, 1, 0);
            double start = now();
            dialog.ShowMe(16, 0, 992, 768, WriteSnd::storeAction);
            PumpMessagesUntil([&] { return !dialog.Asking(); });
            offerMs += now() - start;

            for (const int slot : {heldSlot, emptySlot})
            {
                dialog.grid->SelectItem(slot, true);
                PumpMessagesUntil([&] { return dialog.lcd.number == slot; });
                start = now();
                dialog.WriteObject();
                if (slot == heldSlot)
                {
                    PumpMessagesUntil([&] { return dialog.statusLabel.getText().endsWith("replace it"); });
                    questionMs += now() - start;
                    continue;
                }
                PumpMessagesUntil(
                    [&] {
                        return sim.withMemory(
                            [](SimMemory& m) {
                                return m.objects.count({ObjType::program, emptySlot}) > 0;
                            });
                    });
                storeMs += now() - start;
            }
            // The read-back over, the slot empty again for the next round.
            PumpMessagesUntil([&] { return dialog.storingId == 0; });
            sim.withMemory([](SimMemory& m) { m.objects.erase({ObjType::program, emptySlot}); });
        }
        state.Deactivate_MIDI_IN(0);
    }
    const double rounds = static_cast<double>(bench.iterations());
    bench.counters["offer_ms"] = offerMs / rounds;
    bench.counters["question_ms"] = questionMs / rounds;
    bench.counters["store_ms"] = storeMs / rounds;
    // The line alone: an open of 13 bytes out, an answer naming the object
    // of 37 bytes back.
    bench.counters["ask_wire_ms"] = (13 + 37) / MidiLine::dinBytesPerSecond * 1000.0;
}
BENCHMARK(BM_WriteAsksTheInstrumentAtTheLinesPace)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
} // namespace
