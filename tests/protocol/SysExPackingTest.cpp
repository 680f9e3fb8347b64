/*
 * Checks the conversion between 8-bit data and a 7-bit wire form, in which a byte's low seven bits
 * go out first and the leftover bits move into the next wire byte. The same data goes through both
 * DATA_PACK overloads, one returning a block and one filling the caller's block, and DATA_UN_PACK
 * must give it back. Fixed examples pin the bit order, and seeded random data covers the lengths.
 * The trim helpers are checked on their own at the end.
 */
#include <gtest/gtest.h>

#include "ByteHelpers.h"
#include "protocol/SysExPacking.h"

#include <random>

namespace
{
using cqstest::blockOf;
using cqstest::bytesOf;

// The sequence of std::mt19937 is fixed by the standard, so a seed gives the same bytes on each
// run; the cast keeps the low 8 bits.
juce::MemoryBlock randomBytes(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    juce::MemoryBlock b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<char>(rng());
    return b;
}

juce::MemoryBlock packedByDumpPacker(const juce::MemoryBlock& data, bool appendF7)
{
    juce::MemoryBlock out = blockOf({0x55, 0x55}); // stale content must go
    zivclass::DATA_PACK(data, out, appendF7);
    return out;
}
} // namespace

TEST(SysExPacking, WorkedExamplesPackAndUnpack)
{
    // Packing 61 62 63 by hand: 0x61 fits as it is; 0x62 shifted left by one is 0xC4, so 0x44 goes
    // out and 1 carries; 0x63 shifted by two plus that 1 is 0x18D, so 0x0D goes out and 0x03 is
    // left as the last byte.
    const std::pair<juce::MemoryBlock, juce::MemoryBlock> examples[] = {
        {blockOf({0x61, 0x62, 0x63}), blockOf({0x61, 0x44, 0x0D, 0x03})},
        {blockOf({1, 2, 3, 4, 5, 6, 7, 8}),
         blockOf({0x01, 0x04, 0x0C, 0x20, 0x50, 0x40, 0x41, 0x03, 0x08, 0x00})},
        {blockOf({0xFF}), blockOf({0x7F, 0x01})},
        {blockOf({0x80}), blockOf({0x00, 0x01})},
    };
    for (const auto& [data, wire] : examples)
    {
        EXPECT_EQ(bytesOf(zivclass::DATA_PACK(data, false)), bytesOf(wire));
        EXPECT_EQ(bytesOf(packedByDumpPacker(data, false)), bytesOf(wire));

        juce::MemoryBlock framed = wire;
        framed.append("\xF7", 1);
        EXPECT_EQ(zivclass::DATA_PACK(data, true), framed);
        EXPECT_EQ(packedByDumpPacker(data, true), framed);

        EXPECT_EQ(zivclass::DATA_UN_PACK(wire), data);
        EXPECT_EQ(zivclass::DATA_UN_PACK(framed), data);
    }
}

TEST(SysExPacking, PackedLengthsFollowGroupsAndTail)
{
    // n bytes become n plus n/7 rounded up: 318 gives 318 + 46 = 364, and 133, which is 19 whole
    // groups of 7, gives 152.
    const std::pair<size_t, size_t> lengths[] = {{0, 0},   {1, 2},    {6, 7},     {7, 8},    {8, 10},
                                                 {14, 16}, {92, 106}, {133, 152}, {318, 364}};
    for (auto [data, wire] : lengths)
    {
        EXPECT_EQ(zivclass::DATA_PACK(randomBytes(data, 1), false).getSize(), wire) << data;
        EXPECT_EQ(packedByDumpPacker(randomBytes(data, 1), false).getSize(), wire) << data;
    }
    EXPECT_EQ(bytesOf(zivclass::DATA_PACK(juce::MemoryBlock(), true)), (std::vector<int>{0xF7}));
    EXPECT_EQ(bytesOf(packedByDumpPacker(juce::MemoryBlock(), true)), (std::vector<int>{0xF7}));
}

