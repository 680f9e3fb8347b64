/*
 * Records what an item read from the instrument says about its stored slot and brings the bank's
 * copy in line. CorrectNote does both under stateLock, then queues the type for NoteWriter, whose
 * asynchronous update saves each changed bank once, however many corrections came in before it.
 */
#include "link/MidiCntrState.h"

#include "link/InstrumentSlots.h"
#include "model/DataMBHolderClass.h"
#include "model/ImageSplice.h"

namespace
{
// The name an item begins with: its bytes of 1-127, blanks trimmed.
juce::String NameOf(const juce::MemoryBlock& item)
{
    juce::String name;
    const auto* bytes = static_cast<const juce::uint8*>(item.getData());
    for (size_t i = 0; i < static_cast<size_t>(ImageSplice::nameLength) && i < item.getSize(); ++i)
        if (bytes[i] >= 1 && bytes[i] <= 127)
            name << juce::String::charToString(static_cast<juce::juce_wchar>(bytes[i]));
    return name.trim();
}
} // namespace

bool MidiCntrState::ReadIsStored(int type, int id, bool changed, const juce::MemoryBlock& read) const
{
    const auto slot = seenSlots.At(type, id);
    if (slot.holds != InstrumentSlots::Holds::object) return false;
    // An unchanged read may still be the object held before, so it counts only if its name matches
    // the slot's known, non-empty name.
    return changed || (slot.name.isNotEmpty() && NameOf(read) == slot.name);
}

void MidiCntrState::CorrectNote(int type, int id, const juce::MemoryBlock& item)
{
    const juce::ScopedLock sl(stateLock);
    auto* store = qn8.StoreOfType(type);
    // Nothing past the name is no object to note.
    if (store == nullptr || id < 1 || item.getSize() <= static_cast<size_t>(ImageSplice::nameLength)) return;
    seenSlots.Saw(type, id, InstrumentSlots::Holds::object, NameOf(item));
    if (store->GetItem(id) == item || !store->SetItemX(id, item)) return;
    noteWriter.types.add(type);
    noteWriter.triggerAsyncUpdate();
}

void MidiCntrState::NoteWriter::handleAsyncUpdate()
{
    juce::SortedSet<int> changed;
    {
        const juce::ScopedLock sl(state.stateLock);
        // Taken out under the lock and saved after it is released; a type added meanwhile triggers
        // an update of its own.
        changed.swapWith(types);
    }
    for (const int type : changed) state.SaveBank(type);
}
