/*
 * Keeps a map in which a missing entry means unknown, so forgetting is erasing and a lookup of an
 * absent key returns a default Slot.
 */
#include "link/InstrumentSlots.h"

void InstrumentSlots::Saw(int type, int id, Holds holds, const juce::String& name)
{
    if (holds == Holds::unknown) return Forget(type, id);
    seen[{type, id}] = {holds, holds == Holds::object ? name.trim() : juce::String()};
}

void InstrumentSlots::Forget(int type, int id)
{
    seen.erase({type, id});
}

void InstrumentSlots::ForgetAll()
{
    seen.clear();
}

InstrumentSlots::Slot InstrumentSlots::At(int type, int id) const
{
    const auto it = seen.find({type, id});
    return it != seen.end() ? it->second : Slot{};
}
