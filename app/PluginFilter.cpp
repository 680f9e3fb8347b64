#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"
#include "sim/SharedSimulator.h"

#include <memory>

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
} // namespace

// The plug-in wrappers' entry: a new processor for each instance the host
// makes.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    static SimulatorRegistration registration;
    auto* processor = new PlugQSAudioProcessor();
    processor->FindInstrument();
    return processor;
}
