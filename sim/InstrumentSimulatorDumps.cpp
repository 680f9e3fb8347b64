/*
 * Answers the system's requests for dumps and objects, and takes the dumps it sends into the edit
 * buffers. A dump message is split into its fields, then either answered from simulator memory or
 * unpacked and laid over a part of an edit buffer; both ways find program images through the same
 * lookup and cut parts by positions read from the image itself. The object protocol is a separate
 * path with state: an object must be opened before its chunks can be read, and the opened one is
 * remembered in the memory. Answers leave through reply(), so the silent and late faults apply to
 * them.
 */
#include "sim/InstrumentSimulator.h"

#include "base/ImageBytes.h"
#include "base/IoiBytes.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "model/ImageSplice.h"
#include "model/ObjMultiClass.h"
#include "model/ProgramBlocks.h"
#include "protocol/SysExPacking.h"

namespace PB = ProgramBlocks;

namespace
{
using IoiBytes::byteAt;
using IoiBytes::sizeOf;
using OwnSysEx::dataByte;

using ImageSplice::cut;
using ImageSplice::layerCount;
using ImageSplice::nameLength;
using ImageSplice::overlay;
using ImageSplice::replaceRange;
using ImageSplice::tailOf;
using ImageSplice::zonesOf;

// A dump request: the head and the fields up to the mode, then F7.
constexpr int requestLength = OwnSysEx::dataIndex + 1;

// Setups of the new layout: where the Base and FX blocks lie and where the
// zone count stands.
constexpr int setupBasePos = 23;
constexpr int setupBaseSize = 45;
// The FX block follows the Base directly: 23 + 45 = 68. It runs up to, not including, byte 462.
constexpr int setupFXPos = 68;
constexpr int setupFXSize = 394;

// The master blocks as the simulator keeps them (EDIT, FX, MIDI, VOLP) by
// the sub byte of a master request (MIDI, FX, Edit, VolP).
constexpr int masterSlotOfSub[] = {2, 1, 0, 3};

// An arpeggiator dump carries four bytes before the arpeggiator image that
// the program holds; the system skips them unread.
constexpr int arpLead = 4;

// The chains a program names in its Common: Insert, Aux 1, Aux 2.
constexpr int chainWordPos[] = {109, 121, 133};

// The name goes out as it is, ahead of the packed data. No F7 is appended here, unlike in the
// object protocol's load, which packs with false and adds its checksum and F7 itself.
juce::MemoryBlock dumpMessage(int type, int number, int bank, int sub, int index,
                              const juce::MemoryBlock& name, const juce::MemoryBlock& data)
{
    // The number travels high part first: 300 goes out as 2 and 44. handleDumpMessage() puts it
    // together in the same order.
    const juce::uint8 head[] = {0xF0,
                                0x07,
                                0x42,
                                0x01,
                                InstrumentSimulator::deviceId,
                                dataByte(type),
                                dataByte(number >> 7),
                                dataByte(number),
                                dataByte(bank),
                                dataByte(sub),
                                dataByte(index),
                                OwnSysEx::lastPart};
    juce::MemoryBlock m(head, sizeof(head));
    m.append(name.getData(), name.getSize());
    const auto packed = zivclass::DATA_PACK(data, true);
    m.append(packed.getData(), packed.getSize());
    return m;
}

void append(juce::MemoryBlock& m, std::initializer_list<int> bytes)
{
    for (int v : bytes)
    {
        const auto byte = static_cast<juce::uint8>(v);
        m.append(&byte, 1);
    }
}

// Head, the object-protocol type, the command, its 00, then the fields.
juce::MemoryBlock ioiMessage(int command, std::initializer_list<int> fields)
{
    juce::MemoryBlock m;
    // These are eight bytes, so the fields start at index 8, where handleObjectProtocol() also
    // reads the type of a request. The F7 is left to the caller, since a load still has data to
    // append.
    append(m, {0xF0, 0x07, 0x42, 0x01, InstrumentSimulator::deviceId, 0x5A, command, 0});
    append(m, fields);
    return m;
}

} // namespace

