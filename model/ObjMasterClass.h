#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The instrument's four master blocks (EDIT, FX, MIDI, VOLP), each kept whole
// as last received. Each notifying import sets ImportCode (1 EDIT, 2 FX,
// 3 MIDI, 4 VOLP) just before it broadcasts.
class ObjMasterClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ObjMasterClass();

    void import_EDIT(const juce::MemoryBlock& b, bool notify);
    void import_FX(const juce::MemoryBlock& b, bool notify);
    void import_MIDI(const juce::MemoryBlock& b, bool notify);
    void import_VOLP(const juce::MemoryBlock& b, bool notify);

    // The MIDI block's tempo word is the base tempo times 100.
    int Setup_Base_Tempo() const;
    int Setup_Base_Fraction() const;
    int Setup_Base_Clock_source() const;

    // VOLP entry c (0-15) belongs to MIDI channel c + 1.
    int getMasterProgram(int c) const;
    int getMasterEnable(int c) const;
    int getMasterPan(int c) const;
    int getMasterVolume(int c) const;
    int getMasterVolumedB(int c) const;

    juce::MemoryBlock editBlock;
    juce::MemoryBlock fxBlock;
    juce::MemoryBlock midiBlock;
    juce::MemoryBlock volpBlock;
    int ImportCode = 0;

private:
    void importBlock(juce::MemoryBlock& target, const juce::MemoryBlock& b, int code, bool notify);
    int volpByte(int c, int offset) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjMasterClass)
};
