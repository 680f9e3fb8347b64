#pragma once

#include "setupedit/ZoneRow.h"

// The row of a continuous controller (a wheel, pressure, the CC pedal, a
// slider): Mode -1 shows only the Mode control, Mode 0 all seven.
class Multi_Slider final : public ZoneRow
{
public:
    static constexpr int group = 37;
    static constexpr int block = 2;

    Multi_Slider(MidiCntrState& state, const juce::String& caption, int controllerNumber);

    void Set_SlidMode(int mode) { SetMode(mode); }

    static const Kind kindOfRow;
};
