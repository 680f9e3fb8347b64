#pragma once

#include "model/DataMBHolderClass.h"
#include "model/EditDataClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The common design of the banks that need nothing but their bank: key maps,
// arpeggiator presets, intonation tables, shift and velocity patterns,
// algorithms, songs, samples and FX presets. Everything but the edit image
// goes straight to store; the bank is never shown and never broadcasts.
template <int Type> class ObjSmallBank : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // The object type of the bank's items, the type its store is filled with.
    static constexpr int objectType = Type;

    ObjSmallBank() = default;
    ~ObjSmallBank() override = default;

    // editImage becomes item n (name and object bytes); empty when n is absent.
    void LoadFromRomToEdit(int n) { editImage.SetData(store.GetItem(n)); }

    DataMBHolderClass store;
    EditDataClass editImage;
};
