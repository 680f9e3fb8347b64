#pragma once

#include "model/DataMBHolderClass.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Shared pieces of the factory generator: the seeded random source, a byte
// builder for object images and the bank writer that frames items through the
// bank holder.
namespace factory
{
// The fixed seed of all factory data. Each bank draws from its own stream, so
// a change to one bank's recipe leaves the others as they are.
constexpr std::uint64_t factorySeed = 0x43616472615153ULL;

class Random
{
public:
    Random(std::uint64_t stream) : state(factorySeed ^ (stream * 0x9E3779B97F4A7C15ULL)) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number from lo to hi, both included.
    int range(int lo, int hi)
    {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(int percent) { return range(0, 99) < percent; }
    template <typename T> const T& pick(const std::vector<T>& v)
    {
        return v[static_cast<size_t>(range(0, static_cast<int>(v.size()) - 1))];
    }

private:
    std::uint64_t state;
};

// Object bytes laid down front to back; fields big-endian.
class Bytes
{
public:
    int size() const { return static_cast<int>(data.size()); }
    // One byte at a time: g++ 12 at -O3 takes a filling insert into an empty
    // vector for a copy from a null pointer and warns.
    void append(int n, int value = 0)
    {
        for (int i = 0; i < n; ++i) data.push_back(static_cast<std::uint8_t>(value));
    }
    void appendText(const std::string& s)
    {
        for (char c : s) data.push_back(static_cast<std::uint8_t>(c));
    }
    void appendBytes(const Bytes& b) { data.insert(data.end(), b.data.begin(), b.data.end()); }
    void set(int pos, int v) { data.at(static_cast<size_t>(pos)) = static_cast<std::uint8_t>(v & 0xFF); }
    void set16(int pos, int v)
    {
        set(pos, v >> 8);
        set(pos + 1, v);
    }
    void set32(int pos, int v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) set(pos + i, static_cast<int>(u >> (24 - 8 * i)));
    }
    int at(int pos) const { return data.at(static_cast<size_t>(pos)); }
    juce::MemoryBlock block() const { return juce::MemoryBlock(data.data(), data.size()); }
    static Bytes of(const juce::MemoryBlock& b)
    {
        Bytes out;
        auto p = static_cast<const std::uint8_t*>(b.getData());
        out.data.assign(p, p + b.getSize());
        return out;
    }

private:
    std::vector<std::uint8_t> data;
};

// A name as the 20 bytes the instrument stores: printable ASCII, blank-padded.
juce::MemoryBlock nameBlock(const std::string& name);
std::string padName(const std::string& name, size_t length);

// Hands out names unique within one group (a program category, a bank):
// a repeated name gets a numeral.
class NameBook
{
public:
    std::string unique(const std::string& wanted, size_t length = 20);
    // Draws names from make until one is free (for a while), so numerals are
    // left for groups whose words run out.
    std::string fresh(const std::function<std::string()>& make, size_t length = 20);

private:
    std::set<std::string> used;
};

struct BankKind
{
    int type;
    const char* bankHead;
    const char* itemPrefix;
    const char* subTag; // programs, setups and FX chains only
    const char* subFoot;
};

const BankKind& bankKind(int type);

// The tags alone of a bank with the given slot numbers, in ascending order.
juce::MemoryBlock emptyBankImage(const BankKind& kind, const std::vector<int>& slots);
std::vector<int> slotRange(int first, int last);

// A bank under construction: empty slots framed by the holder, items stored
// with its own writer. Items are stored in ascending order, so each insert
// moves only the empty slots behind it.
class BankWriter
{
public:
    BankWriter(int type, const std::vector<int>& slots);
    // False when the slot cannot take the item (no framed slot of that number).
    bool put(int n, const std::string& name, const juce::MemoryBlock& object);
    bool put(int n, const juce::MemoryBlock& nameAndObject);
    const juce::MemoryBlock& image() const { return store.bankBytes; }

private:
    DataMBHolderClass store;
};

// True when a tag of any bank appears in the bytes: a name or object must
// never read as framing.
bool holdsTag(const juce::MemoryBlock& bytes);
} // namespace factory
