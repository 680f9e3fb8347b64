#pragma once

#include "model/DataMBHolderClass.h"
#include "model/ZoneWalk.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ObjMultiClass;

// The bank of stored setups. Adds the setup reads of a stored item (name,
// category, zone count, Base and FX blocks, single zones) and the copy of a
// whole item into a setup edit buffer. Every position is relative to the
// item's first byte and read through the holder's bounded accessors.
class ObjSetupBankClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ObjSetupBankClass() = default;

    // 0 below item 1, -1 when the item does not exist, else its offset in the bank.
    int OFS_Setup(int item) const;
    void LoadFromRomToEdit(int item, ObjMultiClass* multi) const;
    // Which stored setup a setup image is, where nothing says: the one of the
    // very same bytes (preferred first), else preferred when it bears the
    // image's name (edited since it was chosen), else the one setup bearing
    // that name; 0 when none, or several, could be it. Slots whose content
    // is not known are passed over.
    int FindSetup(const juce::MemoryBlock& setup, int preferred) const;

    juce::String GETNAME(int item) const;
    void SETNAME(int item, const juce::MemoryBlock& name);
    juce::String getBase_Name(int item) const;
    int getCategory(int item) const;
    void setCategory(int item, int category);
    int FUN_Zone_Count(int item) const;

    void GetBase(int item, juce::MemoryBlock& out) const;
    void GetSFX(int item, juce::MemoryBlock& out) const;
    // An empty block for a zone at or past the item's zone count.
    void GetZone(int item, int zone, juce::MemoryBlock& out);
    int OF_Zone(int item, int zone);
    int Len_Zone(int item, int zone);
    void Calculate_Offsets(int item);
    void InitializeArrays() { positions.fill({}); }

    DataMBHolderClass store;
    ZonePositionCache positions{};

private:
    bool isNewLayout(int item) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjSetupBankClass)
};
