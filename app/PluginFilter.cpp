#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"
#include "sim/SharedSimulator.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace
{
// The simulator's port pair, among the ports of the process from the first
// plug-in instance on, as the stand-alone application has it: a machine
// without the instrument still finds one, the user's one simulator, shared
// with the stand-alone and every other plug-in on the folder.
struct SimulatorRegistration
{
    SimulatorRegistration() { MidiPortSystem::addVirtualDevice(simulator); }
    ~SimulatorRegistration() { MidiPortSystem::removeVirtualDevice(simulator.get()); }
    std::shared_ptr<SharedSimulator> simulator =
        std::make_shared<SharedSimulator>(AppFiles::SimulatorMemory(), AppFiles::SimulatorSocket());
};

// Made with the first instance; no static destructor of the library's ends
// it, as the simulator's thread, still starting, reads what the library's
// static objects made since (the factory's banks among them): it ends before
// they do, so that neither the host's unload nor the process's exit waits on
// a thread that runs into freed memory.
std::mutex registrationLock;
SimulatorRegistration* registration = nullptr;

void EndRegistration()
{
    const std::lock_guard<std::mutex> hold(registrationLock);
    delete registration;
    registration = nullptr;
}

// A host's unload: the loader runs this before the library's static
// destructors.
#if defined(__GNUC__)
__attribute__((destructor)) void EndRegistrationAtUnload()
{
    EndRegistration();
}
#endif
} // namespace

// The plug-in wrappers' entry: a new processor for each instance the host
// makes.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    bool made = false;
    {
        const std::lock_guard<std::mutex> hold(registrationLock);
        if (registration == nullptr)
        {
            registration = new SimulatorRegistration();
            made = true;
        }
    }
    auto* processor = new PlugQSAudioProcessor();
    // The process's exit ends the static objects made before this, the first
    // processor's among them, after it.
    if (made) std::atexit(EndRegistration);
    return processor;
}
