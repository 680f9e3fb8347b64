#include "sim/InstrumentSimulator.h"

#include "model/ParameterEdits.h"

// The program parameters the instrument keeps in the channel's edit buffer,
// where the model's rules put them.
void InstrumentSimulator::applyProgramEdit(const QarEdit& e)
{
    ParameterEdits::ApplyToProgram(memory.programEdit[static_cast<size_t>(e.channel)], e.Address(), e.value,
                                   [this](int preset) { return presetSection(preset); });
}

void InstrumentSimulator::playController(int channel, int controller, int value)
{
    if (ParameterEdits::PlayController(memory.programEdit[static_cast<size_t>(channel)], controller, value))
        markChanged();
}
