#pragma once

#include "base/BoundedBytes.h"
#include "base/IoiBytes.h"
#include "model/ObjMultiClass.h"
#include "model/ProgramBlocks.h"
#include "model/ZoneWalk.h"

#include <juce_core/juce_core.h>

#include <algorithm>

// Cutting and splicing whole object images, and finding their variable
// parts, with the model's walks: what an edit that moves the parts of an
// image needs, in the instrument and in the edit buffers alike.
namespace ImageSplice
{
constexpr int nameLength = 20;

inline juce::MemoryBlock cut(const juce::MemoryBlock& b, long long pos, long long len)
{
    return BoundedBytes(b).copy(pos, static_cast<int>(std::max(0LL, len)));
}

// Replaces the bytes [pos, pos + len) by data; nothing when the range is not
// inside the block.
inline void replaceRange(juce::MemoryBlock& b, long long pos, long long len, const juce::MemoryBlock& data)
{
    if (pos < 0 || len < 0 || pos + len > IoiBytes::sizeOf(b)) return;
    juce::MemoryBlock out = cut(b, 0, pos);
    out.append(data.getData(), data.getSize());
    const auto tail = cut(b, pos + len, IoiBytes::sizeOf(b) - pos - len);
    out.append(tail.getData(), tail.getSize());
    b.replaceAll(out.getData(), out.getSize());
}

// Overwrites in place when all of data fits.
inline void overlay(juce::MemoryBlock& b, long long pos, const juce::MemoryBlock& data)
{
    if (pos >= 0 && pos + IoiBytes::sizeOf(data) <= IoiBytes::sizeOf(b) && !data.isEmpty())
        b.copyFrom(data.getData(), static_cast<int>(pos), data.getSize());
}

// Where the parts of a program image after its layers lie; the arpeggiator
// section runs from arpPos to the image's end.
struct ProgramTail
{
    long long infoPos = 0, infoLen = 0, vptPos = 0, vptLen = 0, arpPos = 0;
};

inline ProgramTail tailOf(const juce::MemoryBlock& image)
{
    namespace PB = ProgramBlocks;
    const BoundedBytes b(image);
    ProgramTail t;
    t.infoPos = PB::infoStart(b);
    t.infoLen = PB::walkInfo(b, t.infoPos).length;
    t.vptPos = t.infoPos + t.infoLen;
    t.vptLen = 4 + 4LL * PB::vptEntries(b, t.vptPos);
    t.arpPos = std::min<long long>(t.vptPos + t.vptLen, IoiBytes::sizeOf(image));
    return t;
}

inline int layerCount(const juce::MemoryBlock& image)
{
    return std::clamp(BoundedBytes(image).s8(ProgramBlocks::layerCountPos), 0, ProgramBlocks::maxLayers);
}

// The zone positions of a setup image and its zone count.
inline ZonePositionCache zonesOf(const juce::MemoryBlock& setup, int& count)
{
    constexpr int zoneCountNew = 67, zoneCountOld = 49;
    const bool newLayout = ObjMultiClass::IsNewLayout(setup);
    count =
        std::min(BoundedBytes(setup).u8(newLayout ? zoneCountNew : zoneCountOld), ObjMultiClass::zoneSlots);
    ZonePositionCache zones{};
    ZoneWalk<BlockReader>(BlockReader{setup}, newLayout)
        .walkSetup(newLayout ? ObjMultiClass::commonSizeNew : ObjMultiClass::commonSizeOld, count, zones);
    return zones;
}
} // namespace ImageSplice
