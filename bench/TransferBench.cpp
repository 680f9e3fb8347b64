#include <benchmark/benchmark.h>

#include "PumpMessages.h"
#include "base/AppFiles.h"
#include "dialogs/ProgBar.h"
#include "link/MidiCntrState.h"
#include "link/MidiLine.h"
#include "link/MidiPortSystem.h"
#include "protocol/FIFO_Class.h"
#include "protocol/SysExPacking.h"
#include "sim/SimulatorPort.h"

namespace
{
// Bytes on the wire for one object read: open, info, and per chunk of at
// most 2048 bytes a dump request and the packed load.
double wireBytes(int objectSize)
{
    double bytes = 13 + 37;
    for (int offset = 0; offset < objectSize; offset += 2048)
    {
        const int chunk = std::min(2048, objectSize - offset);
        bytes += 19 + 18 +
                 static_cast<double>(
                     zivclass::DATA_PACK(juce::MemoryBlock(static_cast<size_t>(chunk)), false).getSize()) +
                 3;
    }
    return bytes;
}

// Receives the whole factory program range from the simulator through its
// port pair into an emptied local bank.
void BM_BulkReceiveOfFactoryProgramsThroughSimulator(benchmark::State& bench)
{
    const auto root =
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("cqs_bench_transfer_" +
                          juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
    root.createDirectory();
    AppFiles::SetUserDataRootForTests(root);
    {
        auto port = std::make_shared<SimulatorPort>();
        MidiPortSystem::addVirtualDevice(port);
        auto& sim = port->simulator;
        MidiCntrState state;
        state.qn8.Preload_Factory_Objects(138);
        auto& programs = state.qn8.programBank->store;

        int firstId = 0, lastId = 0, objects = 0;
        double wire = 0;
        sim.withMemory(
            [&](SimMemory& m)
            {
                for (int id = 1; id <= 2048; ++id)
                {
                    if (!programs.ItemExists(id)) continue;
                    auto image = programs.GetItem(id);
                    for (size_t i = 0; i < 20; ++i)
                        if (static_cast<juce::uint8>(image[i]) < 0x14) image[i] = ' ';
                    m.objects[{138, id}] = image;
                    firstId = firstId == 0 ? id : firstId;
                    lastId = id;
                    ++objects;
                    wire += wireBytes(static_cast<int>(image.getSize()) - 20);
                }
            });

        // The system's own time is measured: the requests go out unpaced, and
        // the time a DIN line takes is reckoned below.
        const double lineRate = MidiLine::bytesPerSecond();
        MidiLine::setBytesPerSecond(0.0);
        state.midiOut = std::make_unique<MIDI_OUT_Control>();
        state.midiOut->Activate_Port(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        state.Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);

        double elapsedMs = 0;
        for (auto _ : bench)
        {
            const double start = juce::Time::getMillisecondCounterHiRes();
            for (int id = firstId; id <= lastId; ++id) programs.RemoveItem(id);
            ProgBar bar(state, 1024, 704);
            bar.ShowMe(138, ProgBar::receive, 1, 0);
            bar.fromField.setText(juce::String(firstId));
            bar.toField.setText(juce::String(lastId));
            bar.Start_Receive();
            PumpMessagesUntil([&] { return !state.qn8.fifo->running; });
            elapsedMs += juce::Time::getMillisecondCounterHiRes() - start;
        }
        state.Deactivate_MIDI_IN(0);
        state.midiOut->Deactivate_Port(0);
        MidiLine::setBytesPerSecond(lineRate);

        // The measured time includes the simulator's answers and the port
        // hops, so the system's own share is at most this.
        const double wireMs = wire / objects / MidiLine::dinBytesPerSecond * 1000.0;
        const double ownMs = elapsedMs / static_cast<double>(bench.iterations()) / objects;
        bench.counters["objects"] = objects;
        bench.counters["wire_ms_per_object"] = wireMs;
        bench.counters["own_ms_per_object"] = ownMs;
        bench.counters["own_to_wire"] = ownMs / wireMs;
        MidiPortSystem::removeVirtualDevice(port.get());
    }
    AppFiles::SetUserDataRootForTests({});
    root.deleteRecursively();
}
BENCHMARK(BM_BulkReceiveOfFactoryProgramsThroughSimulator)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
} // namespace
