/*
 * Builds the request bodies for the instrument and tracks the chunked reading of one object;
 * sending is left to the caller. RECEIVE_DATA queues a message and broadcasts, and the listener
 * empties the queue with TakeReceived and parses the replies with ReadInfo and ReadLoad. After
 * StartRead, TakeInfo must accept the object's IOI_INFO before TakeLoad accepts any chunk, because
 * it sets the size. Both hand back the next body to send, and `currentType`, `currentId` and the
 * length of `objectBuffer` decide whether a reply belongs to the read.
 */
#include "FIFO_Class.h"

#include "SysExPacking.h"
#include "base/IoiBytes.h"
#include "base/OwnSysEx.h"

namespace
{
using IoiBytes::byteAt;
using IoiBytes::sizeOf;

// Positions in a received object-protocol message without its F0.
constexpr int typePos = 4;
constexpr int commandPos = 5;
// An IOI_NACK's reason follows a zero byte, where other replies carry their
// object's type.
constexpr int reasonPos = 7;
// Type and ID take two bytes each, offset and length three each, so the fields of an IOI_LOAD
// start at 7, 9, 11 and 14 and its packed data at 17.
constexpr int objTypePos = 7;
constexpr int idPos = 9;
// In an IOI_INFO the object's size stands at this position.
constexpr int offsetPos = 11;
constexpr int lengthPos = 14;
constexpr int infoNamePos = 15;
constexpr int loadDataPos = 17;
// Up to the size field, and up to the length field, sum and F7.
constexpr int minInfo = 14;
// The data position 17 plus the three tail bytes, so a message with an empty chunk still passes.
constexpr int minLoad = 20;
// Two sum bytes and the F7 follow the packed chunk.
constexpr int loadTail = 3;
// Name bytes below this show as spaces.
constexpr int firstNameChar = 0x14;

// id 0 asks for the edit buffer at (editBank, editSub, editIndex); any other
// id for the stored object.
juce::MemoryBlock ask(int type, int id, int sub, int index, int editBank, int editSub, int editIndex)
{
    return id != 0 ? FIFO_Class::DUMP_REQUEST(id, type, OwnSysEx::storedBank, sub, index)
                   : FIFO_Class::DUMP_REQUEST(0, type, editBank, editSub, editIndex);
}

// Kinds the instrument keeps no edit buffer of: id 0 is no request.
juce::MemoryBlock askStoredOnly(int type, int id, int sub)
{
    return id != 0 ? FIFO_Class::DUMP_REQUEST(id, type, OwnSysEx::storedBank, sub, 0) : juce::MemoryBlock();
}
} // namespace

juce::MemoryBlock FIFO_Class::DUMP_REQUEST(int number, int type, int bank, int sub, int index)
{
    // Four placeholder bytes for the head, the fields, a 00 and F7.
    juce::MemoryBlock m(4, true);
    // The number is split into two seven-bit bytes, high part first: 300 goes out as 2 and 44.
    for (const int field : {type, number >> 7, number, bank, sub, index}) IoiBytes::append7(m, field);
    IoiBytes::append7(m, 0);
    IoiBytes::end(m);
    return m;
}

