#include "sim/SimMemoryFile.h"

#include "base/ObjType.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

namespace SimMemoryFile
{
namespace
{
constexpr char magic[] = "CadraQSSimMem";
constexpr int version = 1;
constexpr char endMark[] = "END";
// No object of the instrument comes near this; a larger size is damage.
constexpr int largestBlock = 1 << 20;
constexpr int largestNumber = 16383;

void writeBlock(juce::MemoryOutputStream& out, const juce::MemoryBlock& b)
{
    out.writeInt(static_cast<int>(b.getSize()));
    out.write(b.getData(), b.getSize());
}

// Every read checks what is left, so a short or foreign file fails cleanly.
class Reader
{
public:
    explicit Reader(const juce::MemoryBlock& bytes) : in(bytes, false) {}

    bool number(int& v, int lowest, int highest)
    {
        if (in.getNumBytesRemaining() < 4) return ok = false;
        v = in.readInt();
        if (v < lowest || v > highest) ok = false;
        return ok;
    }

    bool block(juce::MemoryBlock& b)
    {
        int size = 0;
        if (!number(size, 0, largestBlock) || in.getNumBytesRemaining() < size) return ok = false;
        b.setSize(static_cast<size_t>(size));
        if (size > 0) in.read(b.getData(), size);
        return true;
    }

    bool text(const char* expected)
    {
        const auto length = std::strlen(expected);
        juce::MemoryBlock got;
        if (in.getNumBytesRemaining() < static_cast<juce::int64>(length)) return ok = false;
        got.setSize(length);
        in.read(got.getData(), static_cast<int>(length));
        if (got != juce::MemoryBlock(expected, length)) ok = false;
        return ok;
    }

    bool atEnd() { return in.isExhausted(); }

