#include "WriteGrid.h"

#include "link/MidiCntrState.h"

using Holds = InstrumentSlots::Holds;

WriteGrid::WriteGrid(DataMBHolderClass& h, const MidiCntrState& s, int type)
    : ZivGrid(h), state(s), objectType(type)
{
    ReadUnder(state.stateLock);
}

InstrumentSlots::Slot WriteGrid::SlotAt(int n) const
{
    return state.road.Read([&] { return state.seenSlots.At(objectType, n); });
}

juce::String WriteGrid::NameText(int n) const
{
    const auto slot = SlotAt(n);
    switch (slot.holds)
    {
    case Holds::nothing:
        return {};
    case Holds::object:
        return slot.name.isNotEmpty() ? slot.name : ZivGrid::NameText(n);
    case Holds::unknown:
        break;
    }
    // The bank's note, else a word that the slot was never asked: empty is
    // what the instrument said of a slot, not what this run does not know.
    const auto noted = ZivGrid::NameText(n);
    return noted.trim().isNotEmpty() ? noted : unaskedText;
}

juce::String WriteGrid::ThirdText(int n) const
{
    const auto slot = SlotAt(n);
    if (slot.holds == Holds::nothing ||
        (slot.holds == Holds::object && slot.name.isNotEmpty() && holder.GetObjName(n).trim() != slot.name))
        return {};
    return ZivGrid::ThirdText(n);
}
