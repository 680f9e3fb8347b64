/*
 * Builds program and FX chain images as byte vectors, so that tests can feed known data to the
 * code that reads them. A test fills in a Program or Chain, and programBytes or chainBytes writes
 * its fixed part, then its variable blocks one after another. Both use infoBlock for their control
 * texts, and the put8 and put16 helpers fix the byte order. The results can then be wrapped as a
 * MemoryBlock or a string, or patched by offset first.
 */
#pragma once

#include "tests/ByteHelpers.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Small program images built byte by byte for the model tests.
namespace ProgramFixtures
{
struct InfoEntry
{
    int controlId;
    int value;
    std::string text; // stored as given; add '\0' to count a terminating 0
};

struct VptEntry
{
    int subsystem, controlId, value, cc;
};

// Keeps the low eight bits, so -1 is stored as 255 and larger values are cut without notice.
inline void put8(std::vector<juce::uint8>& b, int v)
{
    b.push_back(static_cast<juce::uint8>(v & 0xFF));
}
// High byte first: 300 is written as 1, 44.
inline void put16(std::vector<juce::uint8>& b, int v)
{
    put8(b, v >> 8);
    put8(b, v);
}

// Writes a version word and a count, then for each entry four words (0, control, value, text
// length) followed by the text. The length counts the bytes as given, so "Cutoff" with its
// terminating 0 is written as 7.
inline std::vector<juce::uint8> infoBlock(const std::vector<InfoEntry>& entries)
{
    std::vector<juce::uint8> b;
    put16(b, 0x0102);
    put16(b, static_cast<int>(entries.size()));
    for (const auto& e : entries)
    {
        put16(b, 0);
        put16(b, e.controlId);
        put16(b, e.value);
        put16(b, static_cast<int>(e.text.size()));
        for (char c : e.text) put8(b, static_cast<juce::uint8>(c));
    }
    return b;
}

// Four header bytes, then four per entry, so four entries make 20 bytes. Each field is cut to one
// byte.
inline std::vector<juce::uint8> vptBlock(const std::vector<VptEntry>& entries)
{
    std::vector<juce::uint8> b;
    put16(b, 3);
    put16(b, static_cast<int>(entries.size()));
    for (const auto& e : entries)
    {
        put8(b, e.subsystem);
        put8(b, e.controlId);
        put8(b, e.value);
        put8(b, e.cc);
    }
    return b;
}

// Layer k: byte 0 = 9, key range 12 + k .. 108, level -k, name "Layer <k>".
inline std::vector<juce::uint8> layerImage(int k)
{
    std::vector<juce::uint8> l(318, 0);
    l[0] = 9;
    l[2] = static_cast<juce::uint8>(12 + k);
    l[3] = 108;
    // A negative level is stored in two's complement: layer 1 gets 255.
    l[208] = static_cast<juce::uint8>(-k);
    const std::string name = "Layer " + std::to_string(k);
    for (size_t i = 0; i < 20; ++i) l[290 + i] = i < name.size() ? static_cast<juce::uint8>(name[i]) : ' ';
    return l;
}

struct Program
{
    std::string name = "Test Program";
    int layers = 2;
    bool organ = false;
    std::vector<InfoEntry> info;
    std::vector<VptEntry> vpt;
    // The length 6 is given because the first byte is 0, which would otherwise end the string at
    // once.
    std::string arp = std::string("\x00\x02\xA1\xA2\xA3\xA4", 6);
};

// The 249-byte head is followed by 318 bytes per layer, then INFO, VPT and the arp bytes. Nothing
// here records where a block starts, so their order and sizes must match what the reader expects.
inline std::vector<juce::uint8> programBytes(const Program& p)
{
    std::vector<juce::uint8> b(249, 0);
    for (size_t i = 0; i < 20; ++i) b[i] = i < p.name.size() ? static_cast<juce::uint8>(p.name[i]) : ' ';
    b[20] = 'Q', b[21] = 'N', b[22] = '8', b[23] = 4, b[24] = 7;
    b[25] = 'Q', b[26] = 'N', b[27] = '8', b[28] = 3, b[29] = 3;
    // Must agree with the number of layer images appended below.
    b[60] = static_cast<juce::uint8>(p.layers);
    if (p.organ) b[157] = 'x';
    for (int k = 0; k < p.layers; ++k)
    {
        const auto l = layerImage(k);
        b.insert(b.end(), l.begin(), l.end());
    }
    // An extra zero byte follows the layers unless there are 32. With two layers INFO starts at
    // 249 + 636 + 1 = 886.
    if (p.layers != 32) b.push_back(0);
    const auto info = infoBlock(p.info);
    b.insert(b.end(), info.begin(), info.end());
    const auto vpt = vptBlock(p.vpt);
    b.insert(b.end(), vpt.begin(), vpt.end());
    b.insert(b.end(), p.arp.begin(), p.arp.end());
    return b;
}

inline juce::MemoryBlock block(const std::vector<juce::uint8>& b)
{
    return juce::MemoryBlock(b.data(), b.size());
}

inline juce::MemoryBlock program(const Program& p)
{
    return block(programBytes(p));
}

using cqstest::bytesOf;

// Four entries, the smallest VPT block that is read at all.
inline std::vector<VptEntry> fourVptEntries()
{
    return {{1, 12, 64, 20}, {2, 13, 255, 21}, {4, 29, 127, 1}, {3, 64, 0, 255}};
}

// Covers three forms of text: with a counted terminating 0, without one, and with a control
// character in front.
inline std::vector<InfoEntry> threeInfoEntries()
{
    return {{12, 0xFFFF, std::string("Cutoff\0", 7)},
            {13, 40, "Reso"},
            {29, 0xFFFF, std::string("\x05Hold\0", 6)}};
}

// An organ program of one layer with the four VPT and three INFO entries above.
inline Program organOf(const std::string& name)
{
    Program p;
    p.name = name;
    p.layers = 1;
    p.organ = true;
    p.vpt = fourVptEntries();
    p.info = threeInfoEntries();
    return p;
}

struct Box
{
    int algorithm;
    int parameters; // count of 16-bit values
};

struct ModEntry
{
    int box, parIndex, adjust, source, depth;
};

// An FX chain item: name, the word 10, filler up to the base at byte 30, the
// fifteen modulation entries at base + 48, the box count at base + 349, the
// boxes and the INFO block.
struct Chain
{
    std::string name = "Test Chain";
    // Set this to write a count that disagrees with the boxes that follow.
    int boxCount = -1; // -1: the number of boxes
    std::vector<Box> boxes;
    std::vector<ModEntry> mods;
    std::vector<InfoEntry> info;
};

constexpr int chainBase = 30;

// Offsets are absolute and reached by padding, so a field added before a resize must still fit
// under it. The entries start at 78 and take 15 * 10 = 150 bytes; the box count is at 30 + 349 =
// 379.
inline std::vector<juce::uint8> chainBytes(const Chain& c)
{
    std::vector<juce::uint8> b(20, ' ');
    for (size_t i = 0; i < std::min<size_t>(20, c.name.size()); ++i)
        b[i] = static_cast<juce::uint8>(c.name[i]);
    put16(b, 10);
    while (b.size() < chainBase - 2) put8(b, 1);
    put8(b, 0);
    put8(b, 0);
    put8(b, 20);
    b.resize(chainBase + 48, 0);
    for (int k = 0; k < 15; ++k)
    {
        // Places without an entry get 0xFFFF for box and parameter index, and zeros for the rest.
        // Entries past the fifteenth are not written.
        const ModEntry m = k < static_cast<int>(c.mods.size()) ? c.mods[static_cast<size_t>(k)]
                                                               : ModEntry{0xFFFF, 0xFFFF, 0, 0, 0};
        for (int w : {m.box, m.parIndex, m.adjust, m.source, m.depth}) put16(b, w);
    }
    b.resize(chainBase + 349, 0);
    put8(b, c.boxCount >= 0 ? c.boxCount : static_cast<int>(c.boxes.size()));
    for (const auto& box : c.boxes)
    {
        put16(b, box.algorithm);
        for (int i = 0; i < 4; ++i) put8(b, 0);
        put16(b, box.parameters);
        // Each parameter holds its own index, so a misplaced read shows in the value.
        for (int i = 0; i < box.parameters; ++i) put16(b, i);
    }
    const auto info = infoBlock(c.info);
    b.insert(b.end(), info.begin(), info.end());
    return b;
}

// Copies by range, so zero bytes inside the image do not end the string.
inline std::string asString(const std::vector<juce::uint8>& b)
{
    return {b.begin(), b.end()};
}
} // namespace ProgramFixtures
