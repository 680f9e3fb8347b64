#pragma once

#include "model/EditDataClass.h"
#include "model/ZoneWalk.h"
#include "model/subObjMltCommon.h"
#include "model/subObjZone.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <bitset>
#include <vector>

// The setup edit buffer: a whole setup as the instrument's bytes, split into
// its common part and up to sixteen zone objects. It is filled whole from a
// stored setup and part by part from the instrument's dumps; each notifying
// import sets ImportCode (0-15 zone, 16 Base, 17 FX) just before it broadcasts.
//
// The imports replace only the common part or a zone object, never the whole
// image, so the zone count and the zone positions describe the setup as last
// set whole.
class ObjMultiClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ObjMultiClass();

    static constexpr int zoneSlots = 16;
    static constexpr int commonSizeNew = 462;
    static constexpr int commonSizeOld = 369;
    // ImportCode of the Base and the FX block; a zone's is its index.
    static constexpr int importedBase = 16;
    static constexpr int importedFX = 17;

    // New layout: byte 23 is 3 and byte 24 (when held) is above 10.
    static bool IsNewLayout(const juce::MemoryBlock& setup);

    void Set_Data(const juce::MemoryBlock& setup);

    int read_ZONE_COUNT() const;
    void write_ZONE_COUNT(int count);
    void GetCommon(juce::MemoryBlock& out) const;

    int OF_Zone(int n);
    int Len_Zone(int n);
    // An empty block for a zone at or past the zone count.
    void GetZone(int n, juce::MemoryBlock& out);
    void Calculate_Offsets();
    // p is the byte before the zone's arpeggiator image; records p + 1 and
    // gives where the riff begins.
    int Calc_Zone_ARP(int zone, int p);

    int getCategory() const;
    void setCategory(int category);

    void importBASE(const juce::MemoryBlock& name, const juce::MemoryBlock& base, bool notify);
    void importFX(const juce::MemoryBlock& fx, bool notify);
    // Whether importZONE takes zone n: one of the sixteen, at most one past
    // the zone after the last.
    bool TakesZone(int n) const;
    void importZONE(const juce::MemoryBlock& zone, int n, bool notify);

    // Filled whole from the instrument's parts, when which setup it holds is
    // not known: the Base lands and names the zone count; the zones are held
    // back until the last one is in, then the setup is set whole from the
    // common part and them, so no reader sees the zones of one setup under
    // the count of another. Setting the setup whole ends it. A buffer that
    // holds no setup starts from a blank common part.
    void BeginRefill();
    bool Refilling() const { return refilling; }
    // The zones the refill waits for; -1 before the Base is in.
    int RefillZones() const { return refillZones; }
    // The setup changed on the way: the zones held so far are from before
    // it, so they are dropped; the refill waits for them again. Returns them.
    std::vector<int> RestartRefill();
    void ExportZONE(int n, juce::MemoryBlock& out) const;
    void Get_Base(juce::MemoryBlock& out) const;
    void GetSFX(juce::MemoryBlock& out) const;

    // One setup or zone parameter by its group, the zone (0-15) and its number.
    int r_MULTI_PAR_VALUE(int group, int zone, int number) const;
    void w_MULTI_PAR_VALUE(int group, int zone, int number, int value);

    void ReplaceSection(const juce::MemoryBlock& bytes, int start, int length);
    void RemoveSection(int start, int length);
    void InsertSection(const juce::MemoryBlock& bytes, int position);

    std::unique_ptr<subObjMltCommon> common;
    juce::OwnedArray<subObjZone> zones;
    int ImportCode = 0;
    EditDataClass image;
    ZonePositionCache positions{};

private:
    bool newLayout() const { return IsNewLayout(image.imageBytes); }
    int firstZone() const { return newLayout() ? commonSizeNew : commonSizeOld; }
    ZoneWalk<BlockReader> walker() const
    {
        return ZoneWalk<BlockReader>(BlockReader{image.imageBytes}, newLayout());
    }
    juce::MemoryBlock cutZone(int n) const;
    void TakeRefillZone(const juce::MemoryBlock& zone, int n);

    bool refilling = false;
    int refillZones = -1;
    std::array<juce::MemoryBlock, zoneSlots> refilled;
    std::bitset<zoneSlots> refilledIn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjMultiClass)
};
