/*
 * Checks how the common part at the front of a setup image is read and written. A test loads a
 * setup without zones, pokes bytes at known positions and asks the readers for them, by parameter
 * number or by name; the writers are then checked against the readers. The same number leads to
 * different positions in the two layouts, so the layout given to SetCommon decides what is found.
 */
#include <gtest/gtest.h>

#include "SetupFixtures.h"
#include "model/subObjMltCommon.h"

using namespace fixtures;

namespace
{
subObjMltCommon& loaded(subObjMltCommon& c, bool newLayout)
{
    auto setup = buildSetup(newLayout, {});
    c.SetCommon(setup, newLayout);
    return c;
}

// Goes round the class's writers, so a reader is tested against a known byte and not against its
// own counterpart. pos must lie inside the image.
void put(subObjMltCommon& c, int pos, int v)
{
    c.image.imageBytes[static_cast<size_t>(pos)] = static_cast<char>(v);
}
} // namespace

TEST(subObjMltCommon, FieldsSitAtTheirLayoutsPositions)
{
    // The numbered groups step two bytes an entry: 3105 is entry 5, at 199 + 10. The layouts are
    // not one fixed shift apart: the groups differ by 18 bytes, the single fields by 82 to 88.
    const struct
    {
        int number;
        int newPos, oldPos;
        bool sixteen;
    } cases[] = {
        {3100 + 5, 199 + 10, 181 + 10, false},
        {3200 + 15, 231 + 30, 213 + 30, false},
        {3300 + 2, 102 + 4, 84 + 4, true},
        {3400 + 7, 134 + 14, 116 + 14, true},
        {3162, 294, 212, true},
        {3164, 296, 214, true},
        {3167, 301, 217, false},
        {3169, 303, 219, false},
        {3171, 307, 221, false},
        {3173, 309, 223, false},
        {3174, 312, 224, false},
        {3175, 313, 225, false},
    };
    for (bool newLayout : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.number << (newLayout ? " new" : " old"));
            subObjMltCommon common;
            loaded(common, newLayout);
            const int pos = newLayout ? c.newPos : c.oldPos;
            put(common, pos, 0xFE);
            put(common, pos + 1, 0x0C);
            // A 16-bit field is signed with its high byte first: 0xFE0C is 65036 - 65536 = -500. A
            // single byte is unsigned, so 0xFE reads 254.
            EXPECT_EQ(common.r_MULTI_PAR_VALUE_fx(c.number), c.sixteen ? -500 : 254);
        }
}

TEST(subObjMltCommon, FxAllocationAddsTheSecondByteOnlyWhenTheFirstIsSet)
{
    subObjMltCommon common;
    loaded(common, true);
    put(common, 73, 2);
    put(common, 89, 5);
    // Entry 3 has its two bytes 16 apart, and 2 + 5 = 7. With the first at 0 the 5 still stored in
    // the second no longer counts.
    EXPECT_EQ(common.r_MULTI_PAR_VALUE_fx(3003), 7);
    put(common, 73, 0);
    EXPECT_EQ(common.read_FX_Allocation(3), 0);

    loaded(common, false);
    put(common, 52 + 15, 1);
    put(common, 68 + 15, 1);
    EXPECT_EQ(common.read_FX_Allocation(15), 2);
    // The entries run from 0 to 15; an index past them reads 0.
    EXPECT_EQ(common.read_FX_Allocation(16), 0);
}

TEST(subObjMltCommon, BaseNumbersAndFields)
{
    subObjMltCommon common;
    loaded(common, false);
    put(common, 33, 1);
    put(common, 39, 0x81);
    put(common, 46, 3);
    put(common, 48, 4);
    EXPECT_EQ(common.read_BASE_Arp_Global(), 1);
    EXPECT_EQ(common.r_MULTI_PAR_VALUE_base(16), 0x81);
    EXPECT_EQ(common.r_MULTI_PAR_VALUE_base(22), 3);
    EXPECT_EQ(common.r_MULTI_PAR_VALUE_base(24), 4);
    EXPECT_EQ(common.r_MULTI_PAR_VALUE_base(23), 0);
    EXPECT_EQ(common.read_ZONE_COUNT(), 0);
}

TEST(subObjMltCommon, WritersMirrorReadersAndSkipAllocationsAndRoutes)
{
    subObjMltCommon common;
    loaded(common, true);
    common.w_MULTI_PAR_VALUE_fx(3304, -2);
    EXPECT_EQ(common.read_FX_AUX_1_Lev(4), -2);
    common.w_MULTI_PAR_VALUE_fx(3162, 300);
    EXPECT_EQ(common.read_FX_Override_1_Chain(), 300);
    common.w_MULTI_PAR_VALUE_fx(3175, 9);
    EXPECT_EQ(common.read_FX_Override_2_Mod(), 9);
    common.w_MULTI_PAR_VALUE_base(24, 11);
    EXPECT_EQ(common.read_BASE_ZB5_Channel(), 11);

    // The numbered writer ignores these three numbers, so the whole image must stay equal. The
    // route's own writer, called afterwards, does store its value.
    const auto before = common.image.GetData();
    common.w_MULTI_PAR_VALUE_fx(3001, 5);
    common.w_MULTI_PAR_VALUE_fx(3101, 5);
    common.w_MULTI_PAR_VALUE_fx(3201, 5);
    EXPECT_EQ(common.image.GetData(), before);
    common.write_FX_AUX_2_Rt(1, 6);
    EXPECT_EQ(common.read_FX_AUX_2_Rt(1), 6);

    // Outside a short image nothing is written and everything reads 0.
    subObjMltCommon tiny;
    tiny.SetCommon(filled(40, 0), true);
    tiny.write_FX_Override_2_Yes(1);
    EXPECT_EQ(tiny.image.GetData(), filled(40, 0));
    EXPECT_EQ(tiny.read_FX_Override_2_Yes(), 0);
}

TEST(subObjMltCommon, NamesArePaddedWithSpacesAndReadWithoutZeroBytes)
{
    subObjMltCommon common;
    loaded(common, true);
    common.SetName(juce::MemoryBlock("Sixteen chars ok", 16));
    EXPECT_EQ(common.GETNAME(), "Sixteen chars ok    ");

    // The 18 zero bytes after the letters must be stored as spaces.
    juce::MemoryBlock twoLetters(20, true);
    twoLetters[0] = 'A';
    twoLetters[1] = 'B';
    common.SetName(twoLetters);
    EXPECT_EQ(common.GETNAME(), "AB                  ");

    for (int i = 0; i < 20; ++i) put(common, i, 0);
    put(common, 0, 'X');
    put(common, 4, 'Y');
    put(common, 5, 0xE9);
    // GETNAME skips the zero bytes and reads on, and takes 0xE9 as one character; GetBase_Name
    // does not reach the Y at byte 4.
    EXPECT_EQ(common.GETNAME(), juce::String("XY") + juce::String::charToString(0xE9));
    EXPECT_EQ(common.GetBase_Name(), "X");
}
