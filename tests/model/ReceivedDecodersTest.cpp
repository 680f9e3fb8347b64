#include "model/QN8Class.h"
#include "model/QN8ProgClass.h"
#include "model/QN8SetupClass.h"
#include "model/SYXcoder.h"
#include "protocol/SysExPacking.h"
#include "tests/link/PortTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using porttest::blockOf;
using porttest::Bytes;
using porttest::bytesOf;

// A block as the instrument sends it: a 20-byte plain name, then the packed data.
juce::MemoryBlock named(const juce::MemoryBlock& data, const char* name = "Warm Pad")
{
    juce::MemoryBlock m(20, true);
    for (int i = 0; name[i] != 0 && i < 20; ++i) m[i] = name[i];
    juce::MemoryBlock packed;
    zivclass::DATA_PACK(data, packed, false);
    m.append(packed.getData(), packed.getSize());
    return m;
}

juce::MemoryBlock common133()
{
    juce::MemoryBlock c(133, true);
    for (int i = 0; i < 133; ++i) c[i] = static_cast<char>(i * 37 + 11);
    return c;
}
} // namespace

TEST(ReceivedDecoders, GroupsOfEightGiveSevenBytes)
{
    EXPECT_EQ(bytesOf(SYXcoder::Data_DeCode(blockOf({0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}), 0)),
              Bytes(7, 0xFF));
    EXPECT_EQ(bytesOf(SYXcoder::Data_DeCode(blockOf({1, 0, 0, 0, 0, 0, 0, 0}), 0)),
              (Bytes{1, 0, 0, 0, 0, 0, 0}));
    // The packer's own example read back.
    EXPECT_EQ(bytesOf(SYXcoder::Data_DeCode(blockOf({0x01, 0x04, 0x0C, 0x20, 0x50, 0x40, 0x41, 0x03}), 0)),
              (Bytes{1, 2, 3, 4, 5, 6, 7}));
    // Every front end decodes alike.
    const auto b = blockOf({0x61, 0x44, 0x0D, 0x03, 0, 0, 0, 0, 0x7F});
    const auto expected = bytesOf(SYXcoder::Data_DeCode(b, 0));
    EXPECT_EQ(bytesOf(QN8Class::Data_DeCode(b, 0)), expected);
    EXPECT_EQ(bytesOf(QN8ProgClass::Data_DeCode(b, 0)), expected);
    EXPECT_EQ(bytesOf(QN8SetupClass::Data_DeCode(b, 0)), expected);
    EXPECT_EQ(bytesOf(SYXcoder::Data_DeCodeMem(b, 0)), expected);
}

