#pragma once

#include "sim/SimulatorPort.h"

namespace cqstest
{
// The simulator behind the port pair the test main registers with the port
// system, as the application's start does.
InstrumentSimulator& simulator();
} // namespace cqstest
