#pragma once

#include "tests/ByteHelpers.h"

#include <juce_core/juce_core.h>

#include <array>
#include <utility>
#include <vector>

// Zone and setup images built byte by byte for the tests. The builder lays the
// sections down one after the other and records where it put each one, so the
// tests compare the walk against positions known by construction.
//
// Several fields of the format lie in the first byte after their own item or
// head (a count's low byte, a 3-byte control's mode, a pattern's length low
// byte); the builder writes those last, over whatever follows.
namespace fixtures
{
struct ZoneSpec
{
    std::vector<int> controlModes = std::vector<int>(3, 0); // 255: a 3-byte control that is off
    std::vector<int> switchModes = std::vector<int>(2, 0);  // 255: a 4-byte switch that is off
    int controlCountOverride = -1;                          // written in place of the true count
    std::array<int, 8> padTypes{};
    bool stepSequencer = false;
    std::array<int, 4> laneLengths{8, 8, 8, 8};
    int extensionFlag = 0;
    int extensionLength = 0;
    std::array<int, 3> patternFlags{};
    std::array<int, 3> patternLengths{};
    int entries = 2;
    int program = 185;
    int channel = 0;
};

struct ZoneLayout
{
    int controlHead = 35;
    int controlCount = 0;
    int switchHead = 0;
    int switchStart = 0;
    int switchCount = 0;
    int padStart = 0;
    int fxStart = 0;
    int arpSection = 0; // p
    int arpBase = 0;    // p + 1
    int riffPos = 0;
    int programPos = 0;
    int entryCount = 0;
    int length = 0;
    std::vector<int> controlItems; // start of each control item
    std::vector<int> switchItems;
};

struct BuiltZone
{
    juce::MemoryBlock bytes;
    ZoneLayout at;
};

class ImageWriter
{
public:
    int size() const { return static_cast<int>(data.size()); }
    void append(int n, int value = 0)
    {
        data.insert(data.end(), static_cast<size_t>(n), static_cast<juce::uint8>(value));
    }
    void set(int pos, int v) { data.at(static_cast<size_t>(pos)) = static_cast<juce::uint8>(v); }
    void set16(int pos, int v) { set(pos, (v >> 8) & 0xFF), set(pos + 1, v & 0xFF); }
    void set32(int pos, int v)
    {
        const auto u = static_cast<juce::uint32>(v);
        for (int i = 0; i < 4; ++i) set(pos + i, static_cast<int>((u >> (24 - 8 * i)) & 0xFF));
    }
    // Written after everything is laid down.
    void later(int pos, int v) { pokes.emplace_back(pos, v); }
    void later32(int pos, int v)
    {
        const auto u = static_cast<juce::uint32>(v);
        for (int i = 0; i < 4; ++i) later(pos + i, static_cast<int>((u >> (24 - 8 * i)) & 0xFF));
    }
    juce::MemoryBlock finish()
    {
        for (auto [pos, v] : pokes) set(pos, v);
        return juce::MemoryBlock(data.data(), data.size());
    }

private:
    std::vector<juce::uint8> data;
    std::vector<std::pair<int, int>> pokes;
};

inline BuiltZone buildZone(const ZoneSpec& spec, bool newLayout)
{
    ImageWriter z;
    ZoneLayout at;
    z.append(35);
    z.set(3, spec.channel);

    at.controlHead = z.size();
    at.controlCount = static_cast<int>(spec.controlModes.size());
    z.append(8);
    z.later32(at.controlHead + 5,
              spec.controlCountOverride >= 0 ? spec.controlCountOverride : at.controlCount);
    for (int mode : spec.controlModes)
    {
        const int x = z.size();
        at.controlItems.push_back(x);
        if (mode == 255)
        {
            z.append(3);
            z.later(x + 3, 255);
        }
        else
        {
            z.append(53);
            z.set(x + 3, mode);
        }
    }

    at.switchHead = z.size();
    at.switchStart = at.switchHead + 8;
    at.switchCount = static_cast<int>(spec.switchModes.size());
    z.append(8);
    z.later32(at.switchHead + 5, at.switchCount);
    for (int mode : spec.switchModes)
    {
        const int x = z.size();
        at.switchItems.push_back(x);
        if (mode == 255)
        {
            z.append(4);
            z.later(x + 4, 255);
        }
        else
        {
            z.append(newLayout ? 157 : 153);
            z.set(x + 4, mode);
        }
    }

    at.padStart = z.size();
    for (int type : spec.padTypes)
    {
        const int x = z.size();
        const int size = type == 0   ? 10
                         : type == 1 ? 12
                         : type == 2 ? 21
                         : type == 3 ? 39
                         : type == 4 ? 9
                                     : 6;
        z.append(size);
        z.later32(x + 3, type);
    }

    at.fxStart = z.size();
    z.append(4);

    const int p = z.size();
    at.arpSection = p;
    at.arpBase = p + 1;
    if (spec.stepSequencer)
    {
        const auto [a, b, c, d] = spec.laneLengths;
        z.append(70 + a + b + c + d);
        z.set(p + 42, 1);
        z.set(p + 52, a);
        z.set(p + 58 + a, b);
        z.set(p + 64 + a + b, c);
        z.later(p + 74 + a + b + c, d);
    }
    else
    {
        z.append(52);
        z.set(p + 49, spec.extensionFlag);
        z.set(p + 51, spec.extensionLength >> 8);
        z.later(p + 52, spec.extensionLength & 0xFF);
        if (spec.extensionFlag > 0 && spec.extensionLength != 0) z.append(spec.extensionLength, 0x11);
        for (size_t k = 0; k < 3; ++k)
        {
            const int x = z.size();
            z.append(6);
            z.set(x + 3, spec.patternFlags[k]);
            z.set(x + 5, spec.patternLengths[k] >> 8);
            z.later(x + 6, spec.patternLengths[k] & 0xFF);
            if (spec.patternFlags[k] > 0 && spec.patternLengths[k] != 0)
                z.append(spec.patternLengths[k], 0x22);
        }
    }

    at.riffPos = z.size();
    z.append(44);
    at.programPos = z.size() + 1;
    z.append(5);
    z.set16(at.programPos, spec.program);

    const int r = at.riffPos;
    at.entryCount = spec.entries;
    z.append(5);
    z.set16(r + 52, spec.entries);
    for (int e = 0; e < spec.entries; ++e)
    {
        const int x = z.size();
        z.append(4);
        z.set(x + 1, e == 0 ? 7 : 10);
        z.set(x + 2, 100 + e);
    }
    z.append(2);
    at.length = z.size();
    return {z.finish(), at};
}

// A setup image: name, "QN8", Base and FX block up to the zones, then the zones.
inline juce::MemoryBlock buildSetup(bool newLayout, const std::vector<juce::MemoryBlock>& zones,
                                    int zoneCount = -1, const char* name = "Fixture Setup")
{
    ImageWriter s;
    const int common = newLayout ? 462 : 369;
    s.append(common);
    for (int i = 0; i < 20; ++i) s.set(i, ' ');
    for (int i = 0; name[i] != 0 && i < 20; ++i) s.set(i, name[i]);
    s.set(20, 'Q'), s.set(21, 'N'), s.set(22, '8');
    s.set(23, newLayout ? 3 : 2);
    s.set(24, newLayout ? 11 : 5);
    s.set(newLayout ? 67 : 49, zoneCount >= 0 ? zoneCount : static_cast<int>(zones.size()));
    juce::MemoryBlock out = s.finish();
    for (const auto& z : zones) out.append(z.getData(), z.getSize());
    return out;
}

// A setup bank image: items 1 to n (an empty block is an empty slot) and one
// more empty slot, whose head tag bounds the last item.
inline juce::MemoryBlock buildSetupBank(const std::vector<juce::MemoryBlock>& items)
{
    juce::MemoryBlock bank;
    auto text = [&bank](const juce::String& s)
    { bank.append(s.toRawUTF8(), static_cast<size_t>(s.length())); };
    text("Set**Bank>");
    for (size_t i = 0; i <= items.size(); ++i)
    {
        const auto digits = juce::String(static_cast<int>(i) + 1).paddedLeft('0', 4);
        text("Set**Dat*>" + digits);
        text("Set*-Dat*>");
        if (i < items.size()) bank.append(items[i].getData(), items[i].getSize());
        text("<Set*-Dat*");
        text("<Set**Dat*" + digits);
    }
    text("<Set**Bank");
    return bank;
}

using cqstest::bytesOf;
using cqstest::filled;
} // namespace fixtures
