#include "link/ObjectReader.h"

#include "base/ObjType.h"
#include "link/MidiCntrState.h"
#include "protocol/FIFO_Class.h"

ObjectReader::ObjectReader(MidiCntrState& state) : midiState(&state)
{
    client().addChangeListener(this);
}

ObjectReader::~ObjectReader()
{
    {
        const juce::ScopedLock sl(midiState->stateLock);
        client().removeChangeListener(this);
        if (client().running) client().STOP_RECEIVE();
    }
    SaveChangedBanks();
}

void ObjectReader::SaveChangedBanks()
{
    juce::SortedSet<int> banks;
    banks.swapWith(changedBanks);
    for (const int type : banks) midiState->SaveBank(type);
}

FIFO_Class& ObjectReader::client() const
{
    return *midiState->qn8.fifo;
}

void ObjectReader::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &client()) return;
    bool stopped = false;
    {
        const juce::ScopedLock sl(midiState->stateLock);
        // Every message handed over is handled, in order, even when a stop
        // broadcast merged with the hand-over's.
        for (const auto& message : client().TakeReceived()) RECEIVE_DATA(message);
        stopped = !client().running;
    }
    if (stopped) SaveChangedBanks();
}

void ObjectReader::Reset(int rb)
{
    readBack = rb;
    readBackRefused = false;
    returned.reset();
    storedCount = emptyCount = refusedCount = 0;
}

void ObjectReader::IOI_REQUEST_ROM_BANK(int type, int first, int last)
{
    const juce::ScopedLock sl(midiState->stateLock);
    client().StartRead(type, first, last, FIFO_Class::GET_BANK);
    Open_Object(type, first);
}

void ObjectReader::Open_Object(int type, int id)
{
    const juce::ScopedLock sl(midiState->stateLock);
    if (!client().running) return;
    if (id > client().lastId)
    {
        client().STOP_RECEIVE();
        client().RepeatReqestCancel();
        if (onRangeEnd) onRangeEnd();
        return;
    }
    midiState->SendOpen(type, id);
}

void ObjectReader::RECEIVE_DATA(const juce::MemoryBlock& message)
{
    // Own messages other than the object protocol's leave the model alone
    // while a transfer owns the route.
    if (FIFO_Class::CommandOf(message) >= 0) I_O_I_Receive(message);
}

void ObjectReader::I_O_I_Receive(const juce::MemoryBlock& message)
{
    const juce::ScopedLock sl(midiState->stateLock);
    client().RepeatReqestCancel();
    switch (FIFO_Class::CommandOf(message))
    {
    case FIFO_Class::IOI_LOAD:
        Receive_Load(message);
        break;
    case FIFO_Class::IOI_NACK:
        Resp_Nack(FIFO_Class::NackReason(message));
        break;
    case FIFO_Class::IOI_INFO:
        Resp_Info(message);
        break;
    default:
        break;
    }
}

void ObjectReader::Resp_Info(const juce::MemoryBlock& message)
{
    FIFO_Class::Info info;
    if (!FIFO_Class::ReadInfo(message, info)) return;
    juce::MemoryBlock request;
    const auto step = client().TakeInfo(info, request);
    if (step == FIFO_Class::Step::ignored) return;
    objName = info.name;
    nameBlock = info.nameBlock;
    const int type = client().currentType, id = client().currentId;
    midiState->seenSlots.Saw(type, id, InstrumentSlots::Holds::object, info.name);
    // Only asked about: a note of the number under another name is of an
    // object the instrument no longer stores there (it stored another from
    // its panel or another computer), so the bank forgets it; a choice of the
    // number reads what the instrument holds.
    if (client().ioiMode == FIFO_Class::GET_NAME)
        if (auto* holder = midiState->qn8.StoreOfType(type);
            holder != nullptr && holder->ItemExists(id) &&
            holder->GetObjName(id).trim() != info.name.trim() && holder->RemoveItem(id))
            changedBanks.add(type);
    if (step == FIFO_Class::Step::request)
        Get_Opened_Obj(request);
    else
        // An object of size 0 has nothing to store; one only named is not read.
        nextObject();
}

void ObjectReader::Get_Opened_Obj(const juce::MemoryBlock& request)
{
    if (onNextId) onNextId();
    midiState->SEND_velm_SYSEX(request);
}

void ObjectReader::Receive_Load(const juce::MemoryBlock& message)
{
    FIFO_Class::Load load;
    if (!FIFO_Class::ReadLoad(message, load)) return;
    juce::MemoryBlock request;
    const auto step = client().TakeLoad(load, request);
    if (step == FIFO_Class::Step::ignored) return;
    if (step == FIFO_Class::Step::request)
    {
        Get_Opened_Obj(request);
        client().RepeatReqest();
        return;
    }
    Object_Update(client().currentType, client().currentId, client().objectBuffer, nameBlock);
    nextObject();
}

void ObjectReader::nextObject()
{
    if (client().ioiMode == FIFO_Class::GET_ONE || client().ioiMode == FIFO_Class::GET_NAME)
    {
        client().STOP_RECEIVE();
        return;
    }
    client().currentId += 1;
    Open_Object(client().currentType, client().currentId);
    client().RepeatReqest();
}

void ObjectReader::Object_Update(int type, int id, const juce::MemoryBlock& data,
                                 const juce::MemoryBlock& name)
{
    if (client().lastLength > static_cast<int>(data.getSize()) + 1) return;
    if (readBack == 1)
    {
        returned = name;
        returned.append(data.getData(), data.getSize());
    }
    auto* holder = midiState->qn8.StoreOfType(type);
    if (holder == nullptr) return;
    if (holder->SetItemWithName(id, data, type == ObjType::algorithm ? juce::MemoryBlock() : name))
    {
        ++storedCount;
        changedBanks.add(type);
    }
}

void ObjectReader::Object_Delete(int type, int id)
{
    if (auto* holder = midiState->qn8.StoreOfType(type); holder != nullptr && holder->RemoveItem(id))
        changedBanks.add(type);
}

void ObjectReader::Resp_Nack(int reason)
{
    if (!client().running) return;
    objName.clear();
    const bool empty = FIFO_Class::SaysEmpty(reason);
    const int type = client().currentType, id = client().currentId;
    // A refused read-back says nothing of the local item: it stays, and what
    // the slot holds is not known. So does an object the instrument holds
    // but would not give; an empty slot received or asked about empties the
    // local one, a note of an object the instrument no longer stores.
    if (readBack == 1)
        readBackRefused = true;
    else
    {
        midiState->seenSlots.Saw(type, id,
                                 empty ? InstrumentSlots::Holds::nothing : InstrumentSlots::Holds::object);
        if (empty) Object_Delete(type, id);
    }
    ++(empty ? emptyCount : refusedCount);
    if (onNextId) onNextId();
    client().currentId += 1;
    client().RepeatReqest();
    Open_Object(client().currentType, client().currentId);
}
