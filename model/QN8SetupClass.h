#pragma once

#include "model/QN8ZoneClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Decodes a setup's Base block as the instrument sends it (a 20-byte name,
// then the packed Base bytes) and keeps sixteen zone decoders. Fields beyond
// the decoded bytes read as 0. A component used as a plain object; never
// shown.
class QN8SetupClass : public juce::Component
{
public:
    static constexpr int zoneSlots = 16;

    QN8SetupClass();

    static juce::Array<juce::uint8> Data_DeCode(const juce::MemoryBlock& block, int start);

    // Keeps the block and takes its name and zone count.
    void SetBase(const juce::MemoryBlock& base);
    // Takes the zone count again from the kept block.
    void Unpack_Base();
    // Decodes a zone's raw bytes; a zone outside 0-15 does nothing.
    void Unpack_Zone(int zone);
    // The program number of a decoded zone; 0 for a zone outside 0-15.
    int ZoneProgram(int zone) const;

    juce::MemoryBlock rawBase;
    // The zone count of the old setup layout.
    int zoneCount = 0;
    juce::OwnedArray<QN8ZoneClass> zones;
    juce::String name;

private:
    static bool validZone(int zone) { return zone >= 0 && zone < zoneSlots; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QN8SetupClass)
};
