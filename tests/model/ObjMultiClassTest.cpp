#include <gtest/gtest.h>

#include "SetupFixtures.h"
#include "model/ObjMultiClass.h"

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
        EXPECT_EQ(multi.common->newLayout, c.isNew);
        EXPECT_EQ(multi.zones[0]->newLayout, c.isNew);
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
        EXPECT_EQ(multi.common->image.GetSize(), common);
        EXPECT_EQ(multi.common->GETNAME(), "Fixture Setup       ");
        juce::MemoryBlock out;
        multi.GetCommon(out);
        EXPECT_EQ(out, juce::MemoryBlock(setup.getData(), static_cast<size_t>(common)));
        for (int n = 0; n < 5; ++n)
        {
            multi.ExportZONE(n, out);
            EXPECT_EQ(out, zones[static_cast<size_t>(n)].bytes);
            EXPECT_EQ(multi.zones[n]->image.GetSize(), zones[static_cast<size_t>(n)].at.length);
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

TEST(ObjMultiClass, ZoneImportAcceptsUpToTwoPastTheLastZoneAndBroadcastsItsCode)
{
    ObjMultiClass multi;
    multi.Set_Data(setupOf(someZones(4, true), true));
    ImportListener listener(multi);
    const auto zone = buildZone(ZoneSpec{}, true).bytes;

    for (int n : {6, 16, 17, -1})
    {
        EXPECT_FALSE(multi.TakesZone(n)) << n;
        multi.importZONE(zone, n, true);
        EXPECT_TRUE(listener.deliver().empty()) << n;
        EXPECT_EQ(multi.ImportCode, 0) << n;
    }
    for (int n : {0, 3, 4, 5})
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
    EXPECT_EQ(multi.ImportCode, 5);
    EXPECT_EQ(multi.zones[1]->image.GetData(), other);
}

TEST(ObjMultiClass, ImportedZoneIsExportedWhileTheImageKeepsTheSetZone)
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
    EXPECT_EQ(out, zones[1].bytes);
    multi.ExportZONE(1, out);
    EXPECT_EQ(out, imported.bytes);
    EXPECT_EQ(multi.zones[1]->programPos, imported.at.programPos);
    EXPECT_FALSE(multi.zones[1]->newLayout);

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
        const auto before = multi.common->image.GetData();

        multi.importFX(filled(newLayout ? 319 : 394, 0x55), true);
        EXPECT_EQ(multi.common->image.GetData(), before);
        EXPECT_EQ(listener.deliver(), std::vector<int>{17}); // sent all the same

        const int fxLen = newLayout ? 394 : 319;
        multi.importFX(filled(fxLen, 0x55), true);
        EXPECT_EQ(listener.deliver(), std::vector<int>{17});
        juce::MemoryBlock fx;
        multi.GetSFX(fx);
        EXPECT_EQ(fx, filled(fxLen, 0x55));
        const auto& img = multi.common->image.imageBytes;
        EXPECT_EQ(static_cast<juce::uint8>(img[newLayout ? 67u : 49u]),
                  1); // the Base's zone count is untouched
        EXPECT_EQ(multi.common->image.GetSize(), newLayout ? 462 : 369);
    }
}

// The instrument always sends a 45-byte Base. An old-layout setup has only 27
// Base bytes (23 to 49); the rest of the block must not land on its FX block.
TEST(ObjMultiClass, BaseImportKeepsToTheLayoutsBaseBlock)
{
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
    EXPECT_EQ(got, filled(27, 0x44));
    oldMulti.GetSFX(got);
    EXPECT_EQ(got, fxBefore);
    EXPECT_EQ(oldMulti.common->GETNAME(), "New Name            ");

    ObjMultiClass newMulti;
    newMulti.Set_Data(setupOf(someZones(1, true), true));
    newMulti.importBASE(name, base, false);
    newMulti.Get_Base(got);
    EXPECT_EQ(got, base);
    EXPECT_TRUE(newMulti.common->newLayout); // the flag stays though byte 23 changed
    EXPECT_EQ(newMulti.ImportCode, 0);

    // A block of another length sets only the name.
    ObjMultiClass third;
    third.Set_Data(setupOf(someZones(1, true), true));
    juce::MemoryBlock baseBefore;
    third.Get_Base(baseBefore);
    third.importBASE(juce::MemoryBlock("AB", 2), filled(27, 0x66), true);
    third.Get_Base(got);
    EXPECT_EQ(got, baseBefore);
    EXPECT_EQ(third.common->GETNAME(), "AB                  ");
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

    // A zone imported one past the last is exported as imported.
    multi.importZONE(eight[5].bytes, 4, false);
    multi.ExportZONE(4, out);
    EXPECT_EQ(out, eight[5].bytes);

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

TEST(ObjMultiClass, SectionEditsActOnTheImageAlone)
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
    EXPECT_EQ(multi.common->read_ZONE_COUNT(), 2);
    multi.setCategory(12);
    EXPECT_EQ(multi.getCategory(), 12);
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
