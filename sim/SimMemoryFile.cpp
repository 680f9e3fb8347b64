#include "sim/SimMemoryFile.h"

#include <cstring>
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
    std::vector<const Objects::value_type*> own;
    for (const auto& entry : memory.objects)
        if (const auto f = factory.find(entry.first); f == factory.end() || f->second != entry.second)
            own.push_back(&entry);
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

std::optional<SimMemory> read(const juce::MemoryBlock& bytes, const SimMemory& base)
{
    Reader r(bytes);
    SimMemory memory = base;
    int fileVersion = 0, count = 0;
    if (!r.text(magic) || !r.number(fileVersion, version, version) || !r.number(count, 0, largestNumber * 16))
        return std::nullopt;
    for (int i = 0; i < count && r.ok; ++i)
    {
        int type = 0, id = 0;
        juce::MemoryBlock object;
        if (r.number(type, 0, largestNumber) && r.number(id, 0, largestNumber) && r.block(object))
            memory.objects[{type, id}] = object;
    }
    for (size_t c = 0; c < SimMemory::numChannels && r.ok; ++c)
        if (r.number(memory.channelProgram[c], 0, largestNumber)) r.block(memory.programEdit[c]);
    if (r.ok && r.number(memory.currentSetup, 0, largestNumber)) r.block(memory.setupEdit);
    for (auto& block : memory.master)
        if (r.ok) r.block(block);
    if (r.ok) r.number(memory.currentChannel, 0, SimMemory::numChannels - 1);
    if (r.ok) r.number(memory.playingMode, 0, largestNumber);
    if (!r.ok || !r.text(endMark) || !r.atEnd()) return std::nullopt;
    memory.objectOpen = false;
    return memory;
}
} // namespace SimMemoryFile
