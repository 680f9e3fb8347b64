#pragma once

#include "base/BoundedBytes.h"

// Geometry of a program image (name included), shared by the edit buffer and the
// program bank. Walks over INFO and VPT entries stop at the end of the bytes they
// are given: only whole entries count.
namespace ProgramBlocks
{
constexpr int layerCountPos = 60;
constexpr int commonPos = 25;
constexpr int commonSize = 133;
constexpr int zb5Pos = 157;
constexpr int zb5Size = 92;
constexpr int layerBase = 249;
constexpr int layerSize = 318;
constexpr int maxLayers = 32;
constexpr int organMark = 'x';
// INFO and VPT blocks shorter than this read as empty.
constexpr int blockGate = 20;
constexpr int maxInfoText = 128;

inline long long layerPos(long long k)
{
    return layerBase + layerSize * k;
}

// The 0 byte after the last layer is absent only in a 32-layer program.
inline int infoStart(int layerCount)
{
    return layerCount == maxLayers ? layerBase + layerSize * maxLayers
                                   : layerBase + layerSize * layerCount + 1;
}
inline int infoStart(const BoundedBytes& b)
{
    return infoStart(b.s8(layerCountPos));
}

struct InfoWalk
{
    int entries = 0; // whole entries inside the bytes
    int length = 4;  // 4 + the sum of (8 + L) over those entries
};

// Count and lengths are the low bytes of their 16-bit fields.
inline InfoWalk walkInfo(const BoundedBytes& b, long long start)
{
    InfoWalk w;
    if (!b.holds(start + 3)) return w;
    const int count = b.u8(start + 3);
    long long p = start + 4;
    for (int k = 0; k < count; ++k)
    {
        if (!b.holds(p, 8)) break;
        const int len = b.u8(p + 7);
        if (!b.holds(p, 8 + len)) break;
        p += 8 + len;
        ++w.entries;
    }
    w.length = static_cast<int>(p - start);
    return w;
}

// Position of INFO entry k, or -1 when it is not a whole entry inside the bytes.
inline long long infoEntryPos(const BoundedBytes& b, long long start, int k)
{
    if (k < 0 || k >= walkInfo(b, start).entries) return -1;
    long long p = start + 4;
    for (int j = 0; j < k; ++j) p += 8 + b.u8(p + 7);
    return p;
}

// Text of an INFO entry at p: its L bytes with the 0 bytes left out; bytes of
// 128 and up are characters of those codes.
inline juce::String infoText(const BoundedBytes& b, long long p)
{
    juce::String s;
    const int len = b.u8(p + 7);
    for (int i = 0; i < len; ++i)
        if (const int c = b.u8(p + 8 + i); c != 0)
            s += juce::String::charToString(static_cast<juce::juce_wchar>(c));
    return s;
}

// VPT entries: the 16-bit count, but no more than the whole entries inside the bytes.
inline int vptEntries(const BoundedBytes& b, long long start)
{
    if (!b.holds(start, 4)) return 0;
    const long long room = (b.size() - start - 4) / 4;
    return static_cast<int>(std::min<long long>(b.u16(start + 2), room));
}
} // namespace ProgramBlocks
