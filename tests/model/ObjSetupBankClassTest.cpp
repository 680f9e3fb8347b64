#include <gtest/gtest.h>

#include "SetupFixtures.h"
#include "model/ObjMultiClass.h"
#include "model/ObjSetupBankClass.h"

using namespace fixtures;

namespace
{
std::vector<BuiltZone> zonesFor(int n, bool newLayout)
{
    std::vector<BuiltZone> zones;
    for (int i = 0; i < n; ++i)
    {
        ZoneSpec spec;
        spec.channel = i;
        spec.entries = i % 4;
        spec.stepSequencer = i == 2;
        spec.controlModes = std::vector<int>(static_cast<size_t>(25), 255);
        spec.controlModes[static_cast<size_t>(i)] = 0;
        zones.push_back(buildZone(spec, newLayout));
    }
    return zones;
}

ZoneSpec smallZone()
{
    ZoneSpec spec;
    spec.controlModes.clear();
    spec.switchModes.clear();
    return spec;
}

juce::MemoryBlock setupFrom(const std::vector<BuiltZone>& zones, bool newLayout, const char* name)
{
    std::vector<juce::MemoryBlock> blocks;
    for (const auto& z : zones) blocks.push_back(z.bytes);
    return buildSetup(newLayout, blocks, -1, name);
}

// Item 1: eight new-layout zones; 2: an empty slot; 3: four old-layout zones;
// 4: one small new-layout zone (under 1000 bytes).
struct Bank
{
    std::vector<BuiltZone> eight = zonesFor(8, true);
    std::vector<BuiltZone> four = zonesFor(4, false);
    std::vector<BuiltZone> one = {buildZone(smallZone(), true)};
    std::vector<juce::MemoryBlock> items = {setupFrom(eight, true, "Eight Zones"),
                                            {},
                                            setupFrom(four, false, "Four Old"),
                                            setupFrom(one, true, "Small")};
    ObjSetupBankClass bank;

    Bank() { bank.store.Set_Data(155, buildSetupBank(items), 1, static_cast<int>(items.size()), true); }
};
} // namespace

TEST(ObjSetupBankClass, ItemReads)
{
    Bank b;
    auto& bank = b.bank;
    ASSERT_GT(bank.OFS_Setup(1), 0);
    EXPECT_EQ(bank.OFS_Setup(0), 0);
    EXPECT_EQ(bank.OFS_Setup(2), -1);
    EXPECT_EQ(bank.OFS_Setup(9), -1);
    EXPECT_EQ(bank.GETNAME(1), "Eight Zones         ");
    EXPECT_EQ(bank.GETNAME(3), "Four Old            ");
    EXPECT_EQ(bank.GETNAME(2), "");
    EXPECT_EQ(bank.FUN_Zone_Count(1), 8);
    EXPECT_EQ(bank.FUN_Zone_Count(3), 4);
    EXPECT_EQ(bank.FUN_Zone_Count(2), 0);
    EXPECT_EQ(bank.getCategory(1), 0);

    juce::MemoryBlock out;
    bank.GetBase(1, out);
    ASSERT_EQ(out.getSize(), 45u);
    EXPECT_EQ(static_cast<int>(out[0]), 3);
    EXPECT_EQ(static_cast<int>(out[1]), 11);
    EXPECT_EQ(static_cast<int>(out[44]), 8);
    bank.GetBase(3, out);
    ASSERT_EQ(out.getSize(), 27u);
    EXPECT_EQ(static_cast<int>(out[26]), 4);
    bank.GetSFX(1, out);
    EXPECT_EQ(out, juce::MemoryBlock(static_cast<const char*>(b.items[0].getData()) + 68, 394));
    bank.GetSFX(3, out);
    EXPECT_EQ(out, juce::MemoryBlock(static_cast<const char*>(b.items[2].getData()) + 50, 319));
    bank.GetSFX(2, out);
    EXPECT_EQ(out.getSize(), 0u);
}

TEST(ObjSetupBankClass, NamesSkipBytesOutsideAscii)
{
    Bank b;
    auto& bank = b.bank;
    juce::MemoryBlock name("Ab", 2);
    name.append("\xE9"
                "c",
                2);
    bank.SETNAME(1, name);
    EXPECT_EQ(bank.GETNAME(1), "Abc                "); // 0xE9 is skipped, not replaced
    EXPECT_EQ(bank.store.GetIntU8(1, 4), ' ');

    EXPECT_EQ(bank.getBase_Name(1).substring(0, 2), "Ab");

    bank.SETNAME(2, name); // an empty slot takes no name
    EXPECT_EQ(bank.store.getObjectSize(2), 0);
}

TEST(ObjSetupBankClass, ZonesOfStoredSetupsInBothLayouts)
{
    Bank b;
    auto& bank = b.bank;
    const struct
    {
        int item;
        const std::vector<BuiltZone>* zones;
        int first;
    } cases[] = {{1, &b.eight, 462}, {3, &b.four, 369}, {4, &b.one, 462}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        int start = c.first;
        juce::MemoryBlock out;
        for (int n = 0; n < static_cast<int>(c.zones->size()); ++n)
        {
            const auto& zone = (*c.zones)[static_cast<size_t>(n)];
            EXPECT_EQ(bank.OF_Zone(c.item, n), start);
            EXPECT_EQ(bank.Len_Zone(c.item, n), zone.at.length);
            bank.GetZone(c.item, n, out);
            EXPECT_EQ(out, zone.bytes);
            EXPECT_EQ(bank.positions[static_cast<size_t>(n)].riffPos, start + zone.at.riffPos);
            start += zone.at.length;
        }
        // The last zone ends on the item's last byte.
        EXPECT_EQ(start, bank.store.getObjectSize(c.item));
    }
}

