#pragma once

#include "setupedit/ZoneRow.h"

// The row of a switch (the arpeggiator and variation switches, the panel
// switches, the pedal switch contacts): Mode and Type always, the value
// fields in Mode 0, velocity and eight keys in Mode 1. Its Destination is
// written twice (the instrument keeps a pair for most switches).
class Multi_Switch final : public ZoneRow
{
public:
    static constexpr int group = 39;
    static constexpr int block = 3;
    static constexpr int destination = 2;

    Multi_Switch(MidiCntrState& state, const juce::String& caption, int controllerNumber);

    void Set_SwMode(int mode) { SetMode(mode); }

    static const Kind kindOfRow;
};
