/*
 * Supplies ZoneRow with the control table and visibility rule of a continuous controller's row;
 * the rule works on positions in the table, so Mode has to stay its first entry.
 */
#include "setupedit/Multi_Slider.h"

namespace
{
constexpr int y = 32;
constexpr ZoneRow::Spec sliderSpecs[] = {
    {7, "Mode", -1, 0, ZoneRow::modeCode, 14, 106, y, 60, ZoneRow::captionAbove},
    {0, "Destination", -1, 181, 337, 0, 191, y, 130, ZoneRow::captionAbove},
    {2, "Scale", -300, 300, 782, 1, 346, y, 50, ZoneRow::captionAbove},
    {3, "Offset", -1, 127, 783, 2, 421, y, 50, ZoneRow::captionAbove},
    {6, "Curve", 1, 3, 377, 7, 496, y, 80, ZoneRow::captionAbove},
    {4, "Entry Position", -1, 127, 783, 5, 611, y, 50, ZoneRow::captionAbove},
    {5, "Exit Value", -1, 127, 783, 6, 696, y, 50, ZoneRow::captionAbove},
};

// Mode 0 returns true for each control, Mode -1 just for control 0; for another Mode known is
// false.
bool sliderShown(int mode, int control, bool& known)
{
    known = mode == -1 || mode == 0;
    return control == 0 || mode == 0;
}
} // namespace

const ZoneRow::Kind Multi_Slider::kindOfRow{group, block, 10, sliderSpecs, &sliderShown};

Multi_Slider::Multi_Slider(MidiCntrState& s, const juce::String& caption, int number)
    : ZoneRow(s, kindOfRow, caption, number)
{
}
