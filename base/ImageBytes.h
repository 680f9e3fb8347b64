#pragma once

#include "base/BoundedBytes.h"

#include <juce_core/juce_core.h>

// Bounded big-endian field access on an object image held in a MemoryBlock;
// the reads are those of BoundedBytes.
// A read whose bytes are not all inside the block gives 0; a write whose bytes
// are not all inside it is skipped.
namespace ImageBytes
{
inline bool holds(const juce::MemoryBlock& b, int pos, int len)
{
    return BoundedBytes(b).holds(pos, len);
}
inline int u8(const juce::MemoryBlock& b, int pos)
{
    return BoundedBytes(b).u8(pos);
}
inline int s8(const juce::MemoryBlock& b, int pos)
{
    return BoundedBytes(b).s8(pos);
}
inline int u16(const juce::MemoryBlock& b, int pos)
{
    return BoundedBytes(b).u16(pos);
}
inline int s16(const juce::MemoryBlock& b, int pos)
{
    return BoundedBytes(b).s16(pos);
}

inline int s32(const juce::MemoryBlock& b, int pos)
{
    if (!holds(b, pos, 4)) return 0;
    const auto v = (juce::uint32(u8(b, pos)) << 24) | (juce::uint32(u8(b, pos + 1)) << 16) |
                   (juce::uint32(u8(b, pos + 2)) << 8) | juce::uint32(u8(b, pos + 3));
    return static_cast<juce::int32>(v);
}

inline void put8(juce::MemoryBlock& b, int pos, int v)
{
    if (holds(b, pos, 1)) b[static_cast<size_t>(pos)] = static_cast<char>(v & 0xFF);
}

inline void put16(juce::MemoryBlock& b, int pos, int v)
{
    if (!holds(b, pos, 2)) return;
    put8(b, pos, v >> 8);
    put8(b, pos + 1, v);
}

inline void put32(juce::MemoryBlock& b, int pos, int v)
{
    if (!holds(b, pos, 4)) return;
    const auto u = static_cast<juce::uint32>(v);
    put8(b, pos, static_cast<int>(u >> 24));
    put8(b, pos + 1, static_cast<int>(u >> 16));
    put8(b, pos + 2, static_cast<int>(u >> 8));
    put8(b, pos + 3, static_cast<int>(u));
}

// JUCE's copy assignment hands a null pointer to memcpy for an empty block;
// copy-construct and move instead.
inline void assign(juce::MemoryBlock& target, const juce::MemoryBlock& source)
{
    target = juce::MemoryBlock(source);
}

// The bytes of [pos, pos + len) that the block holds; fewer or none near its end.
inline juce::MemoryBlock cut(const juce::MemoryBlock& b, int pos, int len)
{
    const long long size = static_cast<long long>(b.getSize());
    const long long from = std::clamp<long long>(pos, 0, size);
    const long long to = std::clamp<long long>(static_cast<long long>(pos) + std::max(len, 0), from, size);
    if (to == from) return {};
    return juce::MemoryBlock(static_cast<const char*>(b.getData()) + from, static_cast<size_t>(to - from));
}

// Copies the first len bytes of src over b from pos, as far as b reaches.
inline void overlay(juce::MemoryBlock& b, int pos, const juce::MemoryBlock& src, int len)
{
    const int n = std::min(len, static_cast<int>(src.getSize()));
    for (int i = 0; i < n; ++i) put8(b, pos + i, static_cast<juce::uint8>(src[static_cast<size_t>(i)]));
}
} // namespace ImageBytes
