/*
 * Checks that walking a zone's bytes finds the positions the fixture builder laid down. buildZone
 * turns a ZoneSpec into bytes plus a ZoneLayout of expected positions; SetZone walks the bytes and
 * fills the fields compared with it. An item's size depends on its mode or type, so a wrong size
 * early in the walk shifts what follows. The setup tests chain zones behind each other and let
 * ObjMultiClass walk them, with positions counted from the start of the setup.
 */
#include <gtest/gtest.h>

#include "SetupFixtures.h"
#include "model/ObjMultiClass.h"
#include "model/subObjZone.h"

using namespace fixtures;

namespace
{
// Positions count from the zone's first byte. EXPECT lets the comparison go on after a mismatch,
// so the first wrong field shows which section was misread. arpStart matches arpBase, one byte
// into the arpeggiator section.
void expectZoneWalkedAsBuilt(const subObjZone& z, const ZoneLayout& at)
{
    EXPECT_EQ(z.controlHead, at.controlHead);
    EXPECT_EQ(z.controlCount, at.controlCount);
    EXPECT_EQ(z.switchStart, at.switchStart);
    EXPECT_EQ(z.switchCount, at.switchCount);
    EXPECT_EQ(z.arpStart, at.arpBase);
    EXPECT_EQ(z.riffPos, at.riffPos);
    EXPECT_EQ(z.programPos, at.programPos);
}

// Returns the caller's own object. newLayout must be the value the zone was built with, since
// switch items differ in size between the layouts.
subObjZone& walked(subObjZone& z, const BuiltZone& built, bool newLayout)
{
    z.SetZone(built.bytes, newLayout);
    return z;
}
} // namespace

TEST(ZoneWalk, ControlItemsTakeThreeBytesWhenOffAndFiftyThreeOtherwise)
{
    ZoneSpec spec;
    spec.controlModes = {255, 254, 0, 255, 255, 7};
    const auto built = buildZone(spec, true);
    // 3 + 53 + 53 + 3 + 3 + 53 bytes of items after the 8-byte head at 35.
    ASSERT_EQ(built.at.switchHead, 35 + 8 + 168);
    subObjZone z;
    expectZoneWalkedAsBuilt(walked(z, built, true), built.at);
    // The first item, mode 255, starts at 43, after the 8-byte head; the second, mode 254, follows
    // 3 bytes later and already takes the long form.
    EXPECT_EQ(z.Calc_Zone_Controls_Item(43), 3);
    EXPECT_EQ(z.Calc_Zone_Controls_Item(46), 53);
}

TEST(ZoneWalk, SwitchItemsSizeByModeAndLayout)
{
    ZoneSpec spec;
    spec.switchModes = {255, 0, 255, 3};
    for (bool newLayout : {false, true})
    {
        SCOPED_TRACE(newLayout ? "new layout" : "old layout");
        const auto built = buildZone(spec, newLayout);
        // Two items are off at 4 bytes each and two are on, which makes 322 bytes in the new
        // layout and 314 in the old.
        ASSERT_EQ(built.at.padStart - built.at.switchStart, 4 + 4 + 2 * (newLayout ? 157 : 153));
        subObjZone z;
        expectZoneWalkedAsBuilt(walked(z, built, newLayout), built.at);
        EXPECT_EQ(z.Calc_Zone_Switches_Item(newLayout, z.switchStart), 4);
        // The layout is an argument here, not remembered from SetZone, so the same item measures
        // 157 or 153 whichever layout was loaded.
        EXPECT_EQ(z.Calc_Zone_Switches_Item(true, z.switchStart + 4), 157);
        EXPECT_EQ(z.Calc_Zone_Switches_Item(false, z.switchStart + 4), 153);
    }
}

