#include <gtest/gtest.h>

#include "SetupFixtures.h"
#include "base/ImageBytes.h"
#include "model/ObjMultiClass.h"

#include <functional>

using namespace fixtures;

namespace
{
// Records every ImportCode seen when the buffer's change message is delivered.
struct ImportListener : juce::ChangeListener
{
    explicit ImportListener(ObjMultiClass& m) : multi(m) { multi.addChangeListener(this); }
    ~ImportListener() override { multi.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { codes.push_back(multi.ImportCode); }
    std::vector<int> deliver()
    {
        multi.dispatchPendingMessages();
        auto seen = codes;
        codes.clear();
        return seen;
    }
    ObjMultiClass& multi;
    std::vector<int> codes;
};

std::vector<BuiltZone> someZones(int n, bool newLayout)
{
    std::vector<BuiltZone> zones;
    for (int i = 0; i < n; ++i)
    {
        ZoneSpec spec;
        spec.channel = i;
        spec.entries = i % 3;
        spec.controlModes = std::vector<int>(static_cast<size_t>(i + 1), i % 2 ? 255 : 0);
        zones.push_back(buildZone(spec, newLayout));
    }
    return zones;
}

juce::MemoryBlock setupOf(const std::vector<BuiltZone>& zones, bool newLayout, int count = -1)
{
    std::vector<juce::MemoryBlock> blocks;
    for (const auto& z : zones) blocks.push_back(z.bytes);
    return buildSetup(newLayout, blocks, count);
}
} // namespace

TEST(ObjMultiClass, LayoutFollowsFormatAndVersionBytes)
{
    const struct
    {
        int format, version;
        bool isNew;
    } cases[] = {{3, 10, false}, {2, 11, false}, {3, 11, true}, {3, 200, true}, {0, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.format << "/" << c.version);
        auto setup = setupOf(someZones(2, c.isNew), c.isNew);
        setup[23] = static_cast<char>(c.format);
        setup[24] = static_cast<char>(c.version);
        EXPECT_EQ(ObjMultiClass::IsNewLayout(setup), c.isNew);
        ObjMultiClass multi;
        multi.Set_Data(setup);
        EXPECT_EQ(multi.read_ZONE_COUNT(), 2);
        EXPECT_EQ(multi.OF_Zone(0), c.isNew ? 462 : 369);
        EXPECT_EQ(multi.Common().newLayout, c.isNew);
        EXPECT_EQ(multi.Zone(0).newLayout, c.isNew);
    }

    // Byte 24 counts only when the image holds it.
    juce::MemoryBlock short24(24, true);
    short24[23] = 3;
    EXPECT_FALSE(ObjMultiClass::IsNewLayout(short24));
    ObjMultiClass multi;
    multi.Set_Data(short24);
    EXPECT_EQ(multi.read_ZONE_COUNT(), 0);
}

TEST(ObjMultiClass, SetDataSplitsCommonPartAndZones)
{
    for (bool newLayout : {false, true})
    {
        SCOPED_TRACE(newLayout ? "new layout" : "old layout");
        const auto zones = someZones(5, newLayout);
        const auto setup = setupOf(zones, newLayout);
        ObjMultiClass multi;
        multi.Set_Data(setup);

        const int common = newLayout ? 462 : 369;
        EXPECT_EQ(multi.Common().image.GetSize(), common);
        EXPECT_EQ(multi.Common().GETNAME(), "Fixture Setup       ");
        juce::MemoryBlock out;
        multi.GetCommon(out);
        EXPECT_EQ(out, juce::MemoryBlock(setup.getData(), static_cast<size_t>(common)));
        for (int n = 0; n < 5; ++n)
        {
            multi.ExportZONE(n, out);
            EXPECT_EQ(out, zones[static_cast<size_t>(n)].bytes);
            EXPECT_EQ(multi.Zone(n).image.GetSize(), zones[static_cast<size_t>(n)].at.length);
        }
        EXPECT_EQ(multi.ImportCode, 0);
    }
}

TEST(ObjMultiClass, GetCommonOfAShortImageIsTheWholeImage)
{
    ObjMultiClass multi;
    juce::MemoryBlock out;
    multi.GetCommon(out);
    EXPECT_EQ(out.getSize(), 0u);
    EXPECT_EQ(multi.getCategory(), 0);

    const auto tiny = filled(100, 7);
    multi.Set_Data(tiny);
    multi.GetCommon(out);
    EXPECT_EQ(out, tiny);
}

// Outside a refill a zone lands only in place of one the setup holds: a
// zone past them would be one the zone count does not name.
TEST(ObjMultiClass, ZoneImportTakesTheSetupsOwnZonesAndBroadcastsItsCode)
{
    ObjMultiClass multi;
    const auto setup = setupOf(someZones(4, true), true);
    multi.Set_Data(setup);
    ImportListener listener(multi);
    const auto zone = buildZone(ZoneSpec{}, true).bytes;

    for (int n : {4, 5, 6, 16, 17, -1})
    {
        EXPECT_FALSE(multi.TakesZone(n)) << n;
        multi.importZONE(zone, n, true);
        EXPECT_TRUE(listener.deliver().empty()) << n;
        EXPECT_EQ(multi.ImportCode, 0) << n;
        EXPECT_EQ(multi.image.GetData(), setup) << n;
    }
    for (int n : {0, 3})
    {
        EXPECT_TRUE(multi.TakesZone(n)) << n;
        multi.importZONE(zone, n, true);
        EXPECT_EQ(listener.deliver(), std::vector<int>{n});
        juce::MemoryBlock out;
        multi.ExportZONE(n, out);
        EXPECT_EQ(out, zone);
    }

    // Without notify the zone is taken and nothing is sent.
    auto other = buildZone(ZoneSpec{}, true).bytes;
    other[3] = 9;
    multi.importZONE(other, 1, false);
    EXPECT_TRUE(listener.deliver().empty());
    EXPECT_EQ(multi.ImportCode, 3);
    EXPECT_EQ(multi.Zone(1).image.GetData(), other);
}

// The image is the one copy of the setup: an imported zone of another length
// takes its zone's place in it and moves the zones behind it.
TEST(ObjMultiClass, AnImportedZoneTakesItsPlaceInTheImage)
{
    const auto zones = someZones(3, false);
    ObjMultiClass multi;
    multi.Set_Data(setupOf(zones, false));

    ZoneSpec longer;
    longer.controlModes = std::vector<int>(25, 0);
    const auto imported = buildZone(longer, false);
    multi.importZONE(imported.bytes, 1, true);

    juce::MemoryBlock out;
    multi.GetZone(1, out);
    EXPECT_EQ(out, imported.bytes);
    multi.ExportZONE(1, out);
    EXPECT_EQ(out, imported.bytes);
    EXPECT_EQ(multi.Zone(1).programPos, imported.at.programPos);
    EXPECT_FALSE(multi.Zone(1).newLayout);
    EXPECT_EQ(multi.read_ZONE_COUNT(), 3);
    multi.GetZone(2, out);
    EXPECT_EQ(out, zones[2].bytes);
    std::vector<BuiltZone> now = zones;
    now[1] = imported;
    EXPECT_EQ(multi.image.GetData(), setupOf(now, false));

    multi.ExportZONE(16, out);
    EXPECT_EQ(out.getSize(), 0u);
}

TEST(ObjMultiClass, BaseAndFxAccessByLayout)
{
    for (bool newLayout : {false, true})
    {
        SCOPED_TRACE(newLayout ? "new layout" : "old layout");
        auto setup = setupOf(someZones(2, newLayout), newLayout);
        for (int i = 25; i < (newLayout ? 462 : 369); ++i)
            if (i != 49 && i != 67) setup[static_cast<size_t>(i)] = static_cast<char>(i & 0x7F);
        ObjMultiClass multi;
        multi.Set_Data(setup);

        juce::MemoryBlock base, fx;
        multi.Get_Base(base);
        multi.GetSFX(fx);
        const int baseLen = newLayout ? 45 : 27;
        const int fxStart = newLayout ? 68 : 50;
        const int fxLen = newLayout ? 394 : 319;
        ASSERT_EQ(static_cast<int>(base.getSize()), baseLen);
        ASSERT_EQ(static_cast<int>(fx.getSize()), fxLen);
        EXPECT_EQ(static_cast<int>(base[0]), newLayout ? 3 : 2);
        EXPECT_EQ(static_cast<int>(base[static_cast<size_t>(baseLen - 1)]), 2); // ends with the zone count
        EXPECT_EQ(fx, juce::MemoryBlock(static_cast<const char*>(setup.getData()) + fxStart,
                                        static_cast<size_t>(fxLen)));
        EXPECT_EQ(multi.getCategory(), 53);
    }
}

TEST(ObjMultiClass, FxImportTakesOnlyTheLayoutsBlockSize)
{
    for (bool newLayout : {false, true})
    {
        SCOPED_TRACE(newLayout ? "new layout" : "old layout");
        ObjMultiClass multi;
        multi.Set_Data(setupOf(someZones(1, newLayout), newLayout));
        ImportListener listener(multi);
        const auto before = multi.Common().image.GetData();

        multi.importFX(filled(newLayout ? 319 : 394, 0x55), true);
        EXPECT_EQ(multi.Common().image.GetData(), before);
        EXPECT_EQ(listener.deliver(), std::vector<int>{17}); // sent all the same

        const int fxLen = newLayout ? 394 : 319;
        multi.importFX(filled(fxLen, 0x55), true);
        EXPECT_EQ(listener.deliver(), std::vector<int>{17});
        juce::MemoryBlock fx;
        multi.GetSFX(fx);
        EXPECT_EQ(fx, filled(fxLen, 0x55));
        const auto& img = multi.Common().image.imageBytes;
        EXPECT_EQ(static_cast<juce::uint8>(img[newLayout ? 67u : 49u]),
                  1); // the Base's zone count is untouched
        EXPECT_EQ(multi.Common().image.GetSize(), newLayout ? 462 : 369);
    }
}

// The instrument always sends a 45-byte Base. An old-layout setup has only 27
// Base bytes (23 to 49); the rest of the block must not land on its FX block.
// The Base lands in the image but for a layout or a zone count other than the
// image's: those are the setup's as set whole.
TEST(ObjMultiClass, BaseImportKeepsToTheLayoutsBaseBlock)
{
    // The Base of the layout's length with the image's zone count; the new
    // layout's format and version too, as the Base's name the old one.
    const auto landed = [](const juce::MemoryBlock& base, bool newLayout, int zones)
    {
        auto b = ImageBytes::cut(base, 0, newLayout ? 45 : 27);
        if (newLayout) b[0] = 3, b[1] = 11;
        b[b.getSize() - 1] = static_cast<char>(zones);
        return b;
    };
    juce::MemoryBlock name("New Name", 8);
    auto base = filled(45, 0x44);

    ObjMultiClass oldMulti;
    oldMulti.Set_Data(setupOf(someZones(1, false), false));
    juce::MemoryBlock fxBefore;
    oldMulti.GetSFX(fxBefore);
    ImportListener listener(oldMulti);
    oldMulti.importBASE(name, base, true);
    EXPECT_EQ(listener.deliver(), std::vector<int>{16});
    juce::MemoryBlock got;
    oldMulti.Get_Base(got);
    EXPECT_EQ(got, landed(base, false, 1));
    oldMulti.GetSFX(got);
    EXPECT_EQ(got, fxBefore);
    EXPECT_EQ(oldMulti.Common().GETNAME(), "New Name            ");

    ObjMultiClass newMulti;
    newMulti.Set_Data(setupOf(someZones(1, true), true));
    newMulti.importBASE(name, base, false);
    newMulti.Get_Base(got);
    EXPECT_EQ(got, landed(base, true, 1));
    EXPECT_TRUE(newMulti.Common().newLayout);
    EXPECT_EQ(newMulti.Common().GETNAME(), "New Name            ");
    EXPECT_EQ(newMulti.image.GetChunk(0, 20), newMulti.Common().image.GetChunk(0, 20));
    EXPECT_EQ(newMulti.ImportCode, 0);

    // A block of another length sets only the name.
    ObjMultiClass third;
    third.Set_Data(setupOf(someZones(1, true), true));
    juce::MemoryBlock baseBefore;
    third.Get_Base(baseBefore);
    third.importBASE(juce::MemoryBlock("AB", 2), filled(27, 0x66), true);
    third.Get_Base(got);
    EXPECT_EQ(got, baseBefore);
    EXPECT_EQ(third.Common().GETNAME(), "AB                  ");
}

// The position caches are zeroed before every walk: a shorter setup after a
// longer one never hands out the longer one's zones.
TEST(ObjMultiClass, NoZoneOfAnEarlierSetupAtOrPastTheZoneCount)
{
    ObjMultiClass multi;
    const auto eight = someZones(8, true);
    multi.Set_Data(setupOf(eight, true));
    ASSERT_GT(multi.Len_Zone(6), 0);

    const auto four = someZones(4, true);
    multi.Set_Data(setupOf(four, true));
    EXPECT_EQ(multi.read_ZONE_COUNT(), 4);
    juce::MemoryBlock out;
    for (int n = 4; n < 16; ++n)
    {
        multi.GetZone(n, out);
        EXPECT_EQ(out.getSize(), 0u) << n;
        EXPECT_EQ(multi.Len_Zone(n), 0) << n;
        EXPECT_EQ(multi.OF_Zone(n), 0) << n;
    }
    // The zone objects past the count hold nothing of the earlier setup either.
    multi.ExportZONE(6, out);
    EXPECT_EQ(out.getSize(), 0u);
    multi.ExportZONE(3, out);
    EXPECT_EQ(out, four[3].bytes);

    // Nor is a zone one past the last taken: the setup names four.
    multi.importZONE(eight[5].bytes, 4, false);
    multi.ExportZONE(4, out);
    EXPECT_EQ(out.getSize(), 0u);
    EXPECT_EQ(multi.image.GetData(), setupOf(four, true));

    // An image under 1000 bytes is walked too, not left with stale positions.
    multi.Set_Data(buildSetup(true, {}, 0));
    multi.Calculate_Offsets();
    multi.GetZone(0, out);
    EXPECT_EQ(out.getSize(), 0u);
    EXPECT_EQ(multi.Len_Zone(1), 0);
}

TEST(ObjMultiClass, AZoneCountAboveSixteenSplitsOnlySixteenZones)
{
    const auto zones = someZones(17, true);
    ObjMultiClass multi;
    const auto setup = setupOf(zones, true, 200);
    multi.Set_Data(setup);
    EXPECT_EQ(multi.read_ZONE_COUNT(), 200);
    juce::MemoryBlock out;
    multi.GetZone(15, out);
    EXPECT_EQ(out, zones[15].bytes);
    multi.ExportZONE(15, out);
    EXPECT_EQ(out, zones[15].bytes);
    EXPECT_EQ(multi.OF_Zone(16), 0);
    multi.GetZone(16, out);
    EXPECT_EQ(out.getSize(), 0u);

    // A zone count past the bytes: the zones past the end are cut short or empty.
    const auto two = setupOf(someZones(2, false), false, 16);
    multi.Set_Data(two);
    multi.GetZone(2, out);
    EXPECT_EQ(out.getSize(), 0u);
    multi.GetZone(1, out);
    EXPECT_GT(out.getSize(), 0u);
}

// The section edits change the image, and the views follow it.
TEST(ObjMultiClass, SectionEditsReachTheViews)
{
    ObjMultiClass multi;
    multi.Set_Data(setupOf(someZones(2, true), true));
    const int size = multi.image.GetSize();
    multi.RemoveSection(size - 2, 5);
    EXPECT_EQ(multi.image.GetSize(), size);
    multi.RemoveSection(size - 5, 5);
    EXPECT_EQ(multi.image.GetSize(), size - 5);
    multi.InsertSection(filled(5, 1), size - 5);
    EXPECT_EQ(multi.image.GetSize(), size);
    multi.ReplaceSection(filled(10, 2), 0, 20);
    EXPECT_EQ(multi.image.GetSize(), size - 10);
    multi.write_ZONE_COUNT(7);
    EXPECT_EQ(multi.read_ZONE_COUNT(), 7);
    EXPECT_EQ(multi.Common().read_ZONE_COUNT(), 7);
    multi.setCategory(12);
    EXPECT_EQ(multi.getCategory(), 12);
    EXPECT_EQ(ImageBytes::u8(multi.image.imageBytes, 53), 12);
}

// Filled from the instrument's parts: the zones are held back until the last
// one the Base names is in, then the setup is the one the parts make, whatever
// zone count the buffer held before; a setup set whole meanwhile ends the
// refill, and zones land as ever.
TEST(ObjMultiClass, ARefillSetsTheSetupWholeOnceTheZonesItsBaseNamesAreIn)
{
    ObjMultiClass multi, source;
    const auto two = someZones(2, true), six = someZones(6, true);
    const auto target = setupOf(six, true);
    source.Set_Data(target);
    juce::MemoryBlock base, fx;
    source.Get_Base(base);
    source.GetSFX(fx);
    const juce::MemoryBlock name(target.getData(), 20);

    multi.Set_Data(setupOf(two, true));
    multi.BeginRefill();
    EXPECT_EQ(multi.RefillZones(), -1);
    multi.importBASE(name, base, true);
    multi.importFX(fx, true);
    EXPECT_EQ(multi.RefillZones(), 6);
    for (int n = 0; n < 6; ++n)
    {
        EXPECT_TRUE(multi.Refilling()) << n;
        EXPECT_EQ(multi.read_ZONE_COUNT(), 2) << "no zone shows before the last is in";
        EXPECT_TRUE(multi.TakesZone(n));
        multi.importZONE(six[static_cast<size_t>(n)].bytes, n, true);
    }
    EXPECT_FALSE(multi.Refilling());
    EXPECT_FALSE(multi.TakesZone(8));
    EXPECT_EQ(multi.image.GetData(), target);
    juce::MemoryBlock out;
    multi.ExportZONE(5, out);
    EXPECT_EQ(out, six[5].bytes);

    multi.BeginRefill();
    multi.importBASE(name, base, true);
    multi.Set_Data(setupOf(two, true));
    EXPECT_FALSE(multi.Refilling());
    multi.importZONE(six[4].bytes, 1, false);
    multi.ExportZONE(1, out);
    EXPECT_EQ(out, six[4].bytes);
    EXPECT_EQ(multi.read_ZONE_COUNT(), 2);
}

// One copy of the setup: a change of a zone's field or of the common part,
// by the parameter writer or a view's own writer, is in the image, and a
// buffer set whole from that image reads it back.
TEST(ObjMultiClass, EveryChangeLandsInTheImage)
{
    const struct
    {
        const char* what;
        std::function<void(ObjMultiClass&)> change;
        int group, zone, number, expected;
    } cases[] = {
        {"zone field", [](ObjMultiClass& m) { m.w_MULTI_PAR_VALUE(43, 1, 26, 77); }, 43, 1, 26, 77},
        {"zone view",
         [](ObjMultiClass& m) { m.ChangeZone(2, [](subObjZone& z) { z.write_ZONE_Common_Channel(9); }); }, 43,
         2, 3, 9},
        {"Base field", [](ObjMultiClass& m) { m.w_MULTI_PAR_VALUE(3, 0, 22, 5); }, 3, 0, 22, 5},
        {"FX level", [](ObjMultiClass& m) { m.w_MULTI_PAR_VALUE(17, 0, 4, 11); }, 17, 0, 4, 11},
        {"common view",
         [](ObjMultiClass& m) { m.ChangeCommon([](subObjMltCommon& c) { c.write_FX_AUX_2_Rt(3, 1); }); }, 25,
         0, 3, 1},
    };
    for (bool newLayout : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << (newLayout ? " new" : " old"));
            const auto zones = someZones(3, newLayout);
            ObjMultiClass multi;
            multi.Set_Data(setupOf(zones, newLayout));
            ASSERT_NE(multi.r_MULTI_PAR_VALUE(c.group, c.zone, c.number), c.expected);
            c.change(multi);
            EXPECT_EQ(multi.r_MULTI_PAR_VALUE(c.group, c.zone, c.number), c.expected);
            ObjMultiClass again;
            again.Set_Data(multi.image.GetData());
            EXPECT_EQ(again.r_MULTI_PAR_VALUE(c.group, c.zone, c.number), c.expected);
            juce::MemoryBlock cut;
            for (int n = 0; n < 3; ++n)
            {
                again.GetZone(n, cut);
                EXPECT_EQ(cut, multi.Zone(n).image.GetData()) << n;
            }
            EXPECT_EQ(again.Common().image.GetData(), multi.Common().image.GetData());
        }
}