// The number counts only for the stored bank. For other banks the bank is a channel and the number
// is ignored. The pointer leads into the memory itself, so writing through it changes the program.
juce::MemoryBlock* InstrumentSimulator::programOf(int number, int bank)
{
    if (bank == OwnSysEx::storedBank)
    {
        auto it = memory.objects.find({programType, number});
        return it != memory.objects.end() ? &it->second : nullptr;
    }
    if (bank < 0 || bank >= SimMemory::numChannels) return nullptr;
    auto& edit = memory.programEdit[static_cast<size_t>(bank)];
    // An edit buffer that was never filled counts as no program, so callers need no check for an
    // empty image.
    return edit.isEmpty() ? nullptr : &edit;
}

void InstrumentSimulator::handleDumpMessage(int type, const juce::MemoryBlock& m)
{
    if (sizeOf(m) < requestLength) return;
    using namespace OwnSysEx;
    const int number = byteAt(m, numberHighIndex) * 128 + byteAt(m, numberLowIndex);
    const int bank = byteAt(m, bankIndex), sub = byteAt(m, subIndex), index = byteAt(m, itemIndex),
              mode = byteAt(m, modeIndex);
    // A request is told from a dump by mode 0 and its exact length. A dump is taken only under
    // number 0; other messages are dropped without an answer.
    if (mode == 0 && sizeOf(m) == requestLength)
        answerDumpRequest(type, number, bank, sub, index);
    else if ((mode == lastPart || mode == moreToFollow) && number == 0)
    {
        storeDump(type, bank, sub, index, zivclass::DATA_UN_PACK(cut(m, dataIndex, sizeOf(m) - dataIndex)));
        markChanged();
    }
}

void InstrumentSimulator::answerDumpRequest(int type, int number, int bank, int sub, int index)
{
    const juce::MemoryBlock noName;
    // The reply repeats the number, bank, sub and index of the request, whatever object the data
    // was found in.
    auto send = [&](const juce::MemoryBlock& name, const juce::MemoryBlock& data)
    { reply(dumpMessage(type, number, bank, sub, index, name, data)); };
    // A missing object is answered as the instrument answers it: a dump that
    // carries no data, which the system ignores.
    auto missing = [&] { send(noName, noName); };

    if (type == OwnSysEx::BUFR_PROGRAM)
    {
        const auto* image = programOf(number, bank);
        if (image == nullptr) return missing();
        const auto t = tailOf(*image);
        switch (sub)
        {
        case DumpSub::programCommon:
            // The Common alone; the other parts are asked for one by one.
            send(cut(*image, 0, nameLength), cut(*image, PB::commonPos, PB::commonSize));
            break;
        case DumpSub::programLayer:
            // A layer index past the last one gets no answer at all, whereas a missing program
            // gets an empty dump.
            if (index < layerCount(*image)) send(noName, cut(*image, PB::layerPos(index), PB::layerSize));
            break;
        case DumpSub::programOrgan:
            send(noName, cut(*image, PB::zb5Pos, PB::zb5Size));
            break;
        case DumpSub::programInfo:
            send(noName, cut(*image, t.infoPos, t.infoLen));
            break;
        case DumpSub::programVpt:
            send(noName, cut(*image, t.vptPos, t.vptLen));
            break;
        case DumpSub::programArp:
        {
            // Four zero bytes stand in for the lead; storeDump() cuts the same four off again. The
            // arpeggiator is the last part of the image, so it reaches to the end.
            juce::MemoryBlock arp(arpLead, true);
            const auto held = cut(*image, t.arpPos, sizeOf(*image) - t.arpPos);
            arp.append(held.getData(), held.getSize());
            send(noName, arp);
            break;
        }
        default:
            break;
        }
    }
    else if (type == OwnSysEx::BUFR_MASTER)
    {
        // The request's sub byte and the memory's slots are ordered differently: sub 0 reads slot
        // 2, sub 2 reads slot 0. The table needs an entry for each of the numMasterBlocks.
        if (sub >= 0 && sub < SimMemory::numMasterBlocks)
            send(noName, memory.master[static_cast<size_t>(masterSlotOfSub[sub])]);
    }
    else if (type == OwnSysEx::BUFR_SETUP)
    {
        // Every bank but the stored one means the single setup edit buffer.
        const juce::MemoryBlock* setup = &memory.setupEdit;
        if (bank == OwnSysEx::storedBank)
        {
            auto it = memory.objects.find({setupType, number});
            if (it == memory.objects.end()) return missing();
            setup = &it->second;
        }
        if (setup->isEmpty()) return missing();
        // The fixed Base and FX positions hold only for the new layout, so a setup of another
        // layout gets no answer for those two. Zones are located by zonesOf() and do not depend on
        // this test.
        const bool newLayout = ObjMultiClass::IsNewLayout(*setup);
        if (sub == DumpSub::setupBase && newLayout)
            send(cut(*setup, 0, nameLength), cut(*setup, setupBasePos, setupBaseSize));
        else if (sub == DumpSub::setupFx && newLayout)
            send(noName, cut(*setup, setupFXPos, setupFXSize));
        else if (sub == DumpSub::setupZone)
        {
            int count = 0;
            const auto zones = zonesOf(*setup, count);
            if (index >= 0 && index < count)
            {
                const auto& z = zones[static_cast<size_t>(index)];
                send(noName, cut(*setup, z.start, z.length));
            }
        }
    }
    else if (type == OwnSysEx::BUFR_FXCHAIN && sub == DumpSub::chain)
    {
        // For the stored bank the number is the chain's ID. For a channel, the index 0 to 2 picks
        // one of the words in that channel's program, and the word gives the ID; index 1 reads it
        // at byte 121 of the image.
        int chain = number;
        if (bank != OwnSysEx::storedBank)
        {
            const auto* image = programOf(0, bank);
            if (image == nullptr || index < 0 || index > 2) return;
            chain = BoundedBytes(*image).u16(chainWordPos[index]);
        }
        auto it = memory.objects.find({ObjType::fxChain, chain});
        if (it == memory.objects.end()) return missing();
        send(cut(it->second, 0, nameLength), cut(it->second, nameLength, sizeOf(it->second) - nameLength));
    }
}

