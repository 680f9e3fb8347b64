#pragma once

#include "TestSimulator.h"
#include "app/MainComp.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"

#include <memory>

namespace cqstest
{
// The application as its start builds it: the simulator's port pair filled
// from the folder's memory, the processor on its ports, the screen manager
// under its start splash, which goes by itself after splashMs.
struct AppRun
{
    explicit AppRun(int splashMs = MainComp::splashMs)
    {
        port = std::make_shared<SimulatorPort>();
        MidiPortSystem::addVirtualDevice(port, 0);
        port->simulator.keepMemoryIn(AppFiles::SimulatorMemory());
        processor = std::make_unique<PlugQSAudioProcessor>();
        auto& state = processor->cntrState;
        state.Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        state.Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        main = std::make_unique<MainComp>(processor.get(), std::make_unique<AboutPanel>(splashMs));
        main->show_SCAN(false);
    }
    ~AppRun()
    {
        main.reset();
        processor.reset();
        MidiPortSystem::removeVirtualDevice(port.get());
    }

    InstrumentSimulator& sim() { return port->simulator; }
    MidiCntrState& state() { return processor->cntrState; }
    juce::MemoryBlock stored(int type, int id)
    {
        return sim().withMemory(
            [&](SimMemory& m)
            {
                const auto it = m.objects.find({type, id});
                return it != m.objects.end() ? it->second : juce::MemoryBlock();
            });
    }

    std::shared_ptr<SimulatorPort> port;
    std::unique_ptr<PlugQSAudioProcessor> processor;
    std::unique_ptr<MainComp> main;
};

} // namespace cqstest
