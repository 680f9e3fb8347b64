/*
 * Checks how EditDataClass treats offsets at and beyond the edges of its byte image. Reads outside
 * the image give zeros, and writes that do not fit entirely are refused, while replaceSection may
 * change the image's size. The images count upwards from 1, so each expected value shows which
 * offset it came from.
 */
#include <gtest/gtest.h>

#include "ByteHelpers.h"
#include "model/EditDataClass.h"

namespace
{
juce::MemoryBlock counting(int n, int first = 1)
{
    juce::MemoryBlock b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(first + i);
    return b;
}

using cqstest::bytesOf;
} // namespace

TEST(EditDataClass, GetChunkPadsBytesOutsideTheImageWithZeros)
{
    EditDataClass e;
    e.SetData(counting(12));
    // Offsets 10 and 11 hold 11 and 12, and the other six are past the end. A negative start is
    // padded in front in the same way.
    EXPECT_EQ(bytesOf(e.GetChunk(10, 8)), (std::vector<int>{11, 12, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bytesOf(e.GetChunk(-2, 4)), (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(bytesOf(e.GetChunk(20, 2)), (std::vector<int>{0, 0}));

    EditDataClass empty;
    // An empty image gives an empty block, not eight zeros.
    EXPECT_EQ(empty.GetChunk(0, 8).getSize(), 0u);
}

TEST(EditDataClass, SetChunkChangesNothingUnlessAllOfTheBlockFits)
{
    EditDataClass e;
    e.SetData(counting(10));
    // 8 + 3 = 11 exceeds the 10 bytes, so not even the two that would fit are written; from offset
    // 7 the block ends exactly at the end and is taken.
    e.SetChunk(8, counting(3, 100));
    EXPECT_EQ(e.GetData(), counting(10));

    e.SetChunk(7, counting(3, 100));
    EXPECT_EQ(bytesOf(e.GetChunk(6, 4)), (std::vector<int>{7, 100, 101, 102}));

    EditDataClass empty;
    empty.SetChunk(0, counting(1));
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST(EditDataClass, ReplaceSectionSplicesAndHandlesRangesPastTheEnd)
{
    EditDataClass e;
    e.SetData(counting(20));
    // Takes out 3 bytes at offset 5 (values 6, 7, 8) and puts 10 in their place: 20 - 3 + 10 = 27.
    e.replaceSection(counting(10, 100), 5, 3);
    ASSERT_EQ(e.GetSize(), 27);
    EXPECT_EQ(bytesOf(e.GetChunk(3, 4)), (std::vector<int>{4, 5, 100, 101}));
    EXPECT_EQ(bytesOf(e.GetChunk(14, 3)), (std::vector<int>{109, 9, 10}));

    EditDataClass tail;
    tail.SetData(counting(10));
    // Only two bytes remain from offset 8, so the removal stops at the end.
    tail.replaceSection(counting(2, 50), 8, 5);
    EXPECT_EQ(bytesOf(tail.GetData()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 50, 51}));

    EditDataClass past;
    past.SetData(counting(4));
    // A start past the end appends directly, without filling the gap from 4 to 9.
    past.replaceSection(counting(2, 50), 9, 1);
    EXPECT_EQ(bytesOf(past.GetData()), (std::vector<int>{1, 2, 3, 4, 50, 51}));
}

TEST(EditDataClass, Int32IsBigEndianAndGuardedByTheImage)
{
    EditDataClass e;
    e.SetData(juce::MemoryBlock(8, true));
    e.Set_Int32(2, 0x12345678u);
    EXPECT_EQ(bytesOf(e.GetChunk(2, 4)), (std::vector<int>{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(e.Get_Int32(2), 0x12345678u);
    // Only two of the four bytes lie inside, so the result is 0 and not a partial value; a stored
    // zero reads the same.
    EXPECT_EQ(e.Get_Int32(e.GetSize() - 2), 0u);
    EXPECT_EQ(e.Get_Int32(-1), 0u);

    e.Set_Int32(6, 0xFFFFFFFFu);
    EXPECT_EQ(bytesOf(e.GetChunk(6, 2)), (std::vector<int>{0, 0}));
}
