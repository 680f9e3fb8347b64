/*
 * Builds dump requests and dumps, copies single parts out of stored programs and setups, and sorts
 * received messages into their holders. A received message enters through Receive, which filters
 * it by length, type, mode and bank and passes it on whole; the method for its type then picks the
 * part by sub, unpacks the data and calls the holder's import. The part number travels back the
 * same way, with -1 for a message that changed no edit buffer. Received positions leave out the
 * leading F0, while the dumps built here include it.
 */
#include "model/QN8Class.h"

#include "base/IoiBytes.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "model/ProgramBlocks.h"
#include "model/SYXcoder.h"
#include "protocol/FIFO_Class.h"
#include "protocol/SysExPacking.h"

namespace
{
using IoiBytes::byteAt;
using IoiBytes::sizeOf;

// Positions in a received own message, which comes without its F0.
constexpr int withoutF0 = 1;
// The OwnSysEx indexes count the F0, so each is lowered by one: a byte at index 4 of a full
// message is read at 3 here.
constexpr int typePos = OwnSysEx::typeIndex - withoutF0;
constexpr int bankPos = OwnSysEx::bankIndex - withoutF0;
constexpr int subPos = OwnSysEx::subIndex - withoutF0;
constexpr int indexPos = OwnSysEx::itemIndex - withoutF0;
constexpr int modePos = OwnSysEx::modeIndex - withoutF0;
constexpr int dataPos = OwnSysEx::dataIndex - withoutF0;
// Parts that begin with their object's plain name.
constexpr int nameLength = 20;
// The name is sent unpacked, so it is copied as it stands and unpacking starts only behind it.
// Starting at dataPos would decode the name's characters as packed data.
constexpr int namedDataPos = dataPos + nameLength;

// Shorter own messages carry no type worth reading.
constexpr int minOwnMessage = 7;
// The head, then at least one data byte.
constexpr int minDump = 13;

// Received message lengths of the fixed-size parts, F7 included.
constexpr int commonMessage = 184;
// These lengths are compared for equality before an import, so a cut or overlong message is
// refused whole and never reaches the holder in part.
constexpr int layerMessage = 376;
constexpr int organMessage = 118;
constexpr int baseMessage = 84;
constexpr int setupFXMessage = 463;

// Takes the head off, and the name too when start is namedDataPos, then unpacks the rest. The
// closing F7 is not removed here but goes along to DATA_UN_PACK.
juce::MemoryBlock unpackFrom(const juce::MemoryBlock& m, int start)
{
    return zivclass::DATA_UN_PACK(zivclass::memTrimLeft(start, m));
}
} // namespace

juce::Array<juce::uint8> QN8Class::Data_DeCode(const juce::MemoryBlock& block, int start)
{
    return SYXcoder::Data_DeCode(block, start);
}

