#include <gtest/gtest.h>

#include "ByteHelpers.h"
#include "SetupFixtures.h"
#include "base/ImageBytes.h"
#include "model/Multi_V3_Class.h"

using namespace fixtures;

namespace
{
std::vector<BuiltZone> oldZones()
{
    std::vector<BuiltZone> zones;
    for (int i = 0; i < 3; ++i)
    {
        ZoneSpec spec;
        spec.controlModes = {0, 255, 0, 255};
        spec.switchModes = {0, 255, 0};
        spec.padTypes = {0, 1, 2, 3, 4, 5, -1, 0};
        spec.entries = i * 2;
        spec.program = 100 + i;
        spec.extensionFlag = i;
        spec.extensionLength = 7;
        spec.patternFlags = {1, 0, 2};
        spec.patternLengths = {3, 9, 2};
        auto built = buildZone(spec, false);
        ImageBytes::put16(built.bytes, 11, 0x0102 + i);
        zones.push_back(built);
    }
    return zones;
}

using cqstest::blockWith;
} // namespace

// Record after record, each decode ends on the last byte of its zone.
TEST(Multi_V3_Class, DecodesEveryZoneOfAnOldLayoutSetup)
{
    const auto zones = oldZones();
    std::vector<juce::MemoryBlock> blocks;
    for (const auto& z : zones) blocks.push_back(z.bytes);
    const auto setup = buildSetup(false, blocks);

    Multi_V3_Class reader;
    int start = 369;
    for (size_t i = 0; i < zones.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& at = zones[i].at;
        const int last = reader.Decode_Zone_V3(start, setup);
        EXPECT_EQ(last, start + at.riffPos + 55 + 4 * at.entryCount);
        EXPECT_EQ(last, start + at.length - 1);
        EXPECT_EQ(reader.zoneBase.size(), 32);
        EXPECT_EQ(reader.zoneBase[11], 0x0102 + static_cast<int>(i)); // the MIDI bank, read from start + 11
        EXPECT_EQ(reader.controlsHead[1], 4);
        EXPECT_EQ(reader.controlItems[1].size(), 2); // a 3-byte item: its 16-bit value and its mode byte
        EXPECT_EQ(reader.controlItems[2].size(), 2 + 34);
        EXPECT_EQ(reader.switchesHead[1], 3);
        EXPECT_EQ(reader.switchItems[1].size(), 3);
        EXPECT_EQ(reader.switchItems[0].size(), 3 + 68);
        const int types[] = {0, 1, 2, 3, 4, 5, -1, 0};
        for (int pad = 0; pad < 8; ++pad) EXPECT_EQ(reader.drumPads[pad][2], types[pad]);
        EXPECT_EQ(reader.arp.size(), 31);
        EXPECT_EQ(reader.patterns[0][2], static_cast<int>(i)); // the extension's flag
        EXPECT_EQ(reader.patterns[1].size(), 5 + 3);           // flag 1, three data bytes
        EXPECT_EQ(reader.patterns[2].size(), 5);               // flag 0: no data
        EXPECT_EQ(reader.program[0], 100 + static_cast<int>(i));
        EXPECT_EQ(reader.entryHead[1], at.entryCount);
        if (at.entryCount > 0)
        {
            EXPECT_EQ(reader.entries[0][0], 7);
            EXPECT_EQ(reader.entries[0][1], 100);
        }
        start = last + 1;
    }
    EXPECT_EQ(start, static_cast<int>(setup.getSize()));
}

TEST(Multi_V3_Class, ZoneBaseOfARecordInsideASetupIsReadFromItsStart)
{
    juce::MemoryBlock setup(2000, true);
    setup[473] = 0x12;
    setup[474] = 0x34;
    Multi_V3_Class reader;
    reader.Decode_Zone_V3(462, setup);
    EXPECT_EQ(reader.zoneBase[11], 0x1234);
}

