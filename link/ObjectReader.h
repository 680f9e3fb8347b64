#pragma once

#include <juce_events/juce_events.h>

#include <functional>

class MidiCntrState;
class FIFO_Class;

// The driver of the object-protocol client on the receiving side: as the
// instrument answers, it asks for one ID after another, stores each object
// into the local bank of its type in place of the local item and removes the
// local item of every ID the instrument stores nothing in, asked about or
// read (a read-back leaves it); an object only asked about that the
// instrument names otherwise than the local item removes the local item,
// which is an older object's. An object the instrument refuses for
// another reason keeps its local item. Every answer but a refused read-back's
// tells the central state what the slot holds (seenSlots). It has no window,
// so that the write dialog reads back a stored object without one and the
// transfer dialog only shows what it does. Message thread only; replies reach
// it through the client's broadcasts and are handled under the central
// state's lock.
class ObjectReader : public juce::ChangeListener
{
public:
    explicit ObjectReader(MidiCntrState& state);
    // Stops a read still running, so that no reply reaches the next one, and
    // writes the banks it changed.
    ~ObjectReader() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // A new read: readBack 1 reads back one stored object, whose refusal
    // leaves the local item.
    void Reset(int readBack);
    void IOI_REQUEST_ROM_BANK(int type, int first, int last);
    void Open_Object(int type, int id);
    void RECEIVE_DATA(const juce::MemoryBlock& message);
    void I_O_I_Receive(const juce::MemoryBlock& message);
    void Resp_Info(const juce::MemoryBlock& message);
    void Get_Opened_Obj(const juce::MemoryBlock& request);
    void Receive_Load(const juce::MemoryBlock& message);
    // A refusal, with the instrument's reason (-1 when it gave none).
    void Resp_Nack(int reason);
    void Object_Update(int type, int id, const juce::MemoryBlock& data, const juce::MemoryBlock& name);
    void Object_Delete(int type, int id);
    // Writes the changed banks' files once the reading stopped.
    void SaveChangedBanks();
    FIFO_Class& client() const;

    // Told, under the central state's lock, when the next ID is asked for
    // (after an object announced itself or was refused) and when the range
    // ran out.
    std::function<void()> onNextId;
    std::function<void()> onRangeEnd;

    MidiCntrState* midiState;
    int readBack = 0;
    juce::String objName;
    juce::MemoryBlock nameBlock;
    // The read-back's ID was refused: the local item stays and the store
    // counts as not confirmed.
    bool readBackRefused = false;
    // What the read-back returned, name first as the bank keeps it; empty
    // when nothing came.
    juce::MemoryBlock returned;
    // The objects stored, the IDs found empty and the objects refused since
    // the last Reset.
    int storedCount = 0;
    int emptyCount = 0;
    int refusedCount = 0;
    // The banks this reader changed and has not written to their files yet.
    juce::SortedSet<int> changedBanks;

private:
    // After an object was stored, skipped or refused: the next ID, or the end
    // of a one-object read.
    void nextObject();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjectReader)
};
