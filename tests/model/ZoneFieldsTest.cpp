/*
 * Checks that the numbered parameters of a setup read and write the right bytes of a zone image,
 * in an old and a new layout. One table of rows gives the place, the bytes and the expected value;
 * the same rows drive the reads, the writes and the arpeggiator's named writers, with positions
 * taken from the builder's record. The other tests cover stepping over items that are off, corrupt
 * counts, the tempo, the step-sequencer lanes, and the groups that reach the common part instead
 * of a zone.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "SetupFixtures.h"
#include "base/ImageBytes.h"
#include "model/ObjMultiClass.h"

using namespace fixtures;

namespace
{
// Where a row's bytes lie inside the zone: from byte 0, the program position,
// the riff's values, the arpeggiator base, or control / switch item 1.
enum class At
{
    zone,
    program,
    riff,
    arp,
    control1,
    switch1
};

// One parameter, addressed by group and number, with its offset from the anchor in each layout.
// Bytes stand high byte first, and expected is the number they read as, sign included, so a row
// serves as a read check and, if writable, as a write check too.
struct Row
{
    int group;
    int number;
    At at;
    int oldOffset; // -1: the row has no bytes and reads 0
    int newOffset;
    std::vector<int> bytes;
    int expected;
    // False where a write through w_MULTI_PAR_VALUE has to leave the zone unchanged, as for the
    // program number and the arpeggiator group.
    bool writable = true;
    std::optional<int> expectedNew{}; // where the new layout reads otherwise
    std::vector<int> bytesNew{};      // where the new layout's field is wider

    // A second value is needed only where the layouts disagree, as in 111/103: the single byte
    // 0x80 is -128, while the two bytes 0x80 0x80 are -32640.
    int expectedFor(bool newLayout) const { return newLayout && expectedNew ? *expectedNew : expected; }
};

// Item 1 is the one the rows address and has a mode other than 0. Item 2 is off and takes only 3
// bytes as a control or 4 as a switch, so the items behind it are found only if the walk steps by
// that short size.
ZoneSpec fieldSpec()
{
    ZoneSpec spec;
    spec.controlModes = {0, 5, 255, 0};
    spec.switchModes = {0, 7, 255, 0, 0};
    return spec;
}

// Row offsets count from these points. The riff's values start 5 bytes after riffPos, and the
// arpeggiator counts from arpBase, one byte after its section starts.
int anchor(const ZoneLayout& at, At where)
{
    switch (where)
    {
    case At::zone:
        return 0;
    case At::program:
        return at.programPos;
    case At::riff:
        return at.riffPos + 5;
    case At::arp:
        return at.arpBase;
    case At::control1:
        return at.controlItems[1];
    case At::switch1:
        return at.switchItems[1];
    }
    return 0;
}

// A setup whose zone 1 carries the row's bytes; zone 0 is a plain zone.
juce::MemoryBlock setupWithRow(const Row& row, bool newLayout)
{
    // Only zone 1 gets the row's bytes, so a read that lands in zone 0 gives the plain value. Each
    // row has a setup of its own, so fields that share a byte, such as riff 272 and 274 at offset
    // 17, do not disturb each other.
    const auto plain = buildZone(fieldSpec(), newLayout);
    auto zone = plain;
    const int offset = newLayout ? row.newOffset : row.oldOffset;
    const auto& bytes = newLayout && !row.bytesNew.empty() ? row.bytesNew : row.bytes;
    if (offset >= 0)
        for (size_t i = 0; i < bytes.size(); ++i)
            zone.bytes[static_cast<size_t>(anchor(zone.at, row.at) + offset) + i] =
                static_cast<char>(bytes[i]);
    return buildSetup(newLayout, {plain.bytes, zone.bytes});
}

const std::vector<Row>& rows()
{
    // In a switch item the two layouts agree up to offset 25; behind the field there, which grows
    // from one byte to two, they drift apart, 26 to 27 and 29 to 33. Riff 292 divides its word by
    // 100, 12000 giving 120, but the word 15 reads 120 as well. Arpeggiator 17 gives the raw word
    // and 18 what is left after the hundreds, 59 for 12059. Arpeggiator 10 reads 0 even over a
    // byte that holds 2.
    static const std::vector<Row> table = {
        // zone base and program
        {43, 2, At::zone, 2, 2, {0xFE}, -2},
        {43, 3, At::zone, 3, 3, {0x8F}, 143},
        {43, 4, At::zone, 5, 5, {0xFF}, -1},
        {43, 5, At::zone, 6, 6, {12}, 12, false},
        {43, 11, At::zone, 11, 11, {0xFF, 0xFE}, -2},
        {43, 12, At::zone, 13, 13, {200}, 200},
        {43, 13, At::zone, 14, 14, {1}, 1},
        {43, 14, At::zone, 15, 15, {2}, 2},
        {43, 17, At::zone, 18, 18, {36}, 36},
        {43, 18, At::zone, 19, 19, {96}, 96},
        {43, 19, At::zone, 20, 20, {0x81}, -127},
        {43, 21, At::zone, 21, 21, {0xFF, 0xF4}, -12},
        {43, 22, At::zone, 23, 23, {1}, 1},
        {43, 26, At::program, 11, 11, {100}, 100},
        {43, 28, At::program, 15, 15, {0xC0}, -64},
        {43, 31, At::zone, 27, 27, {0x01, 0x00}, 256},
        {43, 33, At::zone, 29, 29, {0xFF, 0x00}, -256},
        {43, 34, At::zone, 31, 31, {10}, 10},
        {43, 35, At::zone, 32, 32, {127}, 127},
        {43, 36, At::zone, 33, 33, {3}, 3},
        {43, 37, At::zone, 34, 34, {5}, 5},
        {43, 38, At::zone, 35, 35, {0xC8}, 200},
        {43, 93, At::program, 0, 0, {0x00, 0xB9}, 185, false},
        {43, 93, At::program, 0, 0, {0x80, 0x00}, -32768, false},
        {43, 95, At::program, 2, 2, {0xFE}, -2, false},
        {43, 1, At::zone, -1, -1, {}, 0, false},
        // control item 1 (number = item x 10 + field), in each control group
        {7, 10, At::control1, 4, 4, {0x01, 0x02}, 258},
        {37, 12, At::control1, 14, 14, {0xFF, 0x9C}, -100},
        {70, 13, At::control1, 16, 16, {0x00, 0x40}, 64},
        {441, 14, At::control1, 21, 21, {0xF0}, -16},
        {7, 15, At::control1, 23, 23, {9}, 9},
        {7, 16, At::control1, 18, 18, {2}, 2},
        {7, 17, At::control1, 3, 3, {6}, 6},
        {7, 11, At::control1, -1, -1, {}, 0, false},
        {7, 18, At::control1, -1, -1, {}, 0, false},
        // switch item 1 (number = item x 100 + field)
        {39, 100, At::switch1, 5, 5, {0x12, 0x34}, 0x1234},
        {41, 102, At::switch1, 25, 25, {0xFF}, -1, true, {}, {0xFF, 0xFF}},
        {111, 103, At::switch1, 26, 27, {0x80}, -128, true, -32640, {0x80, 0x80}},
        {39, 104, At::switch1, 29, 33, {3}, 3},
        {39, 105, At::switch1, 31, 35, {4}, 4},
        {39, 106, At::switch1, 3, 3, {0xFD}, -3},
        {39, 107, At::switch1, 4, 4, {8}, 8},
        {39, 110, At::switch1, 42, 46, {60}, 60},
        {39, 117, At::switch1, 49, 53, {67}, 67},
        {39, 118, At::switch1, 41, 45, {100}, 100},
        {39, 119, At::switch1, 50, 54, {48}, 48},
        {39, 108, At::switch1, -1, -1, {}, 0, false},
        {39, 101, At::switch1, -1, -1, {}, 0, false},
        // a key trigger's own numbers: its trigger key (8) and its "Do" (9)
        {111, 108, At::switch1, 50, 54, {61}, 61},
        {111, 109, At::switch1, 51, 55, {0xFF}, -1},
        {41, 109, At::switch1, -1, -1, {}, 0, false},
        // riff
        {35, 257, At::riff, 2, 2, {1}, 1},
        {35, 260, At::riff, 3, 3, {0x00, 0x01, 0x00, 0x00}, 65536},
        {35, 262, At::riff, 7, 7, {1}, 1},
        {35, 263, At::riff, 8, 8, {15}, 15},
        {35, 264, At::riff, 9, 9, {0xF4}, -12},
        {35, 265, At::riff, 10, 10, {60}, 60},
        {35, 266, At::riff, 11, 11, {1}, 1},
        {35, 267, At::riff, 12, 12, {127}, 127},
        {35, 268, At::riff, 13, 13, {2}, 2},
        {35, 269, At::riff, 14, 14, {126}, 126},
        {35, 270, At::riff, 15, 15, {1}, 1},
        {35, 271, At::riff, 16, 16, {1}, 1},
        {35, 272, At::riff, 17, 17, {3}, 3},
        {35, 274, At::riff, 17, 17, {4}, 4},
        {35, 273, At::riff, 18, 18, {2}, 2},
        {35, 275, At::riff, 18, 18, {1}, 1},
        {35, 276, At::riff, 19, 19, {0x2E, 0xE0}, 12000},
        {35, 278, At::riff, 23, 23, {5}, 5},
        {35, 281, At::riff, 27, 27, {0xFF, 0xFF, 0xFF, 0xFE}, -2},
        {35, 285, At::riff, 31, 31, {0x00, 0x00, 0x01, 0x00}, 256},
        {35, 288, At::riff, 33, 33, {100}, 100},
        {35, 290, At::riff, 34, 34, {0x01, 0xE0}, 480},
        {35, 291, At::riff, 36, 36, {0xFF, 0xF6}, -10},
        {35, 292, At::riff, 19, 19, {0x2E, 0xE0}, 120, false},
        {35, 292, At::riff, 19, 19, {0x00, 15}, 120, false},
        {35, 292, At::riff, 19, 19, {0x27, 0x10}, 100, false},
        {35, 258, At::riff, -1, -1, {}, 0, false},
        // arpeggiator
        {470, 1, At::arp, 13, 13, {4}, 4, false},
        {470, 2, At::arp, 15, 15, {200}, 200, false},
        {470, 3, At::arp, 37, 37, {1}, 1, false},
        {470, 4, At::arp, 39, 39, {9}, 9, false},
        {470, 5, At::arp, 5, 5, {96}, 96, false},
        {470, 6, At::arp, 4, 4, {36}, 36, false},
        {470, 7, At::arp, 7, 7, {2}, 2, false},
        {470, 8, At::arp, 23, 23, {3}, 3, false},
        {470, 9, At::arp, 41, 41, {0xFF}, -1, false},
        {470, 11, At::arp, 8, 8, {5}, 5, false},
        {470, 12, At::arp, 21, 21, {0xFB}, -5, false},
        {470, 13, At::arp, 22, 22, {12}, 12, false},
        {470, 14, At::arp, 26, 26, {1}, 1, false},
        {470, 15, At::arp, 45, 45, {7}, 7, false},
        {470, 16, At::arp, 6, 6, {1}, 1, false},
        {470, 17, At::arp, 16, 16, {0x2E, 0xE0}, 12000, false},
        {470, 18, At::arp, 16, 16, {0x2E, 0xE0}, 0, false},
        {470, 18, At::arp, 16, 16, {0x2F, 0x1B}, 59, false},
        {470, 19, At::arp, 18, 18, {0x90}, 144, false},
        {470, 20, At::arp, 19, 19, {64}, 64, false},
        {470, 21, At::arp, 11, 11, {2}, 2, false},
        {470, 10, At::arp, 9, 9, {2}, 0, false},
        {470, 22, At::arp, -1, -1, {}, 0, false},
    };
    return table;
}
} // namespace

TEST(ZoneFields, EveryRowReadsThroughTheEditBufferAndTheZone)
{
    for (bool newLayout : {false, true})
        for (const auto& row : rows())
        {
            SCOPED_TRACE(testing::Message()
                         << (newLayout ? "new " : "old ") << row.group << "/" << row.number);
            ObjMultiClass multi;
            multi.Set_Data(setupWithRow(row, newLayout));
            // The setup takes the zone as its second argument, the zone's own reader does not, and
            // both have to give the same number. Zones 16 and -1 lie outside 0 to 15 and read 0.
            EXPECT_EQ(multi.r_MULTI_PAR_VALUE(row.group, 1, row.number), row.expectedFor(newLayout));
            EXPECT_EQ(multi.Zone(1).r_MULTI_PAR_VALUE(row.group, row.number), row.expectedFor(newLayout));
            EXPECT_EQ(multi.r_MULTI_PAR_VALUE(row.group, 16, row.number), 0);
            EXPECT_EQ(multi.r_MULTI_PAR_VALUE(row.group, -1, row.number), 0);
        }
}

// A write puts exactly the bytes the reader reads, or changes nothing.
TEST(ZoneFields, WritesLandWhereTheReaderReads)
{
    for (bool newLayout : {false, true})
        for (const auto& row : rows())
        {
            SCOPED_TRACE(testing::Message()
                         << (newLayout ? "new " : "old ") << row.group << "/" << row.number);
            const auto plain = buildZone(fieldSpec(), newLayout).bytes;
            ObjMultiClass multi;
            multi.Set_Data(buildSetup(newLayout, {plain, plain}));
            // Writing the value the reader returns has to rebuild the row's bytes, for example -2
            // as 0xFE in a one-byte field. Comparing the whole exported zone also catches a stray
            // write beside the field.
            multi.w_MULTI_PAR_VALUE(row.group, 1, row.number, row.expectedFor(newLayout));

            ObjMultiClass expected;
            expected.Set_Data(row.writable ? setupWithRow(row, newLayout)
                                           : buildSetup(newLayout, {plain, plain}));
            juce::MemoryBlock got, want;
            multi.ExportZONE(1, got);
            expected.ExportZONE(1, want);
            EXPECT_EQ(bytesOf(got), bytesOf(want));
        }
}

TEST(ZoneFields, ItemsAreFoundByStepping)
{
    for (bool newLayout : {false, true})
    {
        SCOPED_TRACE(newLayout ? "new layout" : "old layout");
        auto built = buildZone(fieldSpec(), newLayout);
        // Item 4 sits behind the switch that is off, so its start depends on stepping 4 bytes
        // there and 153 or 157 for the others. Number 412 is item 4, field 12; the keys begin at
        // field 10, so this is key 2, at offset 42 + 2 in the old layout and 46 + 2 in the new.
        const int item4 = built.at.switchItems[4];
        built.bytes[static_cast<size_t>(item4 + (newLayout ? 48 : 44))] = 62;
        subObjZone z;
        z.SetZone(built.bytes, newLayout);
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(39, 412), 62);
        EXPECT_EQ(z.read_ZONE_Switch_Key(4, 2), 62);
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(39, 1508), 0);
        EXPECT_EQ(z.read_ZONE_Switch_Mode(2), -1);  // off: a 4-byte item
        // 27 is item 2, field 7, the mode. An item that is off ends before its mode byte, so the
        // 255 read here is also the first byte of item 3.
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(37, 27), -1); // control item 2 is off
        EXPECT_EQ(z.read_ZONE_Control_Mode(1), 5);
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(7, 47), 0);   // past the control count
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(39, 507), 0); // past the switch count
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(7, -3), 0);
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(43, -3), 0);
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(44, 3), 0);

        built.bytes[static_cast<size_t>(item4 + (newLayout ? 55 : 51))] = 0xFF;
        z.SetZone(built.bytes, newLayout);
        EXPECT_EQ(z.read_ZONE_Switch_Do(4), -1);
    }
}

// A count far beyond the bytes, and a huge item number, end at the image.
TEST(ZoneFields, CorruptCountsReadZero)
{
    ZoneSpec spec = fieldSpec();
    // The count claims 2147483647 controls and the number below asks for item 200000000, so the
    // stepping has to end where the image does and not at the count. Item 1 lies well inside the
    // bytes and still reads its mode.
    spec.controlCountOverride = 0x7FFFFFFF;
    const auto built = buildZone(spec, true);
    subObjZone z;
    z.SetZone(built.bytes, true);
    EXPECT_EQ(z.r_MULTI_PAR_VALUE(7, 2000000007), 0);
    EXPECT_EQ(z.read_ZONE_Control_Mode(1), 5);
}

TEST(ZoneFields, SetupTempoComesFromZoneZero)
{
    // From 2000 up the word is the tempo in hundredths: 12059 gives 120 with 59 left over. Below
    // 2000 the clock reads 1 and the tempo 19 whatever the word, so 1500 gives 19 and not 15,
    // while the remainder is still taken, 99 for 1999.
    const struct
    {
        int word;
        int bpm, clock, fraction;
    } cases[] = {
        {12000, 120, 0, 0}, {12059, 120, 0, 59}, {1500, 19, 1, 0}, {2000, 20, 0, 0}, {1999, 19, 1, 99}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        auto zone0 = buildZone(fieldSpec(), true);
        juce::MemoryBlock& b = zone0.bytes;
        ImageBytes::put16(b, zone0.at.arpBase + 16, c.word);
        ObjMultiClass multi;
        multi.Set_Data(buildSetup(true, {b, buildZone(fieldSpec(), true).bytes}));
        // The zone argument makes no difference to group 4: 7, 1 and 0 are passed, and the word in
        // zone 0 answers, even for a zone this two-zone setup does not have.
        EXPECT_EQ(multi.r_MULTI_PAR_VALUE(4, 7, 100), c.bpm);
        EXPECT_EQ(multi.r_MULTI_PAR_VALUE(4, 1, 101), c.clock);
        EXPECT_EQ(multi.r_MULTI_PAR_VALUE(4, 0, 102), c.fraction);
        EXPECT_EQ(multi.r_MULTI_PAR_VALUE(4, 0, 103), 0);
    }
    // With no bytes the word reads as 0, which is below 2000, hence clock 1 and tempo 19.
    subObjZone empty;
    empty.SetZone({}, true);
    EXPECT_EQ(empty.read_TEMPO_ClockSource(), 1);
    EXPECT_EQ(empty.read_TEMPO_BPM(), 19);
}

TEST(ZoneFields, StepSequencerLanes)
{
    ZoneSpec spec = fieldSpec();
    spec.stepSequencer = true;
    auto built = buildZone(spec, true);
    const int b = built.at.arpBase;
    // The lanes follow one another, so each start moves by the lengths before it. With 8 steps in
    // each they begin at base + 52, 58 + 8 = 66, 64 + 16 = 80 and 74 + 24 = 98, right after the
    // byte that holds the lane's length.
    for (int k = 0; k < 8; ++k)
    {
        built.bytes[static_cast<size_t>(b + 52 + k)] = static_cast<char>(60 + k);
        built.bytes[static_cast<size_t>(b + 58 + 8 + k)] = static_cast<char>(100 + k);
        built.bytes[static_cast<size_t>(b + 64 + 16 + k)] = static_cast<char>(10 + k);
        built.bytes[static_cast<size_t>(b + 74 + 24 + k)] = static_cast<char>(20 + k);
    }
    subObjZone z;
    z.SetZone(built.bytes, true);
    EXPECT_EQ(z.read_ZONE_Arp_Mode(), 1);
    EXPECT_EQ(z.read_ZONE_Arp_NumberSteps(), 8);
    EXPECT_EQ(z.read_ZONE_Arp_SQ_NOTE(3), 63);
    EXPECT_EQ(z.read_ZONE_Arp_SQ_VEL(7), 107);
    EXPECT_EQ(z.read_ZONE_Arp_SQ_DUR(0), 10);
    EXPECT_EQ(z.read_ZONE_Arp_SQ_BEAT(5), 25);
    EXPECT_EQ(z.read_ZONE_Arp_SQ_NOTE(8), 0);
    EXPECT_EQ(z.read_ZONE_Arp_SQ_NOTE(-1), 0);

    // In the classic form the lanes and the step count read 0.
    auto classic = buildZone(fieldSpec(), true);
    // In the classic form these two bytes belong to other fields; the builder puts the low byte of
    // the extension length at base + 51. With the mode at 0 they must not be taken for a count of
    // 8 and a first note of 60.
    classic.bytes[static_cast<size_t>(classic.at.arpBase + 51)] = 8;
    classic.bytes[static_cast<size_t>(classic.at.arpBase + 52)] = 60;
    z.SetZone(classic.bytes, true);
    EXPECT_EQ(z.read_ZONE_Arp_NumberSteps(), 0);
    EXPECT_EQ(z.read_ZONE_Arp_SQ_NOTE(0), 0);
}

TEST(ZoneFields, SetupGroupsRouteToTheCommonPart)
{
    for (bool newLayout : {false, true})
    {
        SCOPED_TRACE(newLayout ? "new layout" : "old layout");
        auto setup = buildSetup(newLayout, {buildZone(fieldSpec(), newLayout).bytes});
        ObjMultiClass multi;
        multi.Set_Data(setup);
        multi.ChangeCommon(
            [newLayout](subObjMltCommon& c)
            {
                c.write_BASE_Mutes(3);
                c.image.imageBytes[newLayout ? 72u : 54u] = 2; // allocation of zone 2
                // The second byte for zone 2 lies 16 after the first; with 2 and 1 in them, group
                // 13 reads 3.
                c.image.imageBytes[newLayout ? 88u : 70u] = 1;
                c.write_FX_AUX_1_Lev(4, -7);
                c.write_FX_AUX_1_Rt(4, 2);
                c.write_FX_AUX_2_Lev(5, 300);
                c.write_FX_AUX_2_Rt(
                    15, 1); // the old layout's routes of lower zones share bytes with the overrides
                c.write_FX_Override_1_Yes(1);
                c.write_FX_Override_1_Output(4);
                c.write_FX_Override_2_Yes(1);
                c.write_FX_Override_2_Output(5);
                c.write_FX_Override_1_Mod(6);
                c.write_FX_Override_1_Chain(1234);
                c.write_FX_Override_2_Mod(7);
                c.write_FX_Override_2_Chain(-1);
            });
        const auto& c = multi.Common();

        const struct
        {
            // The number picks the entry, so 17/4 is the level written for 4. Some values have two
            // addresses: 1234 comes back from 272 and from 15/3162, and -7 from 17/4 and from
            // 46/3304.
            int group, number, expected;
        } cases[] = {{3, 16, 3},       {3, 23, 0},     {13, 2, 3},     {17, 4, -7},    {19, 4, 2},
                     {23, 5, 300},     {25, 15, 1},    {27, 0, 1},     {29, 0, 4},     {31, 0, 1},
                     {33, 0, 5},       {271, 0, 6},    {272, 0, 1234}, {311, 0, 7},    {312, 0, -1},
                     {15, 3162, 1234}, {21, 3164, -1}, {46, 3302, 0},  {46, 3304, -7}, {5, 1, 0}};
        // Zone 9 has no data in this one-zone setup, yet these groups answer, since they read the
        // common part. The zone is still checked: 3/16 reads 3 with zone 9 but 0 with zone 16.
        for (const auto& k : cases)
            EXPECT_EQ(multi.r_MULTI_PAR_VALUE(k.group, 9, k.number), k.expected)
                << k.group << "/" << k.number;
        EXPECT_EQ(multi.r_MULTI_PAR_VALUE(3, 16, 16), 0);

        // The write path mirrors it for levels and overrides; allocations and routes stay.
        multi.w_MULTI_PAR_VALUE(17, 0, 4, 11);
        multi.w_MULTI_PAR_VALUE(272, 0, 0, 99);
        multi.w_MULTI_PAR_VALUE(13, 0, 2, 9);
        multi.w_MULTI_PAR_VALUE(19, 0, 4, 9);
        multi.w_MULTI_PAR_VALUE(3, 0, 22, 5);
        // The reference c was taken before these writes, so the checks also need it to refer to
        // the live common part and not to a copy.
        EXPECT_EQ(c.read_FX_AUX_1_Lev(4), 11);
        EXPECT_EQ(c.read_FX_Override_1_Chain(), 99);
        EXPECT_EQ(c.read_FX_Allocation(2), 3);
        EXPECT_EQ(c.read_FX_AUX_1_Rt(4), 2);
        EXPECT_EQ(c.read_BASE_AUX_FX_Channel(), 5);
    }
}

TEST(ZoneFields, ZoneImportKeepsTheTargetsChannel)
{
    ObjMultiClass multi;
    ZoneSpec spec = fieldSpec();
    spec.channel = 4;
    multi.Set_Data(buildSetup(true, {buildZone(spec, true).bytes}));
    // The import brings in the whole zone, channel included, and turns 4 into 9. To keep the
    // channel, a caller has to read it before the import and write it back afterwards through
    // ChangeZone.
    const int channel = multi.Zone(0).read_ZONE_Common_Channel();
    spec.channel = 9;
    multi.importZONE(buildZone(spec, true).bytes, 0, false);
    EXPECT_EQ(multi.Zone(0).read_ZONE_Common_Channel(), 9);
    multi.ChangeZone(0, [channel](subObjZone& z) { z.write_ZONE_Common_Channel(channel); });
    EXPECT_EQ(multi.Zone(0).read_ZONE_Common_Channel(), 4);

    subObjZone tiny;
    // The channel is byte 3, the first one past a 3-byte image, so the write is dropped and the
    // image does not grow.
    tiny.SetZone(filled(3, 1), true);
    tiny.write_ZONE_Common_Channel(5);
    EXPECT_EQ(tiny.image.GetData(), filled(3, 1));
}

// Each named arpeggiator writer puts exactly the bytes its reader reads.
TEST(ZoneFields, ArpeggiatorWritersLandWhereTheReadersRead)
{
    using Writer = void (subObjZone::*)(int);
    // Keyed by the number each field has in group 470, so the rows above can be used again.
    // w_MULTI_PAR_VALUE leaves these fields alone, which is why their writers are tested here by
    // name.
    const std::map<int, Writer> writers = {
        {1, &subObjZone::write_ZONE_Arp_Beats},          {2, &subObjZone::write_ZONE_Arp_Duration},
        {3, &subObjZone::write_ZONE_Arp_DurationMode},   {4, &subObjZone::write_ZONE_Arp_DurationPattern},
        {5, &subObjZone::write_ZONE_Arp_KeyRangeH},      {6, &subObjZone::write_ZONE_Arp_KeyRangeL},
        {7, &subObjZone::write_ZONE_Arp_Latch},          {8, &subObjZone::write_ZONE_Arp_LimitOption},
        {9, &subObjZone::write_ZONE_Arp_Mode},           {11, &subObjZone::write_ZONE_Arp_PlayOrder},
        {12, &subObjZone::write_ZONE_Arp_ShiftAmt},      {13, &subObjZone::write_ZONE_Arp_ShiftLimit},
        {14, &subObjZone::write_ZONE_Arp_ShiftMode},     {15, &subObjZone::write_ZONE_Arp_ShiftPattern},
        {16, &subObjZone::write_ZONE_Arp_State},         {19, &subObjZone::write_ZONE_Arp_Velocity},
        {20, &subObjZone::write_ZONE_Arp_VelocityFixed}, {21, &subObjZone::write_ZONE_Arp_VelocityPattern},
    };
    int written = 0;
    for (const auto& row : rows())
    {
        const auto w = writers.find(row.number);
        // Other groups use the same numbers, so the group has to match as well.
        if (row.group != 470 || w == writers.end()) continue;
        SCOPED_TRACE(row.number);
        const auto plain = buildZone(fieldSpec(), true);
        subObjZone z;
        z.SetZone(plain.bytes, true);
        (z.*(w->second))(row.expected);
        EXPECT_EQ(z.r_MULTI_PAR_VALUE(470, row.number), row.expected);

        auto expected = plain.bytes;
        for (size_t i = 0; i < row.bytes.size(); ++i)
            expected[static_cast<size_t>(plain.at.arpBase + row.newOffset) + i] =
                static_cast<char>(row.bytes[i]);
        EXPECT_EQ(bytesOf(z.image.GetData()), bytesOf(expected));
        ++written;
    }
    // A writer without a row would be passed over in silence; this count shows that all 18 were
    // tried.
    EXPECT_EQ(written, static_cast<int>(writers.size()));

    // A zone cut before its arpeggiator takes no write.
    subObjZone cut;
    // 200 bytes end inside the last control item, so the switches, pads and arpeggiator behind it
    // are gone and their positions cannot be reached.
    cut.SetZone(juce::MemoryBlock(buildZone(fieldSpec(), true).bytes.getData(), 200), true);
    const auto before = bytesOf(cut.image.GetData());
    for (const auto& [number, writer] : writers) (cut.*writer)(5);
    EXPECT_EQ(bytesOf(cut.image.GetData()), before);
}

// Steps and the step count are written in step-sequencer mode only, a step
// only below the count and never past the section into the riff and program.
TEST(ZoneFields, StepWritersStayInsideTheSection)
{
    ZoneSpec spec = fieldSpec();
    spec.stepSequencer = true;
    const auto built = buildZone(spec, true);
    const int b = built.at.arpBase;
    subObjZone z;
    z.SetZone(built.bytes, true);

    using StepWriter = void (subObjZone::*)(int, int);
    using StepReader = int (subObjZone::*)(int) const;
    const struct
    {
        StepWriter write;
        StepReader read;
        int firstStep; // offset of step 0 from the base, with 8 steps
    } lanes[] = {{&subObjZone::write_ZONE_Arp_SQ_NOTE, &subObjZone::read_ZONE_Arp_SQ_NOTE, 52},
                 {&subObjZone::write_ZONE_Arp_SQ_VEL, &subObjZone::read_ZONE_Arp_SQ_VEL, 66},
                 {&subObjZone::write_ZONE_Arp_SQ_DUR, &subObjZone::read_ZONE_Arp_SQ_DUR, 80},
                 {&subObjZone::write_ZONE_Arp_SQ_BEAT, &subObjZone::read_ZONE_Arp_SQ_BEAT, 98}};
    auto expected = built.bytes;
    for (const auto& lane : lanes)
    {
        // Steps 0 and 7 are the two ends of a lane; 8 and -1 lie just outside it, and the
        // comparison after the loop shows that they changed no byte.
        for (int k : {0, 7})
        {
            (z.*lane.write)(k, 40 + k);
            expected[static_cast<size_t>(b + lane.firstStep + k)] = static_cast<char>(40 + k);
            EXPECT_EQ((z.*lane.read)(k), 40 + k);
        }
        (z.*lane.write)(8, 99);
        (z.*lane.write)(-1, 99);
    }
    EXPECT_EQ(bytesOf(z.image.GetData()), bytesOf(expected));

    // A count that claims more steps than the section holds: steps that would
    // land in the riff, the program or past the image are not written.
    z.write_ZONE_Arp_NumberSteps(255);
    EXPECT_EQ(z.read_ZONE_Arp_NumberSteps(), 255);
    expected[static_cast<size_t>(b + 51)] = static_cast<char>(255);
    // The riff's values begin at riffPos + 5, which is base + 106 here, so the last byte open to a
    // step is base + 105. Notes start at base + 52, which makes step 53 the last one written; 54
    // to 254 are dropped although the count now allows them.
    const int sectionEnd = built.at.riffPos + 5;
    z.write_ZONE_Arp_SQ_NOTE(sectionEnd - b - 53, 11);
    expected[static_cast<size_t>(sectionEnd - 1)] = 11;
    for (int k = sectionEnd - b - 52; k < 255; ++k) z.write_ZONE_Arp_SQ_NOTE(k, 12);
    // With a first length of 255 the velocity lane would begin at 58 + 255 = 313 from the base,
    // and the beat lane later still, while the image ends at base + 165. None of these writes may
    // change a byte.
    for (int k = 0; k < 255; ++k)
    {
        z.write_ZONE_Arp_SQ_VEL(k + 200, 13);
        z.write_ZONE_Arp_SQ_BEAT(k, 14);
    }
    EXPECT_EQ(bytesOf(z.image.GetData()), bytesOf(expected));

    // In the classic form neither the count nor a step is written.
    const auto classic = buildZone(fieldSpec(), true);
    subObjZone c;
    c.SetZone(classic.bytes, true);
    c.write_ZONE_Arp_NumberSteps(8);
    c.write_ZONE_Arp_SQ_NOTE(0, 5);
    EXPECT_EQ(bytesOf(c.image.GetData()), bytesOf(classic.bytes));
}
