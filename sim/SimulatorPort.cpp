/*
 * Passes system bytes straight to the simulator and sends each block it calls back with as one
 * juce::MidiMessage.
 */
#include "sim/SimulatorPort.h"

// The callback captures this, so the port must not move while the simulator can call it.
SimulatorPort::SimulatorPort()
    : VirtualMidiDevice(portName, true, true),
      simulator([this](const juce::MemoryBlock& m)
                { sendToSystem(juce::MidiMessage(m.getData(), static_cast<int>(m.getSize()))); })
{
}

void SimulatorPort::receiveFromSystem(const juce::uint8* data, int size)
{
    simulator.receive(data, static_cast<size_t>(size));
}