// In the program requests, the channel takes the place of the bank when the edit buffer is asked
// for; for a stored program it has no effect.
juce::MemoryBlock FIFO_Class::ASK_PROGRAM_COMM(int id, int ch)
{
    return ask(OwnSysEx::BUFR_PROGRAM, id, DumpSub::programCommon, 0, ch, DumpSub::programCommon, 0);
}
juce::MemoryBlock FIFO_Class::ASK_PROGRAM_LAYER(int id, int ch, int layer)
{
    // The layer travels in the index byte, for the stored program and the edit buffer alike.
    return ask(OwnSysEx::BUFR_PROGRAM, id, DumpSub::programLayer, layer, ch, DumpSub::programLayer, layer);
}
juce::MemoryBlock FIFO_Class::ASK_PROGRAM_ZB5(int id, int ch)
{
    return ask(OwnSysEx::BUFR_PROGRAM, id, DumpSub::programOrgan, 0, ch, DumpSub::programOrgan, 0);
}
juce::MemoryBlock FIFO_Class::ASK_SUMMARY_PROGRAM(int id, int ch)
{
    return ask(OwnSysEx::BUFR_PROGRAM, id, DumpSub::programSummary, 0, ch, DumpSub::programSummary, 0);
}
juce::MemoryBlock FIFO_Class::ASK_PROGRAM_INFO(int id, int ch)
{
    return ask(OwnSysEx::BUFR_PROGRAM, id, DumpSub::programInfo, 0, ch, DumpSub::programInfo, 0);
}
juce::MemoryBlock FIFO_Class::ASK_PROGRAM_ARP(int id, int ch)
{
    return ask(OwnSysEx::BUFR_PROGRAM, id, DumpSub::programArp, 0, ch, DumpSub::programArp, 0);
}
// The master requests carry no ID or channel; only the sub byte tells them apart.
juce::MemoryBlock FIFO_Class::ASK_MASTER_MIDI()
{
    return DUMP_REQUEST(0, OwnSysEx::BUFR_MASTER, 0, DumpSub::masterMidi, 0);
}
juce::MemoryBlock FIFO_Class::ASK_MASTER_FX()
{
    return DUMP_REQUEST(0, OwnSysEx::BUFR_MASTER, 0, DumpSub::masterFx, 0);
}
juce::MemoryBlock FIFO_Class::ASK_MASTER_EDIT()
{
    return DUMP_REQUEST(0, OwnSysEx::BUFR_MASTER, 0, DumpSub::masterEdit, 0);
}
juce::MemoryBlock FIFO_Class::ASK_MASTER_VOLP()
{
    return DUMP_REQUEST(0, OwnSysEx::BUFR_MASTER, 0, DumpSub::masterVolp, 0);
}
juce::MemoryBlock FIFO_Class::ASK_ALG(int id, int ch, int index)
{
    // The two forms differ in more than the bank: a stored object uses sub 0 and index 0, the edit
    // buffer sub 1 and the given index.
    return ask(OwnSysEx::BUFR_ALG, id, 0, 0, ch, 1, index);
}
juce::MemoryBlock FIFO_Class::ASK_SETUP_BASE(int id)
{
    // Setups have no channel, so the edit buffer is asked for with bank 0.
    return ask(OwnSysEx::BUFR_SETUP, id, DumpSub::setupBase, 0, 0, DumpSub::setupBase, 0);
}
juce::MemoryBlock FIFO_Class::ASK_SETUP_FX(int id)
{
    return ask(OwnSysEx::BUFR_SETUP, id, DumpSub::setupFx, 0, 0, DumpSub::setupFx, 0);
}
juce::MemoryBlock FIFO_Class::ASK_SETUP_ZONE(int id, int zone)
{
    return ask(OwnSysEx::BUFR_SETUP, id, DumpSub::setupZone, zone, 0, DumpSub::setupZone, zone);
}
juce::MemoryBlock FIFO_Class::ASK_SUMMARY_SETUP(int id)
{
    return ask(OwnSysEx::BUFR_SETUP, id, DumpSub::setupSummary, 0, 0, DumpSub::setupSummary, 0);
}
juce::MemoryBlock FIFO_Class::ASK_FX_CHAIN(int id, int ch, int index)
{
    // The index reaches only the edit-buffer request; a stored chain is asked for with index 0.
    return ask(OwnSysEx::BUFR_FXCHAIN, id, DumpSub::chain, 0, ch, DumpSub::chain, index);
}
juce::MemoryBlock FIFO_Class::ASK_FX_CHAINBOX(int id, int ch, int box, int index)
{
    // Boxes count from 0 and each has its own sub number; the box is not range-checked here.
    return ask(OwnSysEx::BUFR_FXCHAIN, id, DumpSub::firstChainBox + box, 0, ch, DumpSub::firstChainBox + box,
               index);
}
juce::MemoryBlock FIFO_Class::ASK_FX_PRESET(int id, int, int)
{
    // The two unnamed arguments have no effect on the request.
    return askStoredOnly(OwnSysEx::FX_PRESET, id, 2);
}
juce::MemoryBlock FIFO_Class::ASK_SONG(int id)
{
    return askStoredOnly(OwnSysEx::SONG, id, 0);
}
juce::MemoryBlock FIFO_Class::ASK_PATTERN_SHIFT(int id)
{
    return askStoredOnly(OwnSysEx::PAT_SHIFT, id, 0);
}
juce::MemoryBlock FIFO_Class::ASK_PATTERN_VEL(int id)
{
    return askStoredOnly(OwnSysEx::PAT_VEL, id, 0);
}
juce::MemoryBlock FIFO_Class::ASK_PATTERN_INT(int id)
{
    return askStoredOnly(OwnSysEx::PAT_INT, id, 0);
}