juce::MemoryBlock QN8Class::Dump_Request(int number, int kind, int bank, int sub, int index)
{
    // Every byte between the head and F7 must stay below 0x80, as a set high bit marks a MIDI
    // status byte. The number is split into two 7-bit halves: 300 is sent as 2 and 44. Only 14
    // bits fit, so 16384 would be sent as 0 and 0.
    const juce::uint8 bytes[] = {static_cast<juce::uint8>(kind & 0x7F),
                                 static_cast<juce::uint8>((number / 128) & 0x7F),
                                 static_cast<juce::uint8>(number & 0x7F),
                                 static_cast<juce::uint8>(bank & 0x7F),
                                 static_cast<juce::uint8>(sub & 0x7F),
                                 static_cast<juce::uint8>(index & 0x7F),
                                 0,
                                 0xF7};
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

void QN8Class::DATA_PACK(const juce::MemoryBlock& data, juce::MemoryBlock& out, bool appendF7)
{
    zivclass::DATA_PACK(data, out, appendF7);
}

void QN8Class::GetArray(const juce::MemoryBlock& source, juce::MemoryBlock& destination, int start, int count)
{
    // Both ends are held inside the source. With 10 bytes, start 8 and count 5 give the last 2,
    // and start -2 with count 5 gives the first 3, as the bytes before 0 still use up the count.
    const int from = juce::jlimit(0, sizeOf(source), start);
    // The lower limit is from, so a negative count or a start past the end gives an empty result
    // and not a negative length.
    const int to = juce::jlimit(from, sizeOf(source), start + std::max(0, count));
    destination.replaceAll(static_cast<const char*>(source.getData()) + from, static_cast<size_t>(to - from));
}

void QN8Class::Dump_Print(int number, int type, int bank, int sub, int index, const juce::MemoryBlock& data,
                          int mode, juce::MemoryBlock& out)
{
    const juce::uint8 head[] = {0xF0,
                                0x07,
                                0,
                                0,
                                static_cast<juce::uint8>(type & 0x7F),
                                static_cast<juce::uint8>((number / 128) & 0x7F),
                                static_cast<juce::uint8>(number & 0x7F),
                                static_cast<juce::uint8>(bank & 0x7F),
                                static_cast<juce::uint8>(sub & 0x7F),
                                static_cast<juce::uint8>(index & 0x7F),
                                static_cast<juce::uint8>(mode & 0x7F)};
    juce::MemoryBlock packed;
    DATA_PACK(data, packed, true);
    // The packed copy is complete before out is overwritten, so data may be the same block as out.
    // The F7 already came with the packing, and nothing may be appended after it.
    out.replaceAll(head, sizeof(head));
    out.append(packed.getData(), packed.getSize());
}

void QN8Class::PROGRAM_exportLAYER(int id, int, int layer, juce::MemoryBlock& out) const
{
    // Emptied first, so a block used for an earlier export does not keep its old bytes when the
    // item does not exist. The other exports below do the same.
    out.reset();
    if (programBank->store.ItemExists(id)) programBank->GetLayer(id, 0, layer, out);
}

void QN8Class::PROGRAM_exportZB5LAYER(int id, int, juce::MemoryBlock& out) const
{
    out.reset();
    if (programBank->store.ItemExists(id)) programBank->GetZB5Layer(id, 0, out);
}

void QN8Class::PROGRAM_exportINFO(int id, int, juce::MemoryBlock& out, bool) const
{
    out.reset();
    if (programBank->store.ItemExists(id)) programBank->GetINFO(id, 0, out, false);
}

void QN8Class::PROGRAM_exportVPT(int id, int, juce::MemoryBlock& out, bool) const
{
    out.reset();
    if (programBank->store.ItemExists(id)) programBank->GetVPT(id, 0, out, false);
}

void QN8Class::PROGRAM_exportCOMMON(int id, int, juce::MemoryBlock& out, bool withName) const
{
    out.reset();
    if (!programBank->store.ItemExists(id)) return;
    programBank->GetCommon(id, 0, out);
    if (!withName) return;
    juce::MemoryBlock name;
    programBank->getObjName(id, 0, name);
    // Here the name follows the Common, while in a received Common dump it stands in front; the
    // two layouts cannot be exchanged.
    out.append(name.getData(), name.getSize());
}

void QN8Class::SETUP_exportZONE(int id, int zone, juce::MemoryBlock& out) const
{
    out.reset();
    if (setupBank->store.ItemExists(id)) setupBank->GetZone(id, zone, out);
}

void QN8Class::SETUP_exportSFX(int id, juce::MemoryBlock& out) const
{
    out.reset();
    if (setupBank->store.ItemExists(id)) setupBank->GetSFX(id, out);
}

void QN8Class::SETUP_exportBASE(int id, juce::MemoryBlock& out) const
{
    out.reset();
    if (setupBank->store.ItemExists(id)) setupBank->GetBase(id, out);
}

QN8Class::Imported QN8Class::Receive(const juce::MemoryBlock& m)
{
    const int n = sizeOf(m);
    if (n < minOwnMessage) return {};
    // Tested before the dump length, because object-protocol messages of 7 to 12 bytes are valid
    // input for the client and would be dropped by the check below.
    if (byteAt(m, typePos) == OwnSysEx::OBJECT_PROTOCOL)
    {
        fifo->RECEIVE_DATA(m);
        return {};
    }
    // The length is tested first, so the mode and bank bytes are read only from a message long
    // enough for a dump.
    if (n < minDump || byteAt(m, typePos) == OwnSysEx::OBJECT_PROTOCOL_IN ||
        byteAt(m, modePos) != OwnSysEx::lastPart || byteAt(m, bankPos) == OwnSysEx::storedBank)
        return {};

    switch (byteAt(m, typePos))
    {
    case OwnSysEx::BUFR_PROGRAM:
    {
        // In a program dump the bank byte carries the channel, counted from 0. It is range-checked
        // in ReceiveBUFR_Program; for a channel outside 0-15 the result still names it, but with
        // part -1, so callers have to look at part first.
        const int channel = byteAt(m, bankPos);
        return {SelType::programs, channel,
                ReceiveBUFR_Program(m, channel, 0, byteAt(m, subPos), byteAt(m, indexPos))};
    }
    // Master and effect chain dumps fill no edit buffer, so both end in the empty result below
    // even after a successful import.
    case OwnSysEx::BUFR_MASTER:
        ReceiveBUFR_Master(m, byteAt(m, subPos));
        break;
    case OwnSysEx::BUFR_SETUP:
        return {SelType::setups, 0, ReceiveBUFR_Setup(m, 0, 0, byteAt(m, subPos), byteAt(m, indexPos))};
    case OwnSysEx::BUFR_FXCHAIN:
        ReceiveBUFR_FX_Chain(m, byteAt(m, subPos), byteAt(m, indexPos));
        break;
    default:
        break;
    }
    return {};
}

// A buffer being refilled holds the parts it takes: nothing of it changed yet.
int QN8Class::ReceiveBUFR_Program(const juce::MemoryBlock& m, int channel, int, int sub, int index)
{
    // Repeats the length test of Receive because this method is public and can be called directly.
    if (channel < 0 || channel >= channels || sizeOf(m) < minDump) return -1;
    auto* buffer = editBuffers[channel];
    // Read before the import, so the answer depends on the state the message met, even if the
    // import itself changes that state.
    const bool held = buffer->Refilling();
    const int part = ImportProgramPart(*buffer, m, sub, index);
    return held ? -1 : part;
}

// A layer reports its own index and the other parts a constant of ObjProgramEditClass, so one int
// tells the caller which part changed. Each refusal comes before the buffer is touched.
int QN8Class::ImportProgramPart(ObjProgramEditClass& buffer, const juce::MemoryBlock& m, int sub, int index)
{
    const int n = sizeOf(m);
    switch (sub)
    {
    case DumpSub::programCommon:
    {
        if (n != commonMessage) return -1;
        juce::MemoryBlock name;
        GetArray(m, name, dataPos, nameLength);
        buffer.importCOMMON(unpackFrom(m, namedDataPos), true, name);
        return ObjProgramEditClass::importedCommon;
    }
    case DumpSub::programLayer:
        // The index comes straight from the message, so it is checked against the layer limit
        // before the buffer uses it: 31 is the last one taken.
        if (n != layerMessage || index < 0 || index >= ProgramBlocks::maxLayers) return -1;
        buffer.importLAYER(unpackFrom(m, dataPos), index, true);
        return index;
    case DumpSub::programOrgan:
        if (n != organMessage) return -1;
        buffer.importZB5LAYER(unpackFrom(m, dataPos), true);
        return ObjProgramEditClass::importedOrgan;
    // INFO has no fixed message length to compare with; only the minimum tested by
    // ReceiveBUFR_Program applies, as for the VPT and arpeggiator parts.
    case DumpSub::programInfo:
        buffer.importINFO(unpackFrom(m, dataPos), true);
        return ObjProgramEditClass::importedInfo;
    case DumpSub::programVpt:
        // Only a refill asks for the VPT block on its own.
        if (!buffer.Refilling()) return -1;
        buffer.importVPT(unpackFrom(m, dataPos), true);
        return ObjProgramEditClass::importedVpt;
    case DumpSub::programArp:
        buffer.importARP(unpackFrom(m, dataPos), true);
        return ObjProgramEditClass::importedArp;
    default:
        return -1;
    }
}

void QN8Class::ReceiveBUFR_Master(const juce::MemoryBlock& m, int sub)
{
    if (sizeOf(m) < minDump) return;
    // The sub alone chooses the section. An unknown one is ignored without notice, since this
    // method returns nothing.
    switch (sub)
    {
    case DumpSub::masterMidi:
        master->import_MIDI(unpackFrom(m, dataPos), true);
        break;
    case DumpSub::masterFx:
        master->import_FX(unpackFrom(m, dataPos), true);
        break;
    case DumpSub::masterEdit:
        master->import_EDIT(unpackFrom(m, dataPos), true);
        break;
    case DumpSub::masterVolp:
        master->import_VOLP(unpackFrom(m, dataPos), true);
        break;
    default:
        break;
    }
}

int QN8Class::ReceiveBUFR_Setup(const juce::MemoryBlock& m, int, int, int sub, int index)
{
    // Zones report their own index, so these two numbers stay distinct from them only while
    // TakesZone accepts no index above 15.
    constexpr int basePart = 16, fxPart = 17;
    const int n = sizeOf(m);
    if (n < minDump) return -1;
    switch (sub)
    {
    case DumpSub::setupBase:
    {
        if (n != baseMessage) return -1;
        juce::MemoryBlock name;
        GetArray(m, name, dataPos, nameLength);
        multiEdit->importBASE(name, unpackFrom(m, namedDataPos), true);
        return basePart;
    }
    case DumpSub::setupFx:
        if (n != setupFXMessage) return -1;
        multiEdit->importFX(unpackFrom(m, dataPos), true);
        return fxPart;
    case DumpSub::setupZone:
        // The edit buffer itself decides which zones it takes, and is asked before anything is
        // unpacked.
        if (!multiEdit->TakesZone(index)) return -1;
        multiEdit->importZONE(unpackFrom(m, dataPos), index, true);
        return index;
    default:
        return -1;
    }
}

void QN8Class::ReceiveBUFR_FX_Chain(const juce::MemoryBlock& m, int sub, int index)
{
    // A chain needs at least one byte behind its name, while a box has no name and needs only the
    // shortest dump. The box number is the distance from the first box sub, so firstChainBox + 2
    // is box 2.
    if (sub == DumpSub::chain)
    {
        // The chain's name comes first; a message too short to hold it is no chain.
        if (sizeOf(m) > namedDataPos) fxChainBank->importCHAIN(unpackFrom(m, namedDataPos), 0, index);
    }
    else if (sub >= DumpSub::firstChainBox && sub <= DumpSub::lastChainBox && sizeOf(m) >= minDump)
        fxChainBank->importCHAINBOX(unpackFrom(m, dataPos), 0, index, sub - DumpSub::firstChainBox);
}
