#pragma once

#include <juce_core/juce_core.h>

class MidiCntrState;

// What a program number shows wherever a channel's program is named: the
// program browser's display, the channel panel's display and the mixer's
// slot all read it here, from the program bank, so they never disagree. A
// number the bank does not hold (an empty slot, or one a damaged bank file
// left unknown) shows alone: no category, no type, and no name but the one
// the instrument gave when asked about it, rather than whatever the
// channel's edit buffer held before.
//
// For a channel, the program its edit buffer holds is shown from the edit
// buffer: its name, category and type are what the instrument holds there,
// read at the start or loaded since, even where the bank's item of that
// number has changed (written over from another channel); a user's program
// chosen is not shown from the bank while it is read from the instrument.
struct ProgramShown
{
    // noteOld: the bank's item of the number is not what the instrument
    // stores there, so only the name the instrument gave is shown.
    static ProgramShown Of(MidiCntrState& state, int number, bool noteOld = false);
    static ProgramShown OfChannel(MidiCntrState& state, int channel, int number);

    bool held = false;
    juce::String name;
    int mainCategory = 0;
    int subCategory = 0;
    bool organ = false;
    // "MORF" or "ZB5"; empty for a program the bank does not hold.
    juce::String type;
};