juce::MemoryBlock FIFO_Class::WRITE_MASTER()
{
    // Unlike the dump requests, this body has no placeholder bytes in front: the type is its first
    // byte.
    const juce::uint8 b[] = {OwnSysEx::BUFR_MASTER, 0, 0, 0, 0, 0, 0x11, 0xF7};
    return juce::MemoryBlock(b, sizeof(b));
}

juce::MemoryBlock FIFO_Class::OpenBody(int type, int id)
{
    auto m = IoiBytes::body(IOI_OPEN);
    IoiBytes::append14(m, type);
    IoiBytes::append14(m, id);
    IoiBytes::end(m);
    return m;
}

juce::MemoryBlock FIFO_Class::DumpBody(int type, int id, int offset, int length)
{
    auto m = IoiBytes::body(IOI_DUMP);
    IoiBytes::append14(m, type);
    IoiBytes::append14(m, id);
    // Offset and length have 21 bits each, so 2097151 is the largest value either can carry.
    IoiBytes::append21(m, offset);
    IoiBytes::append21(m, length);
    IoiBytes::end(m);
    return m;
}

int FIFO_Class::CommandOf(const juce::MemoryBlock& received)
{
    if (sizeOf(received) <= commandPos) return -1;
    const int type = byteAt(received, typePos);
    // Messages marked with either of the two type bytes count as object protocol; anything else
    // gives -1, which matches no command.
    return type == sysExType || type == OwnSysEx::OBJECT_PROTOCOL_IN ? byteAt(received, commandPos) : -1;
}

int FIFO_Class::NackReason(const juce::MemoryBlock& received)
{
    if (CommandOf(received) != IOI_NACK || sizeOf(received) <= reasonPos) return -1;
    const int reason = byteAt(received, reasonPos);
    // An F7 at this place is the end of the message, so the refusal came without a reason.
    return reason == 0xF7 ? -1 : reason;
}

bool FIFO_Class::SaysEmpty(int reason)
{
    return reason < 0 || reason == nackBadTypeOrId || reason == nackObjectNotFound;
}

bool FIFO_Class::ReadInfo(const juce::MemoryBlock& received, Info& info)
{
    if (sizeOf(received) < minInfo || CommandOf(received) != IOI_INFO) return false;
    info.type = IoiBytes::read14(received, objTypePos);
    info.id = IoiBytes::read14(received, idPos);
    info.size = IoiBytes::read21(received, offsetPos);
    // The closing F7 is no name byte.
    const int nameEnd = std::min(infoNamePos + nameLength, sizeOf(received) - 1);
    info.name.clear();
    // The loop runs over the full name length whatever the message holds, so the name always has
    // 20 characters. In a message of 20 bytes the F7 is at 19, so the name gets the four bytes
    // from 15 to 18 and 16 spaces.
    for (int i = infoNamePos; i < infoNamePos + nameLength; ++i)
    {
        const int c = i < nameEnd ? byteAt(received, i) : ' ';
        info.name += juce::String::charToString(static_cast<juce::juce_wchar>(c < firstNameChar ? ' ' : c));
    }
    info.nameBlock.setSize(nameLength);
    // Relies on the name having been filled to its full length above.
    for (int i = 0; i < nameLength; ++i) info.nameBlock[i] = static_cast<char>(info.name[i]);
    return true;
}

bool FIFO_Class::ReadLoad(const juce::MemoryBlock& received, Load& load)
{
    if (sizeOf(received) < minLoad || CommandOf(received) != IOI_LOAD) return false;
    load.type = IoiBytes::read14(received, objTypePos);
    load.id = IoiBytes::read14(received, idPos);
    load.offset = IoiBytes::read21(received, offsetPos);
    load.length = IoiBytes::read21(received, lengthPos);
    juce::MemoryBlock packed;
    // With the shortest accepted message of 20 bytes, this is 17, and the packed block stays
    // empty.
    const int end = sizeOf(received) - loadTail;
    if (end > loadDataPos)
        packed.replaceAll(static_cast<const char*>(received.getData()) + loadDataPos,
                          static_cast<size_t>(end - loadDataPos));
    // The length field is what the sender states and the data what really arrived; the two may
    // differ, and TakeLoad allows for that.
    load.data = zivclass::DATA_UN_PACK(packed);
    return true;
}

void FIFO_Class::RECEIVE_DATA(const juce::MemoryBlock& message)
{
    // The message has to be in the queue before the broadcast. JUCE may merge several broadcasts
    // into one callback, so a listener must take the whole queue and not just one message.
    receivedMessages.add(message);
    notifyCode = notifyReceived;
    sendChangeMessage();
}

