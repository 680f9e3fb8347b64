#pragma once

#include "model/EditDataClass.h"
#include "model/ZoneWalk.h"
#include "model/subObjMltCommon.h"
#include "model/subObjZone.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <functional>
#include <vector>

// The setup edit buffer: a whole setup as the instrument's bytes, its image,
// which is the one copy of the setup this side holds. The common part and
// the zones are views of the image, cut from it whenever it changes: every
// change, an import of the instrument's dumps or an edit a screen makes, is
// made through this class, which writes it into the image, so what the
// write dialog notes and compares holds every edit. Each notifying import
// sets ImportCode (0-15 zone, 16 Base, 17 FX) just before it broadcasts.
//
// The layout (format and version bytes) and the zone count say how the
// image's bytes are laid out: only a setup set whole changes them (a refill's
// with the zones its Base names), so outside a refill a zone is taken only in
// place of one the image holds.
class ObjMultiClass : public juce::Component, public juce::ChangeBroadcaster
{
    // The setup's bytes, which `image` reads.
    EditDataClass held;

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
    // Whether importZONE takes zone n: one the image holds, or in a refill
    // one its Base named.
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

    // The views: the common part, and zone n (0-15, empty at or past the
    // zone count).
    const subObjMltCommon& Common() const { return *common; }
    const subObjZone& Zone(int n) const { return *zones[std::clamp(n, 0, zoneSlots - 1)]; }
    // A change made in a view and written into the image: of the common
    // part (its layout and zone count stay the image's), or of a zone the
    // image holds.
    void ChangeCommon(const std::function<void(subObjMltCommon&)>& change);
    void ChangeZone(int n, const std::function<void(subObjZone&)>& change);

    int ImportCode = 0;
    const EditDataClass& image{held};
    ZonePositionCache positions{};

private:
    bool newLayout() const { return IsNewLayout(held.imageBytes); }
    int firstZone() const { return newLayout() ? commonSizeNew : commonSizeOld; }
    ZoneWalk<BlockReader> walker() const
    {
        return ZoneWalk<BlockReader>(BlockReader{held.imageBytes}, newLayout());
    }
    juce::MemoryBlock cutZone(int n) const;
    int countByte() const;
    // The views cut afresh from the image.
    void Split();
    // The common view's bytes into the image, but for a layout or zone
    // count other than the image's.
    void TakeCommon();
    void TakeRefillZone(const juce::MemoryBlock& zone, int n);

    std::unique_ptr<subObjMltCommon> common;
    juce::OwnedArray<subObjZone> zones;
    bool refilling = false;
    int refillZones = -1;
    // The Base as the refill's last Base dump laid it: its layout and zone
    // count are the setup's once the zones are in.
    juce::MemoryBlock refillBase;
    std::array<juce::MemoryBlock, zoneSlots> refilled;
    std::bitset<zoneSlots> refilledIn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjMultiClass)
};