// The tail of 8 data bytes carries byte 7, not byte 6.
TEST(SysExPacking, TailCarriesTheBytesAfterTheLastGroup)
{
    const auto wire = bytesOf(zivclass::DATA_PACK(blockOf({0, 0, 0, 0, 0, 0, 0x11, 0xC5}), false));
    ASSERT_EQ(wire.size(), 10u);
    // 0xC5 splits into 0x45 and its top bit, 0x01; byte 6 would have given 0x11 and 0x00.
    EXPECT_EQ(wire[8], 0x45);
    EXPECT_EQ(wire[9], 0x01);
}

TEST(SysExPacking, PackersAgreeAndRoundTripEveryLength)
{
    for (size_t n = 0; n <= 80; ++n)
    {
        const juce::MemoryBlock data = randomBytes(n, static_cast<unsigned>(n) + 7);
        const juce::MemoryBlock wire = zivclass::DATA_PACK(data, true);
        EXPECT_EQ(bytesOf(wire), bytesOf(packedByDumpPacker(data, true))) << n;
        // The bound stops before the final F7, the one byte that may have its top bit set.
        for (size_t i = 0; i + 1 < wire.getSize(); ++i)
            EXPECT_LT(static_cast<juce::uint8>(wire[i]), 0x80) << n;
        EXPECT_EQ(bytesOf(zivclass::DATA_UN_PACK(wire)), bytesOf(data)) << n;
    }
    const juce::MemoryBlock layer = randomBytes(318, 99);
    juce::MemoryBlock wire = zivclass::DATA_PACK(layer, false);
    EXPECT_EQ(zivclass::DATA_UN_PACK(wire), layer);
}

TEST(SysExPacking, UnpackingDropsOnlyOneTrailingF7AndIncompleteBytes)
{
    EXPECT_EQ(zivclass::DATA_UN_PACK(juce::MemoryBlock()).getSize(), 0u);
    EXPECT_EQ(zivclass::DATA_UN_PACK(blockOf({0xF7})).getSize(), 0u);
    EXPECT_EQ(zivclass::DATA_UN_PACK(blockOf({0x12})).getSize(), 0u);
    // Nine wire bytes hold 63 bits, which is seven whole bytes and 7 bits to drop.
    EXPECT_EQ(zivclass::DATA_UN_PACK(randomBytes(9, 3)).getSize(), 7u);

    EXPECT_EQ(bytesOf(zivclass::DATA_UN_PACK(blockOf({0x7F, 0x01}))), (std::vector<int>{0xFF}));
    EXPECT_EQ(bytesOf(zivclass::DATA_UN_PACK(blockOf({0x7F, 0x01, 0x05}))), (std::vector<int>{0xFF, 0x40}));
    // Only the last F7 is framing; one before it is data.
    EXPECT_EQ(bytesOf(zivclass::DATA_UN_PACK(blockOf({0x61, 0xF7, 0xF7}))), (std::vector<int>{0xE1}));
    // An F7 in first place stays, top bit included; 0x0D shifted left by six is 0x340, whose low
    // byte is the 0x40.
    EXPECT_EQ(bytesOf(zivclass::DATA_UN_PACK(blockOf({0xF7, 0x00, 0x0D}))), (std::vector<int>{0xF7, 0x40}));
}

TEST(SysExPacking, TrimHelpersCopyFromAnIndexToTheEnd)
{
    const juce::MemoryBlock b = blockOf({1, 2, 3, 4});
    EXPECT_EQ(bytesOf(zivclass::memTrimLeft(1, b)), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(bytesOf(zivclass::memTrimLeft(0, b)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(zivclass::memTrimLeft(4, b).getSize(), 0u);
    // An index past the end gives an empty block, and a negative one counts as 0.
    EXPECT_EQ(zivclass::memTrimLeft(9, b).getSize(), 0u);
    EXPECT_EQ(zivclass::memTrimLeft(-2, b), b);

    const juce::Array<juce::uint8> tail = zivclass::memToUint8(2, b);
    EXPECT_EQ(std::vector<int>(tail.begin(), tail.end()), (std::vector<int>{3, 4}));
    EXPECT_TRUE(zivclass::memToUint8(4, b).isEmpty());
    EXPECT_TRUE(zivclass::memToUint8(100, b).isEmpty());
}