// Only program edit buffers and zones of the setup edit buffer are written here; dumps of other
// kinds change nothing.
void InstrumentSimulator::storeDump(int type, int bank, int sub, int index, const juce::MemoryBlock& data)
{
    if (type == OwnSysEx::BUFR_PROGRAM)
    {
        // programOf() would find stored program 0 for the stored bank, so that bank is turned away
        // here: a dump must not overwrite a stored object.
        auto* image = programOf(0, bank);
        if (image == nullptr || bank == OwnSysEx::storedBank) return;
        // The positions are worked out afresh for each dump, because replacing a part by one of
        // another length shifts what follows it. They are stale after a replaceRange().
        const auto t = tailOf(*image);
        switch (sub)
        {
        case DumpSub::programCommon:
            // The Common, then the name when it comes along.
            overlay(*image, PB::commonPos, cut(data, 0, std::min(sizeOf(data), PB::commonSize)));
            // The name arrives behind the Common inside the packed data, while an outgoing dump
            // carries it in front, unpacked. A name that is cut short is ignored.
            if (sizeOf(data) >= PB::commonSize + nameLength)
                overlay(*image, 0, cut(data, PB::commonSize, nameLength));
            break;
        case DumpSub::programLayer:
            // Layers and the organ block have a fixed size and are overlaid in place, so data of
            // another length is refused rather than shifting the parts behind.
            if (index < layerCount(*image) && sizeOf(data) == PB::layerSize)
                overlay(*image, PB::layerPos(index), data);
            break;
        case DumpSub::programOrgan:
            if (sizeOf(data) == PB::zb5Size) overlay(*image, PB::zb5Pos, data);
            break;
        case DumpSub::programInfo:
            replaceRange(*image, t.infoPos, t.infoLen, data);
            break;
        case DumpSub::programVpt:
            replaceRange(*image, t.vptPos, t.vptLen, data);
            break;
        case DumpSub::programArp:
            // Exactly four bytes of data are accepted too and leave an empty arpeggiator part.
            if (sizeOf(data) >= arpLead)
                replaceRange(*image, t.arpPos, sizeOf(*image) - t.arpPos,
                             cut(data, arpLead, sizeOf(data) - arpLead));
            break;
        default:
            break;
        }
    }
    else if (type == OwnSysEx::BUFR_SETUP && bank == 0 && sub == DumpSub::setupZone &&
             !memory.setupEdit.isEmpty())
    {
        int count = 0;
        const auto zones = zonesOf(memory.setupEdit, count);
        if (index >= 0 && index < count)
        {
            const auto& z = zones[static_cast<size_t>(index)];
            replaceRange(memory.setupEdit, z.start, z.length, data);
        }
    }
}

