#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"
#include "sim/SharedSimulator.h"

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

// Made by the first instance and ended by the loader alone: no static
// destructor of the library's ends it.
std::mutex registrationLock;
SimulatorRegistration* registration = nullptr;

// The simulator's thread, still starting when the host unloads the library,
// reads what the library's static objects made since (the factory's banks
// among them): it ends before any of them does, so the unload never waits
// on a thread that runs into freed memory. The loader runs this before the
// library's static destructors when the host unloads the library, and last
// at the process's exit.
#if defined(__GNUC__)
__attribute__((destructor)) void EndRegistration()
{
    const std::lock_guard<std::mutex> hold(registrationLock);
    delete registration;
    registration = nullptr;
}
#endif
} // namespace

// The plug-in wrappers' entry: a new processor for each instance the host
// makes.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    {
        const std::lock_guard<std::mutex> hold(registrationLock);
        if (registration == nullptr) registration = new SimulatorRegistration();
    }
    return new PlugQSAudioProcessor();
}
