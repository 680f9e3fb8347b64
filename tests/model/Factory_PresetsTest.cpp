/*
 * Checks which arrangement Factory_Presets returns for a number, and that each one comes out as a
 * whole 300-byte record. Built from four records, it uses the first three for numbers 0 to 2 and
 * the fourth for other numbers, negative ones included. The same rule is then checked on the
 * compiled-in data.
 */
#include "model/Factory_Presets.h"

#include "ByteHelpers.h"
#include "resources/FactoryData.h"

#include <gtest/gtest.h>

namespace
{
using cqstest::filled;

TEST(Factory_Presets, NumbersZeroToTwoGiveTheirRecordAndAnyOtherTheDefault)
{
    const Factory_Presets presets(filled(300, 1), filled(300, 2), filled(300, 3), filled(300, 4));
    const struct
    {
        int n;
        uint8_t fill;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {9, 4}, {999, 4}, {-1, 4}};
    for (const auto& c : cases) EXPECT_EQ(presets.Get_Preset(c.n), filled(300, c.fill)) << c.n;
}

TEST(Factory_Presets, RecordsOfAnotherSizeBecomeWholeArrangements)
{
    auto shortRecord = filled(10, 7);
    // The 10-byte record is filled up with 290 zeros and the 500-byte one is cut to 300. An empty
    // record becomes 300 zeros; it does not fall back to the default.
    const Factory_Presets presets(shortRecord, filled(500, 8), juce::MemoryBlock(), filled(300, 4));

    auto expected = filled(300, 0);
    expected.copyFrom(shortRecord.getData(), 0, 10);
    EXPECT_EQ(presets.Get_Preset(0), expected);
    EXPECT_EQ(presets.Get_Preset(1), filled(300, 8));
    EXPECT_EQ(presets.Get_Preset(2), filled(300, 0));
}
TEST(Factory_Presets, CompiledArrangementsFallBackToTheDefaultOne)
{
    using Data = Factory_PresetsData;
    const auto record = [](const unsigned char* data, int size)
    { return juce::MemoryBlock(data, static_cast<size_t>(size)); };
    const Factory_Presets& presets = Factory_Presets::Compiled();

    EXPECT_EQ(presets.Get_Preset(0), record(Data::edm_fxp, Data::edm_fxpSize));
    EXPECT_EQ(presets.Get_Preset(1), record(Data::hipHop_fxp, Data::hipHop_fxpSize));
    EXPECT_EQ(presets.Get_Preset(2), record(Data::rock_fxp, Data::rock_fxpSize));
    for (int n : {3, 999, -1})
        EXPECT_EQ(presets.Get_Preset(n), record(Data::oneProgram_dat, Data::oneProgram_datSize)) << n;
    // Without this, identical records would let the fallback checks above pass whatever number was
    // looked up.
    EXPECT_NE(presets.Get_Preset(0), presets.Get_Preset(3));
}
} // namespace
