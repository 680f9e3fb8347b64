#include "app/PlugQSAudioProcessor.h"
#include "link/MidiPortSystem.h"
#include "sim/SimulatorPort.h"

#include <memory>

namespace
{
// The simulator's port pair, among the ports of the process from the first
// plug-in instance on, as the stand-alone application has it: a machine
// without the instrument still finds one, filled as a new instrument is.
struct SimulatorRegistration
{
    SimulatorRegistration()
    {
        simulator->simulator.seedFactoryBanks();
        MidiPortSystem::addVirtualDevice(simulator);
    }
    ~SimulatorRegistration() { MidiPortSystem::removeVirtualDevice(simulator.get()); }
    std::shared_ptr<SimulatorPort> simulator = std::make_shared<SimulatorPort>();
};
} // namespace

// The plug-in wrappers' entry: a new processor for each instance the host
// makes.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    static SimulatorRegistration registration;
    return new PlugQSAudioProcessor();
}
