#pragma once

#include "link/MidiCntrState.h"
#include "link/MidiLine.h"
#include "link/MidiPortSystem.h"
#include "sim/SimulatorPort.h"

#include <memory>

// The simulator's port pair, its memory as the factory leaves it, with both
// directions of the MIDI link at the pace of a DIN line (3125 bytes a
// second) while it lives: the system's requests on its output line, the
// instrument's answers on its own.
struct PacedSimulator
{
    PacedSimulator()
    {
        MidiPortSystem::addVirtualDevice(port);
        sim.seedFactoryBanks();
        sim.setAnswerPace(MidiLine::dinBytesPerSecond);
        MidiLine::setBytesPerSecond(MidiLine::dinBytesPerSecond);
    }
    ~PacedSimulator()
    {
        MidiLine::setBytesPerSecond(lineRate);
        MidiPortSystem::removeVirtualDevice(port.get());
    }
    PacedSimulator(const PacedSimulator&) = delete;
    PacedSimulator& operator=(const PacedSimulator&) = delete;

    // The central state's ports on the simulator's pair.
    static void Connect(MidiCntrState& state)
    {
        state.midiOut = std::make_unique<MIDI_OUT_Control>();
        state.Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        state.Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
    }

    const double lineRate = MidiLine::bytesPerSecond();
    const std::shared_ptr<SimulatorPort> port = std::make_shared<SimulatorPort>();
    InstrumentSimulator& sim = port->simulator;
};
