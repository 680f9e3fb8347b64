#include "WriteGrid.h"

using Holds = InstrumentSlots::Holds;

WriteGrid::WriteGrid(DataMBHolderClass& h, const InstrumentSlots& s, int type)
    : ZivGrid(h), seen(s), objectType(type)
{
}

juce::String WriteGrid::NameText(int n) const
{
    const auto slot = seen.At(objectType, n);
    switch (slot.holds)
    {
    case Holds::nothing:
        return {};
    case Holds::object:
        return slot.name.isNotEmpty() ? slot.name : ZivGrid::NameText(n);
    case Holds::unknown:
        break;
    }
    return ZivGrid::NameText(n);
}

juce::String WriteGrid::ThirdText(int n) const
{
    const auto slot = seen.At(objectType, n);
    if (slot.holds == Holds::nothing ||
        (slot.holds == Holds::object && slot.name.isNotEmpty() && holder.GetObjName(n).trim() != slot.name))
        return {};
    return ZivGrid::ThirdText(n);
}