    juce::MemoryInputStream in;
    bool ok = true;
};
} // namespace

juce::MemoryBlock write(const SimMemory& memory, const Objects& factory)
{
    juce::MemoryOutputStream out;
    out.write(magic, std::strlen(magic));
    out.writeInt(version);
    std::vector<const std::pair<const std::pair<int, int>, juce::MemoryBlock>*> own;
    const auto isFactorys = [&factory](const Objects::key_type& key, const juce::MemoryBlock& object)
    {
        const auto f = factory.find(key);
        return f != factory.end() && f->second.size() == object.getSize() &&
               std::memcmp(f->second.data(), object.getData(), object.getSize()) == 0;
    };
    for (const auto& entry : memory.objects)
        if (!isFactorys(entry.first, entry.second)) own.push_back(&entry);
    out.writeInt(static_cast<int>(own.size()));
    for (const auto* entry : own)
    {
        out.writeInt(entry->first.first);
        out.writeInt(entry->first.second);
        writeBlock(out, entry->second);
    }
    for (size_t c = 0; c < SimMemory::numChannels; ++c)
    {
        out.writeInt(memory.channelProgram[c]);
        writeBlock(out, memory.programEdit[c]);
    }
    out.writeInt(memory.currentSetup);
    writeBlock(out, memory.setupEdit);
    for (const auto& block : memory.master) writeBlock(out, block);
    out.writeInt(memory.currentChannel);
    out.writeInt(memory.playingMode);
    out.write(endMark, std::strlen(endMark));
    return out.getMemoryBlock();
}

namespace
{
constexpr size_t recordHead = 12;
constexpr int storedTypes[] = {
    ObjType::intonation, ObjType::song,         ObjType::keyMap,          ObjType::program,
    ObjType::algorithm,  ObjType::fxPreset,     ObjType::setup,           ObjType::fxChain,
    ObjType::sample,     ObjType::shiftPattern, ObjType::velocityPattern, ObjType::arpPreset};

int intAt(const juce::MemoryBlock& bytes, size_t at)
{
    // As the stream writes them: least significant byte first.
    return static_cast<int>(juce::ByteOrder::littleEndianInt(static_cast<const char*>(bytes.getData()) + at));
}

// Where the record at `at` ends, when its head is one the writer makes (a
// stored type, an ID, a size) and its bytes are all there.
std::optional<size_t> recordEnd(const juce::MemoryBlock& bytes, size_t at)
{
    if (at + recordHead > bytes.getSize()) return std::nullopt;
    const int type = intAt(bytes, at), id = intAt(bytes, at + 4), size = intAt(bytes, at + 8);
    if (std::find(std::begin(storedTypes), std::end(storedTypes), type) == std::end(storedTypes) || id < 0 ||
        id > largestNumber || size < 0 || size > largestBlock ||
        static_cast<size_t>(size) > bytes.getSize() - at - recordHead)
        return std::nullopt;
    return at + recordHead + static_cast<size_t>(size);
}

// The edit buffers, master blocks and modes after the records, when they
// read whole to the end mark and the end of the bytes.
bool readRest(Reader& r, SimMemory& memory)
{
    for (size_t c = 0; c < SimMemory::numChannels && r.ok; ++c)
        if (r.number(memory.channelProgram[c], 0, largestNumber)) r.block(memory.programEdit[c]);
    if (r.ok && r.number(memory.currentSetup, 0, largestNumber)) r.block(memory.setupEdit);
    for (auto& block : memory.master)
        if (r.ok) r.block(block);
    if (r.ok) r.number(memory.currentChannel, 0, SimMemory::numChannels - 1);
    if (r.ok) r.number(memory.playingMode, 0, largestNumber);
    return r.ok && r.text(endMark) && r.atEnd();
}
} // namespace

std::optional<bool> readOver(const juce::MemoryBlock& bytes, SimMemory& memory)
{
    Reader r(bytes);
    int fileVersion = 0, count = 0;
    if (!r.text(magic) || !r.number(fileVersion, version, version)) return std::nullopt;
    // A damaged count is no reason to stop: the records show where they end.
    const bool counted = r.number(count, 0, largestNumber * 16);
    if (!counted) count = std::numeric_limits<int>::max();

    bool whole = counted;
    const auto size = bytes.getSize();
    // The edit buffers, master blocks and modes, read whole from `from` or
    // not at all.
    const auto restFrom = [&bytes](size_t from, SimMemory& into)
    {
        Reader tail(bytes);
        tail.in.setPosition(static_cast<juce::int64>(from));
        return readRest(tail, into);
    };
    // A record counts when another record, or the rest, begins where it
    // ends, or when it is the last the count names; one that does not is
    // damaged.
    const auto follows = [&](size_t end, int n)
    {
        SimMemory scratch;
        return recordEnd(bytes, end).has_value() || (counted && n + 1 == count) || restFrom(end, scratch);
    };
    const auto wholeAt = [&](size_t at, int n)
    {
        const auto end = recordEnd(bytes, at);
        return end && follows(*end, n) ? end : std::nullopt;
    };

    auto at = static_cast<size_t>(r.in.getPosition());
    for (int n = 0; n < count && at < size; ++n)
    {
        auto end = wholeAt(at, n);
        if (!end)
        {
            // The next record whose head and end hold, sought byte by byte.
            whole = false;
            while (++at < size && !(end = wholeAt(at, n)))
                ;
            if (!end) break;
        }
        const auto* p = static_cast<const char*>(bytes.getData()) + at + recordHead;
        memory.objects[{intAt(bytes, at), intAt(bytes, at + 4)}] =
            juce::MemoryBlock(p, *end - at - recordHead);
        at = *end;
    }

    SimMemory rest;
    if (at <= size && restFrom(at, rest))
    {
        memory.programEdit = std::move(rest.programEdit);
        memory.channelProgram = rest.channelProgram;
        memory.currentSetup = rest.currentSetup;
        memory.setupEdit = std::move(rest.setupEdit);
        memory.master = std::move(rest.master);
        memory.currentChannel = rest.currentChannel;
        memory.playingMode = rest.playingMode;
    }
    else
        whole = false;
    memory.objectOpen = false;
    return whole;
}

namespace
{
using Stored = std::map<Objects::key_type, juce::MemoryBlock>;

// A stored object as a file leaves it: its own record, else the factory's.
std::optional<juce::MemoryBlock> objectIn(const Stored& records, const Objects& factory,
                                          const Objects::key_type& key)
{
    if (const auto r = records.find(key); r != records.end()) return r->second;
    if (const auto f = factory.find(key); f != factory.end())
        return juce::MemoryBlock(f->second.data(), f->second.size());
    return std::nullopt;
}
} // namespace

std::optional<bool> takeIn(SimMemory& memory, const juce::MemoryBlock& read, const juce::MemoryBlock& onDisk,
                           const Objects& factory,
                           const std::function<bool(const Objects::key_type&)>& mineIsNewer)
{
    SimMemory before, now;
    readOver(read, before);
    const auto whole = readOver(onDisk, now);
    if (!whole) return whole;
    std::set<Objects::key_type> keys;
    for (const auto* records : {&before.objects, &now.objects})
        for (const auto& entry : *records) keys.insert(entry.first);
    for (const auto& key : keys)
    {
        const auto was = objectIn(before.objects, factory, key);
        const auto theirs = objectIn(now.objects, factory, key);
        if (!theirs || theirs == was) continue;
        const auto mine = memory.objects.find(key);
        const bool mineAsRead = mine != memory.objects.end() ? was == mine->second : !was;
        if (mineAsRead || !mineIsNewer(key)) memory.objects[key] = *theirs;
    }
    return whole;
}
} // namespace SimMemoryFile
