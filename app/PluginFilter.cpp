#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"
#include "sim/SharedSimulator.h"

#include <memory>
#include <mutex>

namespace
{
// The simulator's port pair, among the ports of the process while a plug-in
// instance lives, as the stand-alone application has it: a machine without
// the instrument still finds one, the user's one simulator, shared with the
// stand-alone and every other plug-in on the folder.
struct SimulatorRegistration
{
    SimulatorRegistration() { MidiPortSystem::addVirtualDevice(simulator); }
    ~SimulatorRegistration() { MidiPortSystem::removeVirtualDevice(simulator.get()); }
    std::shared_ptr<SharedSimulator> simulator =
        std::make_shared<SharedSimulator>(AppFiles::SimulatorMemory(), AppFiles::SimulatorSocket());
};

// The instances share one registration, and the last one the host deletes
// ends it, on the host's thread. Kept past them, it would end in the
// library's unload at the process's exit, where joining the simulator's
// thread waits for ever on the loader's lock the exit holds.
std::shared_ptr<SimulatorRegistration> SharedRegistration()
{
    static std::mutex lock;
    static std::weak_ptr<SimulatorRegistration> current;
    const std::lock_guard<std::mutex> hold(lock);
    auto registration = current.lock();
    if (registration == nullptr)
    {
        registration = std::make_shared<SimulatorRegistration>();
        current = registration;
    }
    return registration;
}

// Registered before the processor opens its ports, let go after it closed them.
struct RegistrationHeld
{
    std::shared_ptr<SimulatorRegistration> registration = SharedRegistration();
};

struct PluginInstance : private RegistrationHeld, public PlugQSAudioProcessor
{
};
} // namespace

// The plug-in wrappers' entry: a new processor for each instance the host
// makes.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new PluginInstance();
    processor->FindInstrument();
    return processor;
}
