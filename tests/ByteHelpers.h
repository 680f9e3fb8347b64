#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// The byte helpers every test folder uses: bytes as a vector of ints (which
// GoogleTest prints readably), blocks built from them, and the usual fills.
namespace cqstest
{
using Bytes = std::vector<int>;

inline Bytes bytesOf(const void* data, size_t size)
{
    auto* p = static_cast<const juce::uint8*>(data);
    return Bytes(p, p + size);
}

inline Bytes bytesOf(const juce::MemoryBlock& m)
{
    return bytesOf(m.getData(), m.getSize());
}

inline Bytes bytesOf(const juce::Array<juce::uint8>& a)
{
    return Bytes(a.begin(), a.end());
}

inline std::vector<Bytes> bytesOf(const std::vector<juce::MemoryBlock>& list)
{
    std::vector<Bytes> v;
    for (auto& m : list) v.push_back(bytesOf(m));
    return v;
}

// Each value's low 8 bits.
inline juce::MemoryBlock blockOf(const Bytes& bytes)
{
    juce::MemoryBlock m;
    for (int b : bytes)
    {
        const auto byte = static_cast<juce::uint8>(b);
        m.append(&byte, 1);
    }
    return m;
}

// size zero bytes with the given (position, value) pairs written over them.
inline juce::MemoryBlock blockWith(size_t size, std::initializer_list<std::pair<int, int>> bytes)
{
    juce::MemoryBlock b(size, true);
    for (auto [pos, v] : bytes) b[static_cast<size_t>(pos)] = static_cast<char>(v);
    return b;
}

inline juce::MemoryBlock filled(size_t size, int value)
{
    juce::MemoryBlock b(size);
    b.fillWith(static_cast<juce::uint8>(value));
    return b;
}

// Byte i is i * 7 + seed, low 8 bits.
inline juce::MemoryBlock patternBytes(size_t n, int seed = 3)
{
    juce::MemoryBlock m(n);
    for (size_t i = 0; i < n; ++i) m[i] = static_cast<char>(i * 7 + static_cast<size_t>(seed));
    return m;
}

inline juce::MemoryBlock readAll(const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData(m);
    return m;
}

// A file's bytes read as UTF-8 text.
inline juce::String fileText(const juce::File& f)
{
    return readAll(f).toString();
}
} // namespace cqstest
