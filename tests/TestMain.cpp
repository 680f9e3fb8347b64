#include "TestSimulator.h"
#include "link/MidiPortSystem.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
std::shared_ptr<SimulatorPort>& simulatorPort()
{
    static std::shared_ptr<SimulatorPort> port;
    return port;
}
} // namespace

InstrumentSimulator& cqstest::simulator()
{
    return simulatorPort()->simulator;
}

std::shared_ptr<SimulatorPort> cqstest::simulatorPair()
{
    return simulatorPort();
}

// Every test process brings up JUCE's message manager once, so components,
// change broadcasters and timers behave as they do in the application, and
// finds the simulator's port pair among the ports, as the application does.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    simulatorPort() = std::make_shared<SimulatorPort>();
    MidiPortSystem::addVirtualDevice(simulatorPort());
    const int result = RUN_ALL_TESTS();
    MidiPortSystem::removeVirtualDevice(simulatorPort().get());
    simulatorPort().reset();
    return result;
}