TEST(ZoneWalk, DrumPadsSizeByType)
{
    const struct
    {
        int type;
        int size;
    } cases[] = {{0, 10}, {1, 12}, {2, 21}, {3, 39}, {4, 9}, {5, 6}, {-1, 6}, {1000, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        ZoneSpec spec;
        spec.padTypes.fill(0);
        spec.padTypes[3] = c.type;
        const auto built = buildZone(spec, true);
        ASSERT_EQ(built.at.fxStart - built.at.padStart, 7 * 10 + c.size);
        subObjZone z;
        expectZoneWalkedAsBuilt(walked(z, built, true), built.at);
    }
}

TEST(ZoneWalk, ClassicArpeggiatorSectionSizes)
{
    const struct
    {
        const char* what;
        int extFlag, extLen;
        std::array<int, 3> flags, lengths;
        // The sum is 52 fixed bytes, the extension when its flag is above 0, and 6 bytes for each
        // of the three patterns plus its length when its flag is set. The last case gives 52 + 10
        // + (6 + 24) + (6 + 258) + (6 + 1) = 363.
        int size;
    } cases[] = {
        {"bare", 0, 0, {}, {}, 52 + 18},
        {"extension ignored without its flag", 0, 300, {}, {}, 52 + 18},
        {"flag with zero length", 1, 0, {}, {}, 52 + 18},
        {"extension", 1, 300, {}, {}, 52 + 300 + 18},
        {"negative flag ignores the extension", -1, 40, {}, {}, 52 + 18},
        {"pattern block of 0x18", 0, 0, {1, 0, 0}, {0x18, 0, 0}, 52 + 30 + 12},
        {"pattern without flag", 0, 0, {0, 0, 0}, {0x18, 0x20, 5}, 52 + 18},
        {"all parts", 2, 10, {1, 3, 1}, {0x18, 0x102, 1}, 52 + 10 + 30 + 6 + 0x102 + 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZoneSpec spec;
        spec.extensionFlag = c.extFlag;
        spec.extensionLength = c.extLen;
        spec.patternFlags = c.flags;
        spec.patternLengths = c.lengths;
        const auto built = buildZone(spec, false);
        ASSERT_EQ(built.at.riffPos - built.at.arpSection, c.size);
        subObjZone z;
        expectZoneWalkedAsBuilt(walked(z, built, false), built.at);
    }
}

TEST(ZoneWalk, StepSequencerSectionSizes)
{
    for (auto lanes :
         {std::array<int, 4>{8, 8, 8, 8}, std::array<int, 4>{16, 16, 16, 16}, std::array<int, 4>{1, 2, 3, 9}})
    {
        ZoneSpec spec;
        spec.stepSequencer = true;
        spec.laneLengths = lanes;
        const auto built = buildZone(spec, true);
        // The lanes add their lengths in bytes: 102, 134 and 85 for the three cases.
        ASSERT_EQ(built.at.riffPos - built.at.arpSection, 70 + lanes[0] + lanes[1] + lanes[2] + lanes[3]);
        subObjZone z;
        expectZoneWalkedAsBuilt(walked(z, built, true), built.at);
    }
    ZoneSpec eight;
    eight.stepSequencer = true;
    const auto built = buildZone(eight, true);
    EXPECT_EQ(built.at.riffPos - built.at.arpSection, 102);
}

// The zone ends at R + 56 + 4 x count, where the next zone begins; walking a
// setup of such zones must land each zone on the builder's boundaries.
TEST(ZoneWalk, SetupWalkFindsEveryZoneInBothLayouts)
{
    for (bool newLayout : {false, true})
    {
        SCOPED_TRACE(newLayout ? "new layout" : "old layout");
        std::vector<BuiltZone> built;
        // The zones differ in length, so an error in one zone's end would move the start of the
        // next. The one with 3 entries has the step sequencer.
        for (int entries : {0, 1, 3, 11})
        {
            ZoneSpec spec;
            spec.entries = entries;
            spec.switchModes = {0, 255, 0};
            spec.stepSequencer = entries == 3;
            spec.padTypes = {0, 1, 2, 3, 4, 5, 0, 1};
            built.push_back(buildZone(spec, newLayout));
        }
        ASSERT_EQ(built[0].at.length, built[0].at.riffPos + 56);
        ASSERT_EQ(built[3].at.length, built[3].at.riffPos + 56 + 44);

        std::vector<juce::MemoryBlock> zones;
        for (auto& b : built) zones.push_back(b.bytes);
        ObjMultiClass multi;
        const auto setup = buildSetup(newLayout, zones);
        multi.Set_Data(setup);
        ASSERT_EQ(multi.read_ZONE_COUNT(), 4);

        int start = newLayout ? 462 : 369;
        for (int n = 0; n < 4; ++n)
        {
            SCOPED_TRACE(n);
            const auto& at = built[static_cast<size_t>(n)].at;
            EXPECT_EQ(multi.OF_Zone(n), start);
            EXPECT_EQ(multi.Len_Zone(n), at.length);
            // These positions count from the start of the setup, hence the added start; Zone(n)
            // below is compared with the zone's own positions.
            const auto& pos = multi.positions[static_cast<size_t>(n)];
            EXPECT_EQ(pos.arpBase, start + at.arpBase);
            EXPECT_EQ(pos.riffPos, start + at.riffPos);
            EXPECT_EQ(pos.programPos, start + at.programPos);
            EXPECT_EQ(pos.switchStart, start + at.switchStart);
            EXPECT_EQ(pos.controlHead, start + at.controlHead);
            EXPECT_EQ(pos.controlCount, at.controlCount);
            EXPECT_EQ(pos.switchCount, at.switchCount);

            juce::MemoryBlock cut;
            multi.GetZone(n, cut);
            EXPECT_EQ(cut, built[static_cast<size_t>(n)].bytes);
            expectZoneWalkedAsBuilt(multi.Zone(n), at);
            start += at.length;
        }
        EXPECT_EQ(start, static_cast<int>(setup.getSize()));
    }
}

TEST(ZoneWalk, CalcZoneArpRecordsTheBaseAndReturnsTheRiff)
{
    const auto built = buildZone(ZoneSpec{}, true);
    ObjMultiClass multi;
    multi.Set_Data(buildSetup(true, {built.bytes}));
    // Calc_Zone_ARP takes the section's start as a position in the setup and returns the riff's in
    // the same terms.
    const int p = 462 + built.at.arpSection;
    EXPECT_EQ(multi.Calc_Zone_ARP(0, p), 462 + built.at.riffPos);
    EXPECT_EQ(multi.positions[0].arpBase, p + 1);
}

TEST(ZoneWalk, GetArpCoversTheSectionWithThreeBytesBeforeAndFiveAfter)
{
    ZoneSpec spec;
    spec.stepSequencer = true;
    const auto built = buildZone(spec, true);
    subObjZone z;
    z.SetZone(built.bytes, true);
    const auto arp = z.Get_ARP();
    // The base lies one byte into the section, so base - 4 is three bytes before it. A 102-byte
    // section gives a block of 3 + 102 + 5 = 110 bytes.
    const int from = built.at.arpBase - 4;
    ASSERT_EQ(static_cast<int>(arp.getSize()), built.at.riffPos + 5 - from);
    EXPECT_EQ(arp, juce::MemoryBlock(static_cast<const char*>(built.bytes.getData()) + from, arp.getSize()));
    // The arpeggiator image's mode byte lies at base + 41, here 4 + 41 into the block.
    EXPECT_EQ(static_cast<int>(arp[45]), 1);
}

// A zone cut short: the block ends with the image, and a zone that ends
// before its arpeggiator base has no block at all.
TEST(ZoneWalk, GetArpIsCutToTheImage)
{
    ZoneSpec spec;
    spec.stepSequencer = true;
    const auto built = buildZone(spec, true);
    const int base = built.at.arpBase;
    const int end = built.at.riffPos + 5;
    // The first length leaves a byte beyond the block that must not be taken in; the next ones cut
    // into its tail or the section. At base + 1 five bytes remain, the base and the four before
    // it; from base downward the block is empty.
    for (int length : {end + 1, end - 3, built.at.riffPos, base + 10, base + 1, base, base - 1, 20})
    {
        SCOPED_TRACE(length);
        subObjZone z;
        z.SetZone(juce::MemoryBlock(built.bytes.getData(), static_cast<size_t>(length)), true);
        const auto arp = z.Get_ARP();
        if (length <= base)
        {
            EXPECT_EQ(arp.getSize(), 0u);
            continue;
        }
        const int to = std::min(length, end);
        EXPECT_EQ(bytesOf(arp),
                  bytesOf(juce::MemoryBlock(static_cast<const char*>(built.bytes.getData()) + base - 4,
                                            static_cast<size_t>(to - base + 4))));
    }
}

// Positions that describe no section of the image give an empty block, not
// bytes from the start of the zone or from before the arpeggiator.
TEST(ZoneWalk, GetArpIsEmptyForMissingOrReversedPositions)
{
    const auto built = buildZone(ZoneSpec{}, true);
    // The first two cases would start at -4 and -1. For {300, 296} and {300, 299} the end, riffPos
    // + 5, still lies past the start at 296, so the range alone would give 5 and 8 bytes; the
    // order of the two positions has to decide.
    const struct
    {
        int arpStart, riffPos;
    } cases[] = {{0, 0}, {3, 60}, {300, 296}, {300, 299}, {built.at.arpBase, built.at.arpBase - 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.arpStart << " " << c.riffPos);
        subObjZone z;
        z.SetZone(built.bytes, true);
        z.arpStart = c.arpStart;
        z.riffPos = c.riffPos;
        EXPECT_EQ(z.Get_ARP().getSize(), 0u);
    }
}

// A corrupt count near 2^31 over a truncated zone: the walk stops stepping once
// it is past the bytes, and its positions lie past the end.
TEST(ZoneWalk, HugeCountOverTruncatedBytesEndsPastTheEnd)
{
    ZoneSpec spec;
    spec.controlCountOverride = 0x7FFFFFFF;
    auto built = buildZone(spec, true);
    juce::MemoryBlock truncated(built.bytes.getData(), 120);
    subObjZone z;
    z.SetZone(truncated, true);
    // The count is kept as read, not clamped. Stepping 3 bytes or more for each item would
    // overflow an int, so the checks below also show that no position wrapped to a negative value.
    EXPECT_EQ(z.controlCount, 0x7FFFFFFF);
    EXPECT_GE(z.switchStart, 120);
    EXPECT_GT(z.riffPos, z.switchStart);
    EXPECT_GT(z.programPos, z.riffPos);

    // The same count in every zone of a setup image.
    ObjMultiClass multi;
    auto setup = buildSetup(true, {built.bytes, built.bytes});
    multi.Set_Data(setup);
    EXPECT_EQ(multi.read_ZONE_COUNT(), 2);
    // The first zone's walk runs off the image, so the second can only start at or beyond its end.
    EXPECT_GE(multi.OF_Zone(1), static_cast<int>(setup.getSize()));
}

TEST(ZoneWalk, AnEmptyZoneWalksToBoundedPositions)
{
    subObjZone z;
    // Missing bytes count as 0, so there are no items, but the fixed parts are still stepped over:
    // the control head at 35 and the switch head at 43 take 8 bytes each, which gives 51.
    z.SetZone({}, false);
    EXPECT_EQ(z.controlHead, 35);
    EXPECT_EQ(z.controlCount, 0);
    EXPECT_EQ(z.switchStart, 51);
    // Eight pads of type 0 (10 bytes each) and the FX bytes precede the arpeggiator.
    EXPECT_EQ(z.arpStart, 51 + 80 + 4 + 1);
    EXPECT_EQ(z.Get_ARP().getSize(), 0u);
}