juce::Array<juce::MemoryBlock> FIFO_Class::TakeReceived()
{
    juce::Array<juce::MemoryBlock> taken;
    // Swapping with an empty array hands over the messages without copying them and empties the
    // queue in one step.
    taken.swapWith(receivedMessages);
    return taken;
}

void FIFO_Class::StartRead(int type, int first, int last, int mode)
{
    // Messages still queued from before are dropped, so they can't be taken for replies to this
    // read.
    receivedMessages.clear();
    running = true;
    waiting = false;
    currentId = firstId = first;
    currentType = type;
    lastId = last;
    lastOffset = 0;
    lastLength = 0;
    ioiMode = mode;
    // While this is 0, TakeLoad ignores every chunk, so data can't be gathered before TakeInfo has
    // set a size.
    objectSize = 0;
    objectBuffer.reset();
    objectName.reset();
}

void FIFO_Class::STOP_RECEIVE()
{
    waiting = false;
    // From here on TakeInfo and TakeLoad ignore all replies. The bytes and the name gathered so
    // far stay in place until the next read.
    running = false;
    objectSize = 0;
    notifyCode = notifyStopped;
    sendChangeMessage();
}

FIFO_Class::Step FIFO_Class::TakeInfo(const Info& info, juce::MemoryBlock& next)
{
    next.reset();
    // A reply for another object, or one that arrives after the stop, changes nothing but the
    // cleared `next`.
    if (!running || info.type != currentType || info.id != currentId) return Step::ignored;
    lastLength = info.size;
    objectName = info.nameBlock;
    objectBuffer.reset();
    // Leaves before the size is set, so in this mode a chunk that arrives anyway is not gathered.
    if (ioiMode == GET_NAME) return Step::named;
    objectSize = std::max(0, info.size);
    // In the remaining modes the name and size are kept, but no data is asked for.
    if (ioiMode != GET_BANK && ioiMode != GET_ONE) return Step::ignored;
    if (objectSize == 0) return Step::complete;
    lastOffset = 0;
    // An object of 5000 bytes is asked for as 2048 bytes at 0, 2048 at 2048 and 904 at 4096;
    // TakeLoad builds the later requests.
    next = DumpBody(currentType, currentId, 0, std::min(objectSize, readChunk));
    return Step::request;
}

FIFO_Class::Step FIFO_Class::TakeLoad(const Load& load, juce::MemoryBlock& next)
{
    next.reset();
    // The number of bytes gathered is also the only offset accepted next, so a repeated or skipped
    // chunk is ignored, as is any chunk after the object is whole.
    const int gathered = sizeOf(objectBuffer);
    if (!running || objectSize <= 0 || load.type != currentType || load.id != currentId ||
        load.offset != gathered || gathered >= objectSize)
        return Step::ignored;
    lastLength = load.length;
    lastOffset = load.offset;

    // A first chunk that already holds the whole object is the object.
    if (gathered == 0 && sizeOf(load.data) >= objectSize)
    {
        // All unpacked bytes are kept and the stated length is not consulted, so the buffer may be
        // longer than objectSize.
        objectBuffer = load.data;
        return Step::complete;
    }
    // Takes the least of what the message states, what was unpacked and what is still missing.
    // With 4096 of 5000 bytes gathered, a chunk stating 904 but unpacking to 910 adds 904.
    const int take = std::min({std::max(0, load.length), sizeOf(load.data), objectSize - gathered});
    // A chunk that adds nothing would only be asked for again.
    if (take <= 0) return Step::ignored;
    objectBuffer.append(load.data.getData(), static_cast<size_t>(take));

    const int now = gathered + take;
    if (now >= objectSize) return Step::complete;
    // Moves on to the offset being asked for; after the last chunk it stays at that chunk's own
    // start.
    lastOffset = now;
    next = DumpBody(currentType, currentId, now, std::min(readChunk, objectSize - now));
    return Step::request;
}

juce::MemoryBlock FIFO_Class::GetArray(const juce::MemoryBlock& block, int from, int to)
{
    const int a = juce::jlimit(0, sizeOf(block), from);
    // The lower limit is `a`, so an end before the start gives an empty block, not a negative
    // length. For a block of 10 bytes, 4 to 99 gives the last 6.
    const int b = juce::jlimit(a, sizeOf(block), to);
    return juce::MemoryBlock(static_cast<const char*>(block.getData()) + a, static_cast<size_t>(b - a));
}
