#pragma once

#include "link/InstrumentSlots.h"
#include "widgets/ZivGrid.h"

class MidiCntrState;

// The write dialog's list of the numbers to store under. A slot whose content
// this run has seen on the instrument shows what the instrument said it
// holds: the name it gave, or nothing for an empty slot; the bank's note
// shows only where nothing was seen, and a slot neither seen nor noted says
// so. The bank files keep only real objects, so the names live here.
class WriteGrid : public ZivGrid
{
public:
    static constexpr const char* unaskedText = "(not asked)";

    WriteGrid(DataMBHolderClass& holder, const MidiCntrState& state, int objectType);

    juce::String NameText(int n) const override;
    // What this run has seen the instrument hold in slot n
    // (MidiCntrState::seenSlots), read under the central state's lock.
    InstrumentSlots::Slot SlotAt(int n) const;

protected:
    // The bank's category, where the bank's item is the object the
    // instrument named.
    juce::String ThirdText(int n) const override;

private:
    const MidiCntrState& state;
    const int objectType;
};