TEST(ReceivedDecoders, GroupsPastTheEndAreDroppedAndAPartialGroupReadsZeros)
{
    struct Case
    {
        Bytes in;
        int start;
        Bytes out;
    };
    const std::vector<Case> cases = {
        // Start 3 in 16 bytes: two groups by count, the second runs 3 bytes past the end.
        {{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F},
         3,
         {1, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0, 0}},
        // Start 8 in 9 bytes: the second group holds one byte; it decodes with zeros.
        {{0, 0, 0, 0, 0, 0, 0, 0, 0x05}, 8, {0x05, 0, 0, 0, 0, 0, 0}},
        // A start at or past the end gives nothing.
        {{1, 2, 3}, 3, {}},
        {{}, 0, {}},
        // A tail group of 3 bytes is a whole group as far as it goes.
        {{0x7F, 0x7F, 0x7F}, 0, {0xFF, 0xFF, 0x1F, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytesOf(SYXcoder::Data_DeCode(blockOf(c.in), c.start)), c.out) << "start " << c.start;
}

TEST(ReceivedDecoders, BytesWithTheHighBitSetAreAddedIntoTheirNeighbourAndKeptToEightBits)
{
    // Each decoded byte is i[k] / 2^k + 2^(7-k) * i[k+1], low 8 bits: where the
    // two overlap (an input byte of 0x80 or more) the sum carries.
    struct Case
    {
        Bytes in, out;
    };
    const std::vector<Case> cases = {
        // 255 + 128 = 383.
        {{0xFF, 0x01, 0, 0, 0, 0, 0, 0}, {0x7F, 0, 0, 0, 0, 0, 0}},
        // 128 + 128 * 127 = 16384; 63 + 64 * 128 = 8255; 128 / 4 = 32.
        {{0x80, 0x7F, 0x80, 0, 0, 0, 0, 0}, {0x00, 0x3F, 0x20, 0, 0, 0, 0}},
        // 248 / 8 + 16 = 47.
        {{0, 0, 0, 0xF8, 0x01, 0, 0, 0}, {0, 0, 0, 0x2F, 0, 0, 0}},
        // 192 / 64 + 2 * 127 = 257.
        {{0, 0, 0, 0, 0, 0, 0xC0, 0x7F}, {0, 0, 0, 0, 0, 0, 0x01}},
    };
    for (const auto& c : cases)
    {
        const auto block = blockOf(c.in);
        EXPECT_EQ(bytesOf(SYXcoder::Data_DeCode(block, 0)), c.out);
        EXPECT_EQ(bytesOf(SYXcoder::Data_DeCodeMem(block, 0)), c.out);
        EXPECT_EQ(bytesOf(QN8Class::Data_DeCode(block, 0)), c.out);
        EXPECT_EQ(bytesOf(QN8ProgClass::Data_DeCode(block, 0)), c.out);
        EXPECT_EQ(bytesOf(QN8SetupClass::Data_DeCode(block, 0)), c.out);
    }
}

TEST(ReceivedDecoders, ACommonBlockOfTheInstrumentDecodesToItsCommonBytes)
{
    const auto common = common133();
    const auto raw = named(common);
    ASSERT_EQ(raw.getSize(), 172u);

    QN8ProgClass prog;
    prog.SetCommon(raw);
    // 22 groups by count, of which the 19 inside the block give the 133 bytes.
    EXPECT_EQ(prog.decodedCommon.size(), 133);
    EXPECT_EQ(bytesOf(prog.decodedCommon), bytesOf(common));
    EXPECT_EQ(prog.rawCommon, raw);
    EXPECT_EQ(prog.category, static_cast<juce::uint8>(common[5]));
    EXPECT_EQ(prog.layerCount, static_cast<juce::uint8>(common[35]));
}

TEST(ReceivedDecoders, CommonValuesByIndex)
{
    juce::MemoryBlock c(133, true);
    auto set = [&](int k, int v) { c[k] = static_cast<char>(v); };
    set(7, 0x01);
    set(8, 0x02);  // song 258
    set(36, 0x05); // mono and global on, legato play and portamento attack off
    set(37, 0xFE); // pitch-bend up -2
    set(40, 0xC8);
    set(52, 0x03);
    set(58, 0xF6); // pan -10
    set(70, 0x99);
    set(83, 0x06); // Insert output 0, Aux 1 and Aux 2 types 1
    set(84, 0x01);
    set(85, 0x2C); // Insert chain 300
    set(86, 0x94); // Aux 1 send 20, post
    set(87, 0x45); // Aux 2 send 69, pre
    set(95, 0x03);
    set(132, 'x');

    QN8ProgClass prog;
    prog.SetCommon(named(c));
    const auto& v = prog.commonValues;
    ASSERT_EQ(v.size(), 200);
    EXPECT_EQ(v[8], 258);
    EXPECT_EQ(v[37], -2);
    EXPECT_EQ(v[40], 200);
    EXPECT_EQ(v[52], 1);
    EXPECT_EQ(v[58], -10);
    EXPECT_EQ(v[70], 0x99);
    EXPECT_EQ(v[83], 0);
    EXPECT_EQ(v[176], 1);
    EXPECT_EQ(v[177], 1);
    EXPECT_EQ(v[84], 300);
    EXPECT_EQ(v[86], 20);
    EXPECT_EQ(v[186], 1);
    EXPECT_EQ(v[87], 69);
    EXPECT_EQ(v[187], 0);
    EXPECT_EQ(v[95], 1);
    EXPECT_EQ(v[100], 1);
    EXPECT_EQ(v[102], 1);
    EXPECT_EQ(v[104], 0);
    // Legato play and portamento attack are 0, so their entries read 1.
    EXPECT_EQ(v[103], 1);
    EXPECT_EQ(v[105], 1);
    // Entries the table does not name keep their values.
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[199], 0);
    EXPECT_TRUE(prog.globalOn);
    EXPECT_TRUE(prog.organ);

    // The reduced form leaves the table alone.
    QN8ProgClass reduced;
    set(6, 3);
    reduced.SetCommonR(named(c));
    EXPECT_EQ(reduced.subCategory, 3);
    EXPECT_TRUE(reduced.organ);
    EXPECT_EQ(reduced.commonValues[84], 0);
}

TEST(ReceivedDecoders, AShortCommonReadsMissingFieldsAsZero)
{
    QN8ProgClass prog;
    prog.SetCommon(named(blockOf({1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_EQ(prog.category, 6);
    EXPECT_EQ(prog.layerCount, 0);
    EXPECT_FALSE(prog.organ);
    EXPECT_EQ(prog.commonValues[84], 0);
    // Inverted entries of a missing byte read 1.
    EXPECT_EQ(prog.commonValues[103], 1);

    prog.SetCommon(juce::MemoryBlock());
    EXPECT_TRUE(prog.decodedCommon.isEmpty());
    EXPECT_EQ(prog.category, 0);
}

TEST(ReceivedDecoders, SetupBaseGivesNameAndZoneCount)
{
    juce::MemoryBlock base(45, true);
    base[26] = 9;
    QN8SetupClass setup;
    setup.SetBase(named(base, "Split Strings"));
    EXPECT_EQ(setup.name, "Split Strings");
    EXPECT_EQ(setup.zoneCount, 9);

    setup.rawBase = named(juce::MemoryBlock(10, true));
    setup.Unpack_Base();
    EXPECT_EQ(setup.zoneCount, 0);
    EXPECT_EQ(setup.name, "Split Strings");
}

TEST(ReceivedDecoders, ZoneProgramFromTheDecodedZone)
{
    QN8SetupClass setup;
    ASSERT_EQ(setup.zones.size(), 16);
    juce::MemoryBlock zone(500, true);
    zone[493] = 0x04;
    zone[494] = 0x4C;
    juce::MemoryBlock packed;
    zivclass::DATA_PACK(zone, packed, false);
    setup.zones[5]->rawZone = packed;
    setup.Unpack_Zone(5);
    EXPECT_EQ(setup.ZoneProgram(5), 0x044C);

    // A zone never received decodes its zeros; one outside 0-15 does nothing.
    setup.Unpack_Zone(2);
    EXPECT_EQ(setup.zones[2]->decodedZone.size(), 875);
    EXPECT_EQ(setup.ZoneProgram(2), 0);
    setup.Unpack_Zone(16);
    setup.Unpack_Zone(-1);
    EXPECT_EQ(setup.ZoneProgram(16), 0);
    EXPECT_EQ(setup.ZoneProgram(3), 0);
}

TEST(ReceivedDecoders, DumpRequestTail)
{
    EXPECT_EQ(bytesOf(QN8Class::Dump_Request(300, 1, 32, 0, 0)),
              (Bytes{0x01, 0x02, 0x2C, 0x20, 0, 0, 0, 0xF7}));
    EXPECT_EQ(bytesOf(QN8Class::Dump_Request(0, 2, 3, 1, 5)), (Bytes{0x02, 0, 0, 3, 1, 5, 0, 0xF7}));
}
