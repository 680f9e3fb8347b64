#pragma once

#include "base/OwnSysEx.h"

#include <juce_core/juce_core.h>

// Numbers of the object protocol: types and IDs as two 7-bit bytes, offsets
// and lengths as three, least significant first. A value too large for its
// bytes keeps its low bits, so no byte ever reaches a status value.
namespace IoiBytes
{
constexpr int maxId = 16383;

inline void append7(juce::MemoryBlock& m, int v)
{
    const auto b = OwnSysEx::dataByte(v);
    m.append(&b, 1);
}

inline void append14(juce::MemoryBlock& m, int v)
{
    append7(m, v);
    append7(m, v >> 7);
}

inline void append21(juce::MemoryBlock& m, int v)
{
    append7(m, (v % 16384) % 128);
    append7(m, (v % 16384) / 128);
    append7(m, v / 16384);
}

// Positions in received messages are ints.
inline int sizeOf(const juce::MemoryBlock& m)
{
    return static_cast<int>(m.getSize());
}

// Bytes past either end read as 0.
inline int byteAt(const juce::MemoryBlock& m, int i)
{
    return i >= 0 && static_cast<size_t>(i) < m.getSize()
               ? static_cast<juce::uint8>(m[static_cast<size_t>(i)])
               : 0;
}

// Numbers of a received copy, read at raw positions from an index into the
// copy; bytes past the end read as 0.
inline int read14(const juce::MemoryBlock& m, int i)
{
    return byteAt(m, i) + 128 * byteAt(m, i + 1);
}

inline int read21(const juce::MemoryBlock& m, int i)
{
    return read14(m, i) + 16384 * byteAt(m, i + 2);
}

// A body with four placeholder bytes, the protocol's type byte, the command
// and the 00 that follows it.
inline juce::MemoryBlock body(int command)
{
    juce::MemoryBlock m(4, true);
    append7(m, 0x5A);
    append7(m, command);
    append7(m, 0);
    return m;
}

inline void end(juce::MemoryBlock& m)
{
    const juce::uint8 f7 = 0xF7;
    m.append(&f7, 1);
}
} // namespace IoiBytes
