#pragma once

#include <juce_core/juce_core.h>

// Decodes one old-layout zone record into plain values, section by section.
// Each section reader takes the position where the previous section ended
// (its last byte) and reads the bytes after it, so section ends agree with the
// zone walk. Values are kept in record order: one array per single section and
// one array per item for the item sections, indexed by item number. A decode
// overwrites what it reads and leaves the rest.
//
// Reads past the end of the block give 0, and item, entry and pattern loops
// stop there, so a short or corrupt record cannot read out of bounds.
class Multi_V3_Class
{
public:
    Multi_V3_Class() = default;

    // Gives the position of the record's last byte; the next record begins one further.
    int Decode_Zone_V3(int start, const juce::MemoryBlock& block);

    int set_CC_Controllers(const juce::MemoryBlock& block, int pos);
    int set_Switches(const juce::MemoryBlock& block, int pos);
    int set_Drum_Pads(const juce::MemoryBlock& block, int pos);
    int set_FX(const juce::MemoryBlock& block, int pos);
    int set_Arp(const juce::MemoryBlock& block, int pos);
    int set_Patterns(const juce::MemoryBlock& block, int pos);
    int set_Riff(const juce::MemoryBlock& block, int pos);
    int set_EntryExit(const juce::MemoryBlock& block, int pos);

    juce::Array<int> zoneBase;
    juce::Array<int> controlsHead; // the value at h+1, then the item count
    juce::Array<juce::Array<int>> controlItems;
    juce::Array<int> switchesHead;
    juce::Array<juce::Array<int>> switchItems;
    juce::Array<juce::Array<int>> drumPads; // per pad: two bytes, the type, then the type's fields
    juce::Array<int> fx;
    juce::Array<int> arp;
    juce::Array<juce::Array<int>> patterns; // per block: four bytes, the count, then its data bytes
    juce::Array<int> riff;
    juce::Array<int> program;
    juce::Array<int> entryHead; // the value at R+50, then the entry count
    juce::Array<juce::Array<int>> entries;
    int closingValue = 0;
};
