/*
 * Decodes one zone's bytes into arrays of numbers, section by section. Decode_Zone_V3 runs the
 * sections in stored order, and each returns the position the next one starts from, because lists
 * and optional parts make their lengths vary. That position is the last byte already consumed, so
 * field offsets mostly count from 1. Tables of offset and width say what to read. The results go
 * to members that the next decode overwrites, so they must be used or copied before another zone
 * is decoded.
 */
#include "model/Multi_V3_Class.h"

#include "base/ImageBytes.h"

namespace
{
// One read: its offset from the section's position and its width (1, 2 or 4), read signed.
struct Read
{
    int offset;
    int width;
};

constexpr int padCount = 8;
constexpr int patternBlocks = 4;
constexpr int switchItemSize = 153;

// Ends the item loops when a stored count promises more than the block holds; without it a damaged
// 32-bit count could keep them running and growing the arrays.
bool pastEnd(const juce::MemoryBlock& block, int pos)
{
    return pos >= static_cast<int>(block.getSize());
}

// `count` consecutive reads of one width from `from` on.
std::vector<Read> run(int from, int count, int width)
{
    // run(27, 2, 2) gives two 16-bit reads, at offsets 27 and 29.
    std::vector<Read> reads;
    for (int i = 0; i < count; ++i) reads.push_back({from + i * width, width});
    return reads;
}

std::vector<Read> join(std::initializer_list<std::vector<Read>> parts)
{
    std::vector<Read> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<Read>& zoneBaseReads()
{
    // The reads cover offsets 0 to 35 without a gap. An index in the result is not a byte offset:
    // the 16-bit value at offset 11 is index 11, but the byte at offset 13 is index 12.
    static const auto reads = join({run(0, 11, 1), run(11, 1, 2), run(13, 8, 1), run(21, 1, 2), run(23, 4, 1),
                                    run(27, 2, 2), run(31, 5, 1)});
    return reads;
}

const std::vector<Read>& controlItemReads()
{
    static const auto reads = join({run(4, 1, 2), run(6, 2, 4), run(14, 2, 2), run(18, 17, 1), run(35, 1, 2),
                                    run(37, 5, 1), run(42, 6, 2)});
    return reads;
}

const std::vector<Read>& switchItemReads()
{
    static const auto reads = join({run(5, 1, 2), run(7, 2, 4), run(15, 1, 2), run(17, 2, 4), run(25, 10, 1),
                                    run(35, 1, 2), run(37, 1, 4), run(41, 12, 1), run(53, 1, 2),
                                    run(55, 5, 1), run(60, 7, 2), run(74, 15, 4), run(134, 10, 2)});
    return reads;
}

// Fields after the pad's two bytes and type, by type, with the pad's size.
struct PadLayout
{
    std::vector<Read> reads;
    int size;
};

const PadLayout& padLayout(int type)
{
    static const PadLayout layouts[] = {
        {run(7, 1, 4), 10},
        {join({run(7, 1, 4), run(11, 2, 1)}), 12},
        {join({run(7, 1, 2), run(9, 1, 4), run(13, 9, 1)}), 21},
        {join({run(7, 1, 4), run(11, 2, 1), run(13, 3, 4), run(25, 1, 1), run(26, 3, 4), run(38, 2, 1)}), 39},
        {run(7, 3, 1), 9},
        {{}, 6},
    };
    // Types 0 to 4 pick their own row; any other type, negative ones too, takes the last: a pad of
    // 6 bytes with no further fields.
    return layouts[type >= 0 && type < 5 ? type : 5];
}

const std::vector<Read>& arpReads()
{
    static const auto reads =
        join({run(2, 9, 1), run(11, 4, 2), run(19, 7, 1), run(26, 3, 2), run(32, 1, 1), run(33, 7, 2)});
    return reads;
}

const std::vector<Read>& riffReads()
{
    static const auto reads =
        join({run(1, 3, 1), run(4, 1, 4), run(8, 12, 1), run(20, 1, 4), run(24, 1, 1), run(25, 2, 4),
              run(33, 2, 1), run(37, 1, 2), run(41, 1, 2), run(43, 2, 1)});
    return reads;
}
} // namespace

namespace
{
int readOne(const juce::MemoryBlock& block, int pos, Read r)
{
    const int at = pos + r.offset;
    switch (r.width)
    {
    case 1:
        return ImageBytes::s8(block, at);
    case 2:
        return ImageBytes::s16(block, at);
    default:
        return ImageBytes::s32(block, at);
    }
}

void addReads(juce::Array<int>& out, const juce::MemoryBlock& block, int pos, const std::vector<Read>& reads)
{
    for (auto r : reads) out.add(readOne(block, pos, r));
}

juce::Array<int> readAll(const juce::MemoryBlock& block, int pos, const std::vector<Read>& reads)
{
    juce::Array<int> values;
    addReads(values, block, pos, reads);
    return values;
}

// Items of a section are kept at their numbers; items this decode does not reach keep their values.
void storeItem(juce::Array<juce::Array<int>>& items, int n, const juce::Array<int>& values)
{
    while (items.size() <= n) items.add({});
    items.setUnchecked(n, values);
}
} // namespace

int Multi_V3_Class::Decode_Zone_V3(int start, const juce::MemoryBlock& block)
{
    // Cleared because addReads appends; otherwise a second decode would leave the first zone's
    // values at the front.
    zoneBase.clearQuick();
    addReads(zoneBase, block, start, zoneBaseReads());
    // Offset 35 is the last byte read above, so the controls head starts at the byte after it.
    int pos = set_CC_Controllers(block, start + 35);
    pos = set_Switches(block, pos);
    pos = set_Drum_Pads(block, pos);
    pos = set_FX(block, pos);
    pos = set_Arp(block, pos);
    pos = set_Patterns(block, pos);
    pos = set_Riff(block, pos);
    return set_EntryExit(block, pos);
}

// h is the controls head; its count's last byte is the position before the first item.
int Multi_V3_Class::set_CC_Controllers(const juce::MemoryBlock& block, int h)
{
    controlsHead = readAll(block, h, {{1, 4}, {5, 4}});
    const int count = controlsHead[1];
    int x = h + 8;
    for (int n = 0; n < count && !pastEnd(block, x); ++n)
    {
        juce::Array<int> item = readAll(block, x, {{1, 2}, {3, 1}});
        // A nonzero byte at offset 3 marks a short item of 3 bytes; otherwise the item runs to
        // offset 53. With x at 100, the next item's x is 103 or 153.
        if (item[1] != 0)
        {
            storeItem(controlItems, n, item);
            x += 3;
            continue;
        }
        addReads(item, block, x, controlItemReads());
        storeItem(controlItems, n, item);
        x += 53;
    }
    return x;
}

int Multi_V3_Class::set_Switches(const juce::MemoryBlock& block, int h)
{
    switchesHead = readAll(block, h, {{1, 4}, {5, 4}});
    const int count = switchesHead[1];
    int x = h + 8;
    for (int n = 0; n < count && !pastEnd(block, x); ++n)
    {
        juce::Array<int> item = readAll(block, x, {{1, 2}, {3, 1}, {4, 1}});
        // Read unsigned for the comparison with 255, while item[2] holds the same byte from a
        // signed read. This value marks a 4-byte item with no further fields.
        if (ImageBytes::u8(block, x + 4) == 255)
        {
            storeItem(switchItems, n, item);
            x += 4;
            continue;
        }
        addReads(item, block, x, switchItemReads());
        storeItem(switchItems, n, item);
        x += switchItemSize;
    }
    return x;
}

int Multi_V3_Class::set_Drum_Pads(const juce::MemoryBlock& block, int x)
{
    for (int n = 0; n < padCount; ++n)
    {
        juce::Array<int> pad = readAll(block, x, {{1, 1}, {2, 1}, {3, 4}});
        const auto& layout = padLayout(pad[2]);
        addReads(pad, block, x, layout.reads);
        storeItem(drumPads, n, pad);
        // The type read from this pad decides the step, so a wrong size in the layout table would
        // shift every later section.
        x += layout.size;
    }
    return x;
}

int Multi_V3_Class::set_FX(const juce::MemoryBlock& block, int f)
{
    fx = readAll(block, f, {{1, 1}, {2, 1}, {3, 1}, {4, 1}});
    return f + 4;
}

int Multi_V3_Class::set_Arp(const juce::MemoryBlock& block, int p)
{
    arp.clearQuick();
    addReads(arp, block, p, arpReads());
    return p + 46;
}

// The first block is what the zone walk calls the classic arpeggiator's extension.
int Multi_V3_Class::set_Patterns(const juce::MemoryBlock& block, int x)
{
    for (int n = 0; n < patternBlocks; ++n)
    {
        juce::Array<int> values = readAll(block, x, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}});
        const int flag = values[2];
        const int count = values[4];
        int end = x + 6;
        // The count is stored even when the flag is 0, but then no bytes follow. With x at 100,
        // the flag set and a count of 16, the bytes lie at 107 to 122 and the next block's x is
        // 122.
        if (flag != 0 && count > 0)
        {
            for (int i = 0; i < count && !pastEnd(block, x + 7 + i); ++i)
                values.add(ImageBytes::s8(block, x + 7 + i));
            end += count;
        }
        storeItem(patterns, n, values);
        x = end;
    }
    return x;
}

// Riff and program: R + 1 to R + 49.
int Multi_V3_Class::set_Riff(const juce::MemoryBlock& block, int r)
{
    riff.clearQuick();
    addReads(riff, block, r, riffReads());
    // Riff and program share the position r: the riff reads end at offset 44, and these run from
    // 45 to 49, the last byte.
    program = readAll(block, r, {{45, 2}, {47, 1}, {48, 1}, {49, 1}});
    return r + 49;
}

int Multi_V3_Class::set_EntryExit(const juce::MemoryBlock& block, int pos)
{
    entryHead = readAll(block, pos, {{1, 2}, {3, 2}});
    const int count = entryHead[1];
    // Here x is the first byte of an entry, not the byte before it, so the entry offsets start at
    // 0.
    int x = pos + 5;
    for (int n = 0; n < count && !pastEnd(block, x); ++n)
    {
        storeItem(entries, n, readAll(block, x, {{0, 2}, {2, 1}, {3, 1}}));
        x += 4;
    }
    closingValue = ImageBytes::s16(block, x);
    // This is the closing value's second byte, in step with the other sections, which return their
    // last byte.
    return x + 1;
}
