#pragma once

#include "setupedit/ZoneRow.h"

// The row of a trigger key: the switch row with "Do" and "Key" (the key
// that triggers) beside Mode and Type, shown in Modes 0 and 1.
class Multi_Key final : public ZoneRow
{
public:
    static constexpr int group = 111;
    static constexpr int block = 3;

    Multi_Key(MidiCntrState& state, const juce::String& caption, int controllerNumber);

    void Set_KeyMode(int mode) { SetMode(mode); }

    static const Kind kindOfRow;
};