TEST(Multi_V3_Class, SectionRulesThatDifferFromTheWalk)
{
    Multi_V3_Class reader;
    // Control byte 3 of 1 makes a 3-byte item; the next item (byte 3 = 0) takes 53.
    const auto controls = blockWith(200, {{8, 2}, {11, 1}});
    EXPECT_EQ(reader.set_CC_Controllers(controls, 0), 8 + 3 + 53);

    // A pattern flag of -1 still carries data.
    const auto patterns = blockWith(100, {{3, 0xFF}, {6, 4}});
    EXPECT_EQ(reader.set_Patterns(patterns, 0), 6 + 4 + 18);
    EXPECT_EQ(reader.patterns[0].size(), 5 + 4);

    // Switch items are 153 bytes whatever the item says, unless byte 4 is 255.
    const auto switches = blockWith(400, {{8, 2}, {12, 3}, {8 + 153 + 4, 255}});
    EXPECT_EQ(reader.set_Switches(switches, 0), 8 + 153 + 4);

    // An entry count of 0 ends the zone at R + 55.
    EXPECT_EQ(reader.set_EntryExit(juce::MemoryBlock(100, true), 49), 55);
}

// A short block or a corrupt count: reads past the block give 0 and the loops stop there.
TEST(Multi_V3_Class, ShortOrCorruptRecordsReadNothingPastTheBlock)
{
    auto zone = oldZones()[2];
    Multi_V3_Class reader;
    reader.Decode_Zone_V3(0, zone.bytes);
    ASSERT_EQ(reader.program[0], 102);

    const juce::MemoryBlock cut(zone.bytes.getData(), 150);
    reader.Decode_Zone_V3(0, cut);
    EXPECT_EQ(reader.program[0], 0);
    EXPECT_EQ(reader.controlsHead[1], 4);
    EXPECT_EQ(reader.switchesHead[1], 0);

    juce::MemoryBlock huge(zone.bytes);
    ImageBytes::put32(huge, 35 + 5, 0x7FFFFFFF);
    reader.Decode_Zone_V3(0, huge);
    EXPECT_LE(reader.controlItems.size(), static_cast<int>(huge.getSize()) / 3 + 1);

    const auto entries = blockWith(80, {{52, 0x7F}, {53, 0xFF}});
    EXPECT_GE(reader.set_EntryExit(entries, 49), 80);
    EXPECT_LE(reader.entries.size(), 8);

    const auto patterns = blockWith(40, {{3, 1}, {5, 0x7F}, {6, 0xFF}});
    reader.set_Patterns(patterns, 0);
    EXPECT_EQ(reader.patterns[0].size(), 5 + 33);

    reader.Decode_Zone_V3(0, juce::MemoryBlock());
    EXPECT_EQ(reader.zoneBase[3], 0);
}

TEST(Multi_V3_Class, ADecodeLeavesItemsItDoesNotReach)
{
    Multi_V3_Class reader;
    reader.set_CC_Controllers(blockWith(100, {{8, 3}, {11, 0xFF}, {14, 0xFF}, {17, 0xFF}}), 0);
    ASSERT_EQ(reader.controlItems.size(), 3);
    reader.set_CC_Controllers(blockWith(100, {{8, 1}, {11, 0xFF}}), 0);
    EXPECT_EQ(reader.controlItems.size(), 3);
    EXPECT_EQ(reader.controlItems[2][1], -1);
}

// The reader knows the old layout's 153-byte switch items. A new-layout setup
// whose switches are all off decodes record by record from byte 462; a switch
// that is on (157 bytes there) puts the reader off its record.
TEST(Multi_V3_Class, NewLayoutRecordsFromByte462)
{
    ZoneSpec off;
    off.switchModes = {255, 255};
    ZoneSpec on = off;
    on.switchModes = {0, 255, 0};
    const auto a = buildZone(off, true);
    const auto b = buildZone(off, true);
    const auto setup = buildSetup(true, {a.bytes, b.bytes});

    Multi_V3_Class reader;
    const int first = reader.Decode_Zone_V3(462, setup);
    EXPECT_EQ(first, 462 + a.at.length - 1);
    EXPECT_EQ(reader.Decode_Zone_V3(first + 1, setup), static_cast<int>(setup.getSize()) - 1);

    const auto withOn = buildZone(on, true);
    const auto onSetup = buildSetup(true, {withOn.bytes});
    EXPECT_NE(reader.Decode_Zone_V3(462, onSetup), 462 + withOn.at.length - 1);
}