// Every walk starts from zeroed positions: after an eight-zone item, a short
// item's zones past its count are empty, and so is every zone of a missing item.
TEST(ObjSetupBankClass, NoZoneOfAnEarlierItemAtOrPastTheZoneCount)
{
    Bank b;
    auto& bank = b.bank;
    juce::MemoryBlock out;
    bank.GetZone(1, 7, out);
    ASSERT_GT(out.getSize(), 0u);

    bank.GetZone(4, 1, out);
    EXPECT_EQ(out.getSize(), 0u);
    EXPECT_EQ(bank.Len_Zone(4, 7), 0);
    EXPECT_EQ(bank.OF_Zone(4, 7), 0);
    bank.GetZone(2, 0, out);
    EXPECT_EQ(out.getSize(), 0u);
    EXPECT_EQ(bank.Len_Zone(2, 3), 0);
    bank.GetZone(1, 16, out);
    EXPECT_EQ(out.getSize(), 0u);
}

TEST(ObjSetupBankClass, LoadFromRomToEditWalksTheLoadedSetup)
{
    Bank b;
    auto& bank = b.bank;
    ObjMultiClass multi;
    bank.LoadFromRomToEdit(1, &multi);
    EXPECT_EQ(multi.read_ZONE_COUNT(), bank.FUN_Zone_Count(1));
    EXPECT_EQ(multi.Common().GETNAME(), "Eight Zones         ");
    juce::MemoryBlock out;
    multi.GetZone(7, out);
    EXPECT_EQ(out, b.eight[7].bytes);

    // The small setup is under 1000 bytes: its own walk gives its one zone.
    ASSERT_LT(b.items[3].getSize(), 1000u);
    bank.LoadFromRomToEdit(4, &multi);
    EXPECT_EQ(multi.read_ZONE_COUNT(), 1);
    multi.GetZone(0, out);
    EXPECT_EQ(out, b.one[0].bytes);
    EXPECT_EQ(multi.Len_Zone(0), b.one[0].at.length);
    multi.GetZone(1, out);
    EXPECT_EQ(out.getSize(), 0u);
    EXPECT_EQ(multi.Zone(0).programPos, b.one[0].at.programPos);

    bank.LoadFromRomToEdit(3, &multi);
    EXPECT_FALSE(multi.Common().newLayout);
    multi.ExportZONE(3, out);
    EXPECT_EQ(out, b.four[3].bytes);

    // A missing item loads an empty setup.
    bank.LoadFromRomToEdit(2, &multi);
    EXPECT_EQ(multi.image.GetSize(), 0);
    EXPECT_EQ(multi.read_ZONE_COUNT(), 0);
    bank.LoadFromRomToEdit(1, nullptr);
}

// The bank's list scan reads a setup's category at byte 26, the setup reads
// (bank item and edit buffer) at byte 53; both stay as the selectors expect.
TEST(ObjSetupBankClass, CategoryIsReadAtTwentySixByTheListAndFiftyThreeByTheSetup)
{
    auto items = Bank().items;
    items[0][26] = 5;
    items[0][53] = 9;
    ObjSetupBankClass bank;
    bank.store.Set_Data(155, buildSetupBank(items), 1, static_cast<int>(items.size()), true);
    EXPECT_EQ(bank.store.GetObjCat_M(1), 5);
    EXPECT_EQ(bank.getCategory(1), 9);
    ObjMultiClass multi;
    bank.LoadFromRomToEdit(1, &multi);
    EXPECT_EQ(multi.getCategory(), 9);

    bank.setCategory(1, 12);
    EXPECT_EQ(bank.getCategory(1), 12);
    EXPECT_EQ(bank.store.GetObjCat_M(1), 5);
}

// Which stored setup an edit buffer's image is, where no message says: the
// same bytes first, then the setup chosen last while the image bears its
// name, then the only setup of that name; none when no single one is.
TEST(ObjSetupBankClass, FindSetupTellsWhichStoredSetupAnImageIs)
{
    // Items 1 to 4 as Bank's; 5 a second "Small", of four zones.
    auto items = Bank().items;
    items.push_back(setupFrom(zonesFor(4, true), true, "Small"));
    ObjSetupBankClass bank;
    bank.store.Set_Data(155, buildSetupBank(items), 1, static_cast<int>(items.size()), true);
    const auto edited = [&](int item)
    {
        auto image = items[static_cast<size_t>(item - 1)];
        image[53] = static_cast<char>(image[53] + 1);
        return image;
    };
    auto renamed = items[2];
    renamed[0] = 'X';

    struct Case
    {
        const char* what;
        juce::MemoryBlock image;
        int preferred, found;
    };
    const Case cases[] = {
        {"the same bytes as another", items[2], 1, 3},
        {"the same bytes, the chosen one bearing the name", items[3], 5, 4},
        {"the chosen one edited", edited(3), 3, 3},
        {"the only one of the name, edited", edited(3), 1, 3},
        {"one of two of the name, edited", edited(4), 1, 0},
        {"the chosen one of two of the name, edited", edited(4), 5, 5},
        {"a name no setup bears", renamed, 3, 0},
        {"no image", {}, 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(bank.FindSetup(c.image, c.preferred), c.found) << c.what;
}
