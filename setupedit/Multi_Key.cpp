/*
 * Describes the trigger key row as data and leaves the work to ZoneRow. The constructor passes on
 * kindOfRow, which joins the control table with keyShown, the test of which controls belong to a
 * Mode. The two are tied by position: keyShown is given a control's index in keySpecs, not the id
 * in its first field.
 */
#include "setupedit/Multi_Key.h"

namespace
{
constexpr int top = 11, bottom = 42, middle = 26, keys = 32;
constexpr int left = 40, doLeft = 30, valueLeft = 64;
// Inserting or moving an entry shifts the indexes that keyShown tests. Destination (x 336) and
// Velocity (x 321) may overlap because one belongs to Mode 0 and the other to Mode 1.
constexpr ZoneRow::Spec keySpecs[] = {
    {7, "Mode", -1, 1, ZoneRow::modeCode, 17, 106, top, 80, left},
    {6, "Type", 0, 1, 378, 6, 106, bottom, 80, left},
    {9, "Do", 0, 1, 383, 18, 236, top, 70, doLeft},
    {8, "Key", -1, 127, 363, 19, 236, bottom, 70, doLeft},
    {0, "Destination", -1, 181, 337, 0, 336, middle, 130, ZoneRow::captionAbove},
    {2, "ON Value", -1, 127, 783, 2, 561, top, 50, valueLeft},
    {3, "OFF Value", -1, 127, 783, 3, 561, bottom, 50, valueLeft},
    {4, "Entry State", -1, 1, 379, 4, 706, top, 50, valueLeft},
    {5, "Exit State", -1, 1, 379, 5, 706, bottom, 50, valueLeft},
    {18, "Velocity", 0, 127, 384, 20, 321, keys, 50, ZoneRow::captionAbove},
    {10, "Key 1", -1, 127, 363, 21, 388, keys, 44, ZoneRow::captionAbove},
    {11, "Key 2", -1, 127, 363, 22, 435, keys, 44, ZoneRow::captionAbove},
    {12, "Key 3", -1, 127, 363, 23, 482, keys, 44, ZoneRow::captionAbove},
    {13, "Key 4", -1, 127, 363, 24, 529, keys, 44, ZoneRow::captionAbove},
    {14, "Key 5", -1, 127, 363, 25, 576, keys, 44, ZoneRow::captionAbove},
    {15, "Key 6", -1, 127, 363, 26, 623, keys, 44, ZoneRow::captionAbove},
    {16, "Key 7", -1, 127, 363, 27, 670, keys, 44, ZoneRow::captionAbove},
    {17, "Key 8", -1, 127, 363, 28, 717, keys, 44, ZoneRow::captionAbove},
};

// Controls 2 and 3 (Do, Key) in both Modes, 4 to 8 carry a value, 9 to 17
// velocity and keys.
bool keyShown(int mode, int control, bool& known)
{
    // Only known tells an unknown Mode: for Mode 2 it is false, while controls 0 to 3 still return
    // true.
    known = mode >= -1 && mode <= 1;
    if (control < 2) return true;
    if (control < 4) return mode != -1;
    return control <= 8 ? mode == 0 : mode == 1;
}
} // namespace

const ZoneRow::Kind Multi_Key::kindOfRow{group, block, 100, keySpecs, &keyShown};

Multi_Key::Multi_Key(MidiCntrState& s, const juce::String& caption, int number)
    : ZoneRow(s, kindOfRow, caption, number)
{
}
