#pragma once

#include "link/VirtualMidiDevice.h"
#include "sim/InstrumentSimulator.h"

// The instrument simulator's port pair: what the system sends goes into the
// simulator; its answers come out of the pair's input. The program's start
// registers one with the port system (MidiPortSystem::addVirtualDevice), so
// that a machine without the instrument still finds one.
class SimulatorPort : public VirtualMidiDevice
{
public:
    static constexpr const char* portName = "Cadra QS Simulator";

    SimulatorPort();

    void receiveFromSystem(const juce::uint8* data, int size) override;

    InstrumentSimulator simulator;
};