// Opens a stored object, or reads a chunk of the opened one. Every other
// command is left unanswered.
void InstrumentSimulator::handleObjectProtocol(const juce::MemoryBlock& m)
{
    constexpr int commandPos = 6, typePos = 8, idPos = 10, offsetPos = 12, lengthPos = 15;
    // No object of that type and ID; one the instrument keeps to itself.
    constexpr int nackBadTypeOrId = 3, nackBeingEdited = 9;
    // Thirteen bytes hold the head, type, ID and F7. Reading a chunk also needs offset and length,
    // hence the 19 asked for below.
    if (sizeOf(m) < 13) return;
    const int command = byteAt(m, commandPos);
    const int type = IoiBytes::read14(m, typePos), id = IoiBytes::read14(m, idPos);
    const bool refused = refusedObjects.count({type, id}) > 0;
    // The reason depends on the refusal alone. An object that is there but was not opened is
    // answered with 3, and a refused ID with 9 even if nothing is stored under it.
    auto nack = [&] { reply(ioiMessage(0x03, {refused ? nackBeingEdited : nackBadTypeOrId, 0xF7})); };

    auto it = memory.objects.find({type, id});
    const bool present = it != memory.objects.end() && sizeOf(it->second) >= nameLength && !refused;

    if (command == 0x20)
    {
        // Set on failure as well, so a failed open also closes the object opened before.
        memory.objectOpen = present;
        memory.openedObject = {type, id};
        if (!present) return nack();
        // Sizes and offsets in this protocol leave out the name. They go out in seven-bit groups,
        // lowest first: 20000 becomes 32, 28, 1.
        const int objectSize = sizeOf(it->second) - nameLength;
        auto info = ioiMessage(0x05, {type & 0x7F, type >> 7, id & 0x7F, id >> 7, objectSize & 0x7F,
                                      (objectSize >> 7) & 0x7F, objectSize >> 14, 0});
        for (int i = 0; i < nameLength; ++i) append(info, {byteAt(it->second, i) & 0x7F});
        append(info, {0xF7});
        reply(info);
    }
    else if (command == 0x00 && sizeOf(m) >= 19)
    {
        // Presence is checked again, since the object may have been refused or removed after it
        // was opened.
        if (!present || !memory.objectOpen || memory.openedObject != std::make_pair(type, id)) return nack();
        const int objectSize = sizeOf(it->second) - nameLength;
        const int offset = IoiBytes::read21(m, offsetPos);
        // Clamped to what is left: with 1000 bytes of data, asking for 200 at offset 900 yields
        // 100. An offset at or past the end yields a load with length 0, not a refusal.
        const int length = std::clamp(IoiBytes::read21(m, lengthPos), 0, std::max(0, objectSize - offset));
        const auto chunk = cut(it->second, nameLength + static_cast<long long>(offset), length);
        const auto packed = zivclass::DATA_PACK(chunk, false);
        int sum = 0;
        // The checksum runs over the packed bytes, as unsigned values, and is kept to 14 bits: a
        // sum of 20000 becomes 3616, sent as 32 and 28.
        for (size_t i = 0; i < packed.getSize(); ++i) sum += static_cast<juce::uint8>(packed[i]);
        sum %= 16384;
        // The length reported is the clamped one and counts bytes before packing, so it is not the
        // number of bytes that follow.
        auto load =
            ioiMessage(0x01, {type & 0x7F, type >> 7, id & 0x7F, id >> 7, offset & 0x7F, (offset >> 7) & 0x7F,
                              offset >> 14, length & 0x7F, (length >> 7) & 0x7F, length >> 14});
        load.append(packed.getData(), packed.getSize());
        append(load, {sum & 0x7F, sum >> 7, 0xF7});
        reply(load);
    }
}
