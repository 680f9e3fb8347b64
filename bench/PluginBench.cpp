#include "BenchUserFolder.h"
#include "PumpMessages.h"
#include "StartUps.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/OwnSysEx.h"
#include "link/MidiPortSystem.h"
#include "model/QN8Class.h"
#include "sim/SimulatorPort.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// A host makes an instance for every scan and every track: the processor with
// the whole start-up of the central state and the opening of its MIDI ports.
void construction(benchmark::State& state, bool fromFiles)
{
    TimeStartUps<PlugQSAudioProcessor>(state, fromFiles, "cqs_plugin_bench");
}

void BM_ProcessorConstructionFactoryBanks(benchmark::State& state)
{
    construction(state, false);
}
BENCHMARK(BM_ProcessorConstructionFactoryBanks)->Unit(benchmark::kMillisecond);

void BM_ProcessorConstructionFromBankFiles(benchmark::State& state)
{
    construction(state, true);
}
BENCHMARK(BM_ProcessorConstructionFromBankFiles)->Unit(benchmark::kMillisecond);

// The host opens the editor of a new instance: the editor with the screen
// manager, its splash and its port scan, and the first paint of the whole.
void BM_EditorOpen(benchmark::State& state)
{
    const BenchUserFolder folder("cqs_editor_bench");
    juce::Image frame(juce::Image::RGB, 1028, 720, false);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = std::make_unique<PlugQSAudioProcessor>();
        state.ResumeTiming();

        auto* editor = processor->createEditorIfNeeded();
        {
            juce::Graphics g(frame);
            editor->paintEntireComponent(g, false);
        }

        state.PauseTiming();
        processor->editorBeingDeleted(editor);
        delete editor;
        processor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

// The longest processBlock call while another thread holds the central lock
// for long work: it writes every bank file and sends a 32-layer program dump
// to the instrument (the simulator), as the MIDI input thread and the message
// thread do. The audio thread runs blocks of 64 samples at 48 kHz with host
// MIDI in each; the message thread takes the hand-over meanwhile. The time of
// an iteration is its longest block; "worst" is the longest of all.
void BM_ProcessBlockWorstCaseUnderLongLocks(benchmark::State& state)
{
    const BenchUserFolder folder("cqs_process_bench");
    auto simulator = std::make_shared<SimulatorPort>();
    MidiPortSystem::addVirtualDevice(simulator);
    auto processor = std::make_unique<PlugQSAudioProcessor>();
    auto& central = processor->cntrState;
    central.Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
    processor->setRateAndBufferSizeDetails(48000.0, 64);
    processor->prepareToPlay(48000.0, 64);

    // 32 layers of 318 bytes as one program dump.
    juce::MemoryBlock layers(32 * 318, true);
    juce::MemoryBlock dump;
    QN8Class::Dump_Print(0, OwnSysEx::BUFR_PROGRAM, 0, 0, 0, layers, OwnSysEx::lastPart, dump);

    std::atomic<bool> running{true};
    std::atomic<double> longestMs{0.0};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 64);
            int n = 0;
            while (running)
            {
                juce::MidiBuffer midi;
                midi.addEvent(juce::MidiMessage::noteOn(1 + n % 16, 60, static_cast<juce::uint8>(100)), 0);
                midi.addEvent(juce::MidiMessage::controllerEvent(1 + n % 16, 7, n % 128), 32);
                ++n;
                const auto start = Clock::now();
                processor->processBlock(buffer, midi);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (ms > longestMs) longestMs = ms;
                std::this_thread::sleep_for(std::chrono::microseconds(1333));
            }
        });

    double worst = 0.0;
    for (auto _ : state)
    {
        longestMs = 0.0;
        std::atomic<bool> done{false};
        std::thread holder(
            [&]
            {
                const juce::ScopedLock sl(central.stateLock);
                central.SaveAllData();
                central.SEND_velm_SYSEX(dump);
                done = true;
            });
        PumpMessagesUntil([&] { return done.load(); });
        holder.join();
        worst = std::max(worst, longestMs.load());
        state.SetIterationTime(longestMs / 1000.0);
    }
    running = false;
    audio.join();
    state.counters["worst_ms"] = worst;

    processor.reset();
    MidiPortSystem::removeVirtualDevice(simulator.get());
}
BENCHMARK(BM_ProcessBlockWorstCaseUnderLongLocks)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
} // namespace
