#include "DisplaySetUp.h"
#include "TestSimulator.h"
#include "link/MidiPortSystem.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
std::shared_ptr<SimulatorPort>& registeredPort()
{
    static std::shared_ptr<SimulatorPort> port;
    return port;
}
} // namespace

SimulatorPort& cqstest::simulatorPort()
{
    return *registeredPort();
}

InstrumentSimulator& cqstest::simulator()
{
    return registeredPort()->simulator;
}

std::shared_ptr<SimulatorPort> cqstest::simulatorPair()
{
    return registeredPort();
}

// Every test process sets up the display and brings up JUCE's message manager
// once, so windows, components, change broadcasters and timers behave as they
// do in the application, and finds the simulator's port pair among the ports,
// as the application does.
int main(int argc, char** argv)
{
    cqstest::PrepareDisplay();
    testing::InitGoogleTest(&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    registeredPort() = std::make_shared<SimulatorPort>();
    MidiPortSystem::addVirtualDevice(registeredPort());
    const int result = RUN_ALL_TESTS();
    MidiPortSystem::removeVirtualDevice(registeredPort().get());
    registeredPort().reset();
    return result;
}
