#pragma once

#include <juce_core/juce_core.h>

class MidiCntrState;

// What a program number shows wherever a channel's program is named: the
// program browser's display, the channel panel's display and the mixer's
// slot all read it here, from the program bank, so they never disagree. A
// number the bank does not hold (an empty slot, or one a damaged bank file
// left unknown) shows alone: no name, no category, no type, rather than
// whatever the channel's edit buffer held before.
struct ProgramShown
{
    static ProgramShown Of(MidiCntrState& state, int number);

    bool held = false;
    juce::String name;
    int mainCategory = 0;
    int subCategory = 0;
    bool organ = false;
    // "MORF" or "ZB5"; empty for a program the bank does not hold.
    juce::String type;
};
