/*
 * Defines the switch row as a control table plus a visibility rule, both handed to ZoneRow through
 * kindOfRow. The rule and the destination constant address controls by their position in the
 * table, so the order of its entries is part of the logic. After ZoneRow is built, the constructor
 * adjusts the Destination control.
 */
#include "setupedit/Multi_Switch.h"

namespace
{
constexpr int switchTop = 12, switchBottom = 42, switchMiddle = 28;
constexpr int switchLeft = 40, switchValueLeft = 64;
// Destination (x 266) and Velocity (x 251) can share space since no known Mode shows both. The
// eight keys start at 0 here, while the trigger key row lets them go down to -1.
constexpr ZoneRow::Spec switchSpecs[] = {
    {7, "Mode", -1, 1, ZoneRow::modeCode, 17, 136, switchTop, 80, switchLeft},
    {6, "Type", 0, 1, 378, 6, 136, switchBottom, 80, switchLeft},
    {0, "Destination", -1, 181, 337, 0, 266, switchMiddle, 130, ZoneRow::captionAbove},
    {2, "ON Value", -1, 127, 783, 2, 516, switchTop, 50, switchValueLeft},
    {3, "OFF Value", -1, 127, 783, 3, 516, switchBottom, 50, switchValueLeft},
    {4, "Entry State", -1, 1, 379, 4, 666, switchTop, 50, switchValueLeft},
    {5, "Exit State", -1, 1, 379, 5, 666, switchBottom, 50, switchValueLeft},
    {18, "Velocity", 0, 127, 384, 20, 251, switchMiddle, 50, ZoneRow::captionAbove},
    {10, "Key 1", 0, 127, 363, 21, 318, switchMiddle, 44, ZoneRow::captionAbove},
    {11, "Key 2", 0, 127, 363, 22, 370, switchMiddle, 44, ZoneRow::captionAbove},
    {12, "Key 3", 0, 127, 363, 23, 422, switchMiddle, 44, ZoneRow::captionAbove},
    {13, "Key 4", 0, 127, 363, 24, 474, switchMiddle, 44, ZoneRow::captionAbove},
    {14, "Key 5", 0, 127, 363, 25, 526, switchMiddle, 44, ZoneRow::captionAbove},
    {15, "Key 6", 0, 127, 363, 26, 578, switchMiddle, 44, ZoneRow::captionAbove},
    {16, "Key 7", 0, 127, 363, 27, 630, switchMiddle, 44, ZoneRow::captionAbove},
    {17, "Key 8", 0, 127, 363, 28, 682, switchMiddle, 44, ZoneRow::captionAbove},
};

// Controls 2 to 6 carry a value, 7 to 15 velocity and keys.
bool switchShown(int mode, int control, bool& known)
{
    // In Mode 1, control 6 (Exit State) gives false and control 7 (Velocity) true; in Mode 0 it is
    // the reverse.
    known = mode >= -1 && mode <= 1;
    if (control < 2) return true;
    return control <= 6 ? mode == 0 : mode == 1;
}
} // namespace

const ZoneRow::Kind Multi_Switch::kindOfRow{group, block, 100, switchSpecs, &switchShown};

Multi_Switch::Multi_Switch(MidiCntrState& s, const juce::String& caption, int number)
    : ZoneRow(s, kindOfRow, caption, number)
{
    // The index 2 is Destination's place in switchSpecs; if that entry moves, the constant must
    // follow or the flag lands on another control.
    controls[destination]->useMultiExceptions = true;
}
