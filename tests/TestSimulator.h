#pragma once

#include "sim/SimulatorPort.h"

namespace cqstest
{
// The simulator's port pair that the test main registers with the port
// system, as the application's start does, and the simulator behind it.
SimulatorPort& simulatorPort();
InstrumentSimulator& simulator();
// The simulator, by the short name the tests call it.
inline InstrumentSimulator& sim()
{
    return simulator();
}
// Its port pair, for tests that take it out of the port lists for a while.
std::shared_ptr<SimulatorPort> simulatorPair();
} // namespace cqstest
