#include "base/IoiBytes.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "link/MidiCntrState.h"
#include "protocol/FIFO_Class.h"

namespace
{
constexpr int userRangeEnd = 2048;
} // namespace

juce::MemoryBlock MidiCntrState::StoreRequest(int type, int id, int bank, int sub, int index,
                                              const juce::String& name) const
{
    if (id < 1) return {};
    // The number travels as two 7-bit bytes; a larger one goes to the end of
    // the user range rather than wrapping to another object.
    if (id > IoiBytes::maxId) id = userRangeEnd;
    auto m = QHEAD();
    using OwnSysEx::dataByte, OwnSysEx::high7, OwnSysEx::low7;
    const juce::uint8 fields[] = {dataByte(type), high7(id),       low7(id),           dataByte(bank),
                                  dataByte(sub),  dataByte(index), OwnSysEx::storeMode};
    m.append(fields, sizeof(fields));
    const auto field = QN8Class::fixASCname(name);
    m.append(field.getData(), field.getSize());
    const juce::uint8 f7 = 0xF7;
    m.append(&f7, 1);
    return m;
}

void MidiCntrState::Write_Obj(int type, int id, int bank, int sub, int index, const juce::String& name)
{
    const auto request = StoreRequest(type, id, bank, sub, index, name);
    if (request.isEmpty()) return;
    const juce::ScopedLock sl(stateLock);
    // What the slot holds now is the instrument's to tell: its read-back.
    seenSlots.Forget(type == OwnSysEx::BUFR_SETUP ? ObjType::setup : ObjType::program,
                     id > IoiBytes::maxId ? userRangeEnd : id);
    if (MidiOutOpen()) midiOut->Send_SYSEX(request);
}

void MidiCntrState::Get_Written_Obj(int type, int id)
{
    OpenStoredObj(type, id, FIFO_Class::GET_ONE);
}

void MidiCntrState::Ask_Stored_Obj(int type, int id)
{
    OpenStoredObj(type, id, FIFO_Class::GET_NAME);
}

void MidiCntrState::GiveUpAsk()
{
    const juce::ScopedLock sl(stateLock);
    ++answersOwed;
    pollBehindOwed = true;
    wentOffLine = true;
    getPOLL();
}

void MidiCntrState::OpenStoredObj(int type, int id, int mode)
{
    if (id < 1 || (type != OwnSysEx::BUFR_PROGRAM && type != OwnSysEx::BUFR_SETUP)) return;
    if (id > IoiBytes::maxId) id = userRangeEnd;
    const int objectType = type == OwnSysEx::BUFR_SETUP ? ObjType::setup : ObjType::program;
    const juce::ScopedLock sl(stateLock);
    qn8.fifo->StartRead(objectType, id, id, mode);
    SendOpen(objectType, id);
}

void MidiCntrState::SendOpen(int objectType, int id)
{
    const juce::ScopedLock sl(stateLock);
    // The poll behind an ask given up on may have gone unheard (the
    // instrument off at the time): a poll of its own ahead of this open
    // marks where the owed answers end, so that this open's answer is taken.
    if (answersOwed > 0) getPOLL();
    SEND_velm_SYSEX(FIFO_Class::OpenBody(objectType, id));
}
