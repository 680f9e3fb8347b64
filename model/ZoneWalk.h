#pragma once

#include <algorithm>
#include <array>

#include <juce_core/juce_core.h>

// Where the sections of one zone lie, as a walk over its bytes finds them.
// Positions are in the coordinates of the walked bytes (a setup image, a bank
// item or one zone image).
struct ZonePositions
{
    int start = 0;
    int length = 0;
    int arpBase = 0;
    int riffPos = 0;
    int programPos = 0;
    int switchStart = 0;
    int controlHead = 0;
    int controlCount = 0;
    int switchCount = 0;
};

// Up to sixteen zones of one setup; the edit buffer and the setup bank each keep one.
using ZonePositionCache = std::array<ZonePositions, 16>;

// The walk over zone records. Nothing in a zone says where its sections begin:
// each section's size is read from its own bytes, so every user of a zone finds
// them by stepping from the zone's first byte.
//
// Reader gives the walked bytes: int u8(int pos) const (0 outside them) and
// int size() const. Item loops stop once they pass the end of the bytes, so a
// corrupt count cannot make the walk step billions of times.
template <typename Reader> class ZoneWalk
{
public:
    ZoneWalk(const Reader& r, bool newLayoutIn) : reader(r), newLayout(newLayoutIn) {}

    static constexpr int baseSize = 35;
    static constexpr int fxSize = 4;
    static constexpr int riffSize = 44;
    static constexpr int programSize = 5;
    static constexpr int padCount = 8;

    int Calc_Zone_Base(int pos) const { return pos + baseSize; }
    int Calc_Zone_FX(int pos) const { return pos + fxSize; }

    int Calc_Zone_Controls_Item(int pos) const { return u8(pos + 3) == 255 ? 3 : 53; }

    int Calc_Zone_Switches_Item(int pos) const
    {
        if (u8(pos + 4) == 255) return 4;
        return newLayout ? 157 : 153;
    }

    // The count's last byte is also byte 0 of the first item, hence items from head + 8.
    int Calc_Zone_Controls(int head, ZonePositions& z) const
    {
        z.controlHead = head;
        z.controlCount = s32(head + 5);
        return stepItems(head + 8, z.controlCount, [this](int p) { return Calc_Zone_Controls_Item(p); });
    }

    int Calc_Zone_Switches(int head, ZonePositions& z) const
    {
        z.switchCount = s32(head + 5);
        z.switchStart = head + 8;
        return stepItems(head + 8, z.switchCount, [this](int p) { return Calc_Zone_Switches_Item(p); });
    }

    int Calc_Zone_DrumPads(int pos) const
    {
        for (int i = 0; i < padCount; ++i) pos += drumPadSize(s32(pos + 3));
        return pos;
    }

    // p is the section's first byte; the arpeggiator image's base is p + 1.
    int Calc_Zone_ARP(int p, ZonePositions& z) const
    {
        z.arpBase = p + 1;
        if (u8(p + 42) == 1)
        {
            const int a = u8(p + 52);
            const int b = u8(p + 58 + a);
            const int c = u8(p + 64 + a + b);
            const int d = u8(p + 74 + a + b + c);
            return p + 70 + a + b + c + d;
        }
        int x = p + 52;
        const int extension = u16(p + 51);
        if (s8(p + 49) > 0 && extension != 0) x += extension;
        for (int block = 0; block < 3; ++block)
        {
            const int len = u16(x + 5);
            x += (s8(x + 3) > 0 && len != 0) ? 6 + len : 6;
        }
        return x;
    }

    int Calc_Zone_RIFF(int pos, ZonePositions& z) const
    {
        z.riffPos = pos;
        return pos + riffSize;
    }

    int Calc_Zone_Program(int pos, ZonePositions& z) const
    {
        z.programPos = pos + 1;
        return pos + programSize;
    }

    // From R + 49: three bytes, the 16-bit count, count entries of 4 bytes and
    // two closing bytes, so the zone ends at R + 56 + 4 x count.
    int Calc_Zone_EntryExit(int pos) const { return pos + 7 + 4 * u16(pos + 3); }

    // Walks one zone from s; returns its end. withEntryList is false for a zone
    // image on its own, whose walk stops after the program section.
    int walkZone(int s, ZonePositions& z, bool withEntryList) const
    {
        z.start = s;
        int pos = Calc_Zone_Base(s);
        pos = Calc_Zone_Controls(pos, z);
        pos = Calc_Zone_Switches(pos, z);
        pos = Calc_Zone_DrumPads(pos);
        pos = Calc_Zone_FX(pos);
        pos = Calc_Zone_ARP(pos, z);
        pos = Calc_Zone_RIFF(pos, z);
        pos = Calc_Zone_Program(pos, z);
        if (withEntryList)
        {
            pos = Calc_Zone_EntryExit(pos);
            z.length = pos - s;
        }
        return pos;
    }

    // Walks zones 0 to count - 1 (at most 16) from first; zones not walked read as zero.
    void walkSetup(int first, int count, ZonePositionCache& cache) const
    {
        cache.fill({});
        const int zones = std::min(count, static_cast<int>(cache.size()));
        int pos = first;
        for (int z = 0; z < zones; ++z) pos = walkZone(pos, cache[static_cast<size_t>(z)], true);
    }

    int u8(int pos) const { return reader.u8(pos); }
    int s8(int pos) const { return static_cast<signed char>(u8(pos)); }
    int u16(int pos) const { return (u8(pos) << 8) | u8(pos + 1); }
    int s32(int pos) const
    {
        const unsigned v = (unsigned(u8(pos)) << 24) | (unsigned(u8(pos + 1)) << 16) |
                           (unsigned(u8(pos + 2)) << 8) | unsigned(u8(pos + 3));
        return static_cast<int>(v);
    }

private:
    static int drumPadSize(int type)
    {
        switch (type)
        {
        case 0:
            return 10;
        case 1:
            return 12;
        case 2:
            return 21;
        case 3:
            return 39;
        case 4:
            return 9;
        default:
            return 6;
        }
    }

    template <typename ItemSize> int stepItems(int pos, int count, ItemSize itemSize) const
    {
        const int end = reader.size();
        for (int i = 0; i < count && pos < end; ++i) pos += itemSize(pos);
        return pos;
    }

    Reader reader;
    bool newLayout;
};

// Reader over bytes held in a MemoryBlock (a setup image or one zone image).
struct BlockReader
{
    const juce::MemoryBlock& bytes;
    int u8(int pos) const
    {
        return pos >= 0 && pos < static_cast<int>(bytes.getSize())
                   ? static_cast<juce::uint8>(bytes[static_cast<size_t>(pos)])
                   : 0;
    }
    int size() const { return static_cast<int>(bytes.getSize()); }
};
