/*
 * Checks the table that SetAutoParam builds, which describes each parameter by its row. There are
 * 2312 rows in three blocks: 16 channels of 16 rows, 16 channels of 128 controller rows from row
 * 256, and 8 system rows from 2304. A list of expected rows pins the block edges, and loops then
 * check the repetition across channels. The remaining tests cover captions, reads and writes
 * outside the table, a table not yet built and one built twice.
 */
#include "link/AutoParamTable.h"

#include <gtest/gtest.h>

namespace
{
class AutoParamTableTest : public ::testing::Test
{
protected:
    // The table is empty until this call, so each test starts with freshly built rows.
    void SetUp() override { table.SetAutoParam(); }
    AutoParamTable table;
};

struct RowCase
{
    int row;
    // Index is the position within the channel's block, so it starts again at 0 for each channel,
    // and channels count from 0. Row 2188 is 256 + 15 * 128 + 12, the controller 12 of channel 15.
    int index, kind, number, group, channel, min, max, value, parDes;
    // Empty for the controller rows until a name is set; the captions then fall back to "MIDI" and
    // the number.
    const char* name;
    bool automatable;
    // The host name is the description with the channel added, counted from 1. System rows belong
    // to no channel, so there the two are equal.
    const char* hostName;
    const char* description;
};

// The first and last row of every block, the rows where kinds change, and
// the slider rows at the edges of the automatable ranges.
const RowCase rowCases[] = {
    {0, 0, 12, 84, 15, 0, 0, 8192, 0, 2200, "200", true, "Insert Ch.1", "Insert"},
    {1, 1, 1, 83, 15, 0, 0, 1, 0, 778, "201", true, "Insert Out Ch.1", "Insert Out"},
    {2, 2, 1, 100, 15, 0, 0, 1, 0, 778, "202", true, "FX Alloc Ch.1", "FX Alloc"},
    {3, 3, 13, 96, 15, 0, 0, 8192, 0, 2200, "203", true, "AUX 1 FXC Ch.1", "AUX 1 FXC"},
    {4, 4, 1, 86, 15, 0, 0, 100, 0, 782, "204", true, "Aux 1 Level Ch.1", "Aux 1 Level"},
    {5, 5, 1, 95, 15, 0, 0, 1, 0, 778, "205", true, "AUX 1 Out Ch.1", "AUX 1 Out"},
    {6, 6, 14, 108, 15, 0, 0, 8192, 0, 2200, "206", true, "AUX 2 FXC Ch.1", "AUX 2 FXC"},
    {7, 7, 1, 87, 15, 0, 0, 120, 0, 118, "207", true, "Aux 2 Level Ch.1", "Aux 2 Level"},
    {8, 8, 1, 187, 15, 0, 0, 1, 0, 778, "208", true, "AUX 2 Out Ch.1", "AUX 2 Out"},
    {9, 9, 1, 58, 15, 0, -64, 64, 0, 107, "209", true, "Pan Ch.1", "Pan"},
    {10, 10, 1, 55, 15, 0, -96, 24, 0, 108, "210", true, "Level Ch.1", "Level"},
    {11, 11, 2, 0, 15, 0, 1, 2048, 0, 2100, "211", true, "Program Ch.1", "Program"},
    {12, 12, 0, 0, 15, 0, 0, 1, 0, 778, "212", true, "Solo Ch.1", "Solo"},
    {13, 13, 0, 0, 15, 0, 0, 1, 0, 778, "213", true, "Mute Ch.1", "Mute"},
    {14, 14, 0, 0, 15, 0, 0, 127, 0, 0, "214", true, "Index 214 Ch.1", "Index 214"},
    {15, 15, 0, 0, 15, 0, 0, 127, 0, 0, "214", true, "Index 214 Ch.1", "Index 214"},
    {16, 0, 12, 84, 15, 1, 0, 8192, 0, 2200, "200", true, "Insert Ch.2", "Insert"},
    {251, 11, 2, 0, 15, 15, 1, 2048, 0, 2100, "211", true, "Program Ch.16", "Program"},
    {255, 15, 0, 0, 15, 15, 0, 127, 0, 0, "214", true, "Index 214 Ch.16", "Index 214"},
    {256, 0, 18, 0, 17, 0, 0, 127, 0, 0, "", false, "MIDI 0 Ch.1", "MIDI 0"},
    {267, 11, 18, 11, 17, 0, 0, 127, 0, 0, "", false, "MIDI 11 Ch.1", "MIDI 11"},
    {268, 12, 18, 12, 17, 0, 0, 127, 0, 0, "", true, "MIDI 12 Ch.1", "MIDI 12"},
    {269, 13, 18, 13, 17, 0, 0, 127, 0, 0, "", true, "MIDI 13 Ch.1", "MIDI 13"},
    {270, 14, 18, 14, 17, 0, 0, 127, 0, 0, "", false, "MIDI 14 Ch.1", "MIDI 14"},
    {277, 21, 18, 21, 17, 0, 0, 127, 0, 0, "", false, "MIDI 21 Ch.1", "MIDI 21"},
    {278, 22, 18, 22, 17, 0, 0, 127, 0, 0, "", true, "MIDI 22 Ch.1", "MIDI 22"},
    {284, 28, 18, 28, 17, 0, 0, 127, 0, 0, "", true, "MIDI 28 Ch.1", "MIDI 28"},
    {285, 29, 18, 29, 17, 0, 0, 127, 0, 0, "", false, "MIDI 29 Ch.1", "MIDI 29"},
    {383, 127, 18, 127, 17, 0, 0, 127, 0, 0, "", false, "MIDI 127 Ch.1", "MIDI 127"},
    {384, 0, 18, 0, 17, 1, 0, 127, 0, 0, "", false, "MIDI 0 Ch.2", "MIDI 0"},
    {2188, 12, 18, 12, 17, 15, 0, 127, 0, 0, "", true, "MIDI 12 Ch.16", "MIDI 12"},
    {2196, 20, 18, 20, 17, 15, 0, 127, 0, 0, "", false, "MIDI 20 Ch.16", "MIDI 20"},
    {2204, 28, 18, 28, 17, 15, 0, 127, 0, 0, "", true, "MIDI 28 Ch.16", "MIDI 28"},
    {2303, 127, 18, 127, 17, 15, 0, 127, 0, 0, "", false, "MIDI 127 Ch.16", "MIDI 127"},
    {2304, 0, 3, 84, 19, 0, 1, 5000, 1, 2800, "401", true, "Multi", "Multi"},
    {2305, 1, 5, 84, 19, 0, 1, 3, 1, 400, "400", true, "Playing Mode", "Playing Mode"},
    {2306, 2, 6, 84, 19, 0, 1, 2048, 1, 2200, "402", true, "AUX 1 Override", "AUX 1 Override"},
    {2307, 3, 8, 84, 19, 0, 0, 1, 0, 778, "403", true, "AUX 1 Ovr On/Off", "AUX 1 Ovr On/Off"},
    {2308, 4, 10, 84, 19, 0, 0, 255, 0, 0, "404", true, "AUX 1 Ovr Mod", "AUX 1 Ovr Mod"},
    {2309, 5, 7, 84, 19, 0, 1, 2048, 1, 2200, "405", true, "AUX 2 Override", "AUX 2 Override"},
    {2310, 6, 9, 84, 19, 0, 0, 1, 0, 778, "406", true, "AUX 2 Ovr On/Off", "AUX 2 Ovr On/Off"},
    {2311, 7, 11, 84, 19, 0, 0, 255, 0, 0, "407", true, "AUX 2 Ovr Mod", "AUX 2 Ovr Mod"},
    // Outside the table every column reads empty.
    {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", false, "N 0", "N 0"},
    {2312, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", false, "N 0", "N 0"},
};
} // namespace

TEST_F(AutoParamTableTest, RowsAtEveryBlockBoundaryHaveTheirColumns)
{
    // 256 + 2048 + 8 rows; the cases include the rows just outside, -1 and 2312, which have to
    // read as empty and not fail.
    EXPECT_EQ(table.size(), 2312);
    for (const auto& c : rowCases)
    {
        SCOPED_TRACE("row " + std::to_string(c.row));
        EXPECT_EQ(table.Index(c.row), c.index);
        EXPECT_EQ(table.Kind(c.row), c.kind);
        EXPECT_EQ(table.Number(c.row), c.number);
        EXPECT_EQ(table.Group(c.row), c.group);
        EXPECT_EQ(table.Channel(c.row), c.channel);
        EXPECT_EQ(table.Min(c.row), c.min);
        EXPECT_EQ(table.Max(c.row), c.max);
        EXPECT_EQ(table.Value(c.row), c.value);
        EXPECT_EQ(table.ParDesCode(c.row), c.parDes);
        EXPECT_EQ(table.Name(c.row), c.name);
        EXPECT_EQ(table.Automatable(c.row), c.automatable);
        EXPECT_EQ(table.GetCapDes(c.row), c.hostName);
        EXPECT_EQ(table.GetCapDescription(c.row), c.description);
    }
}

TEST_F(AutoParamTableTest, EveryChannelRepeatsTheSameSixteenRows)
{
    for (int ch = 0; ch < 16; ++ch)
        for (int k = 0; k < 16; ++k)
        {
            // Row ch * 16 + k is compared with row k, the same entry in channel 0, so an error in
            // channel 0 itself has to be caught by the list of rows above.
            const int row = AutoParamTable::ChannelRow(ch, k);
            ASSERT_EQ(table.Channel(row), ch);
            ASSERT_EQ(table.Index(row), k);
            ASSERT_EQ(table.Kind(row), table.Kind(k));
            ASSERT_EQ(table.Max(row), table.Max(k));
            ASSERT_EQ(table.Name(row), table.Name(k));
            ASSERT_TRUE(table.GetCapDes(row).endsWith(" Ch." + juce::String(ch + 1)));
        }
}

TEST_F(AutoParamTableTest, ExactlyNineSliderRowsPerChannelAreAutomatable)
{
    // Counting over the whole controller block catches rows that are automatable by mistake: 9 *
    // 16 = 144. The second loop then shows that the expected rows are the ones counted.
    int automatableCc = 0;
    for (int row = AutoParamTable::ccRowsStart; row < AutoParamTable::systemRowsStart; ++row)
        if (table.Automatable(row)) ++automatableCc;
    EXPECT_EQ(automatableCc, 144);

    for (int ch = 0; ch < 16; ++ch)
        for (int s : AutoParamTable::sliderRows)
        {
            // The slider rows are given as table rows of channel 0, with the 256 rows ahead of the
            // block already included, so a channel adds just its 128.
            const int row = s + ch * 128;
            EXPECT_TRUE(table.Automatable(row)) << row;
            // Taking the channel and the index back through CcRow must lead to the same row.
            EXPECT_EQ(row, AutoParamTable::CcRow(ch, table.Index(row)));
        }
}

TEST_F(AutoParamTableTest, NamedControllerRowShowsItsName)
{
    // The row is 256 + 128 + 74 = 458. Channel 1 reads as "Ch.2" in the caption, and the name set
    // replaces "MIDI 74" in both texts.
    const int row = AutoParamTable::CcRow(1, 74);
    EXPECT_EQ(table.GetCapDescription(row), "MIDI 74");
    ASSERT_TRUE(table.SetName(row, "Cutoff"));
    EXPECT_EQ(table.GetCapDes(row), "Cutoff Ch.2");
    EXPECT_EQ(table.GetCapDescription(row), "Cutoff");
}

TEST_F(AutoParamTableTest, WritesOutsideTheTableAreIgnored)
{
    // -1 and 2312 are the nearest rows on either side of the table. A refused write returns false
    // and must not make the table grow.
    for (int row : {-1, -100, 2312, 5000})
    {
        EXPECT_FALSE(table.SetValue(row, 7)) << row;
        EXPECT_FALSE(table.SetName(row, "x")) << row;
    }
    EXPECT_EQ(table.size(), 2312);
    EXPECT_EQ(table.Values().size(), 2312u);
    EXPECT_EQ(table.Value(2312), 0);

    // The last valid row. Its range is 0 to 255, yet -5 is stored as given: SetValue checks the
    // row and does not hold the value to Min and Max.
    EXPECT_TRUE(table.SetValue(2311, -5));
    EXPECT_EQ(table.Value(2311), -5);
    EXPECT_EQ(table.Values()[2311], -5);
}

TEST(AutoParamTable, BeforeBuildingEveryRowReadsEmptyAndTakesNoWrite)
{
    // Built without the fixture, because the fixture would already have called SetAutoParam.
    AutoParamTable table;
    EXPECT_EQ(table.size(), 0);
    EXPECT_FALSE(table.SetValue(0, 1));
    EXPECT_EQ(table.Value(0), 0);
    EXPECT_EQ(table.GetCapDes(0), "N 0");
    EXPECT_FALSE(table.Automatable(0));
}

TEST_F(AutoParamTableTest, BuildingAgainResetsValuesAndCaptions)
{
    table.SetValue(9, -10);
    table.SetName(300, "Drive");
    // The second build starts over instead of appending, so the size stays 2312 and row numbers
    // keep their meaning. Values go back to their defaults, which is 1 and not 0 for row 2304.
    table.SetAutoParam();
    EXPECT_EQ(table.size(), 2312);
    EXPECT_EQ(table.Value(9), 0);
    EXPECT_EQ(table.Name(300), "");
    EXPECT_EQ(table.Value(2304), 1);
}
