/*
 * Checks the byte format of a library image, which is a count followed by records, each a length
 * and then that many bytes, with count and length written as ten-byte base-128 numbers. The
 * helpers build expected images digit by digit, independently of the code under test. The tests go
 * from single numbers to whole images and then to single records, pairing what must read back
 * exactly with damaged input that must yield no value.
 */
#include "app/LibraryFile.h"
#include "ByteHelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using cqstest::blockOf;
using cqstest::Bytes;
using cqstest::bytesOf;
using cqstest::patternBytes;

// A ten-byte number from its digits, least significant first.
Bytes number(Bytes digits)
{
    // Padding goes at the end, where the most significant digits are, so the value stays the same.
    digits.resize(10, 0);
    return digits;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Only two length digits are written, so the item must be shorter than 16384 bytes: 129 bytes give
// 1, 1, but 16384 would give a digit of 128.
Bytes record(const Bytes& item)
{
    return number({static_cast<int>(item.size() % 128), static_cast<int>(item.size() / 128)}) + item;
}

TEST(LibraryFile, TenByteNumbersAreBase128LeastSignificantFirst)
{
    // 629 is 117 + 4 * 128. The largest 64-bit value fills nine digits with 63 bits and leaves 1
    // for the tenth.
    const struct
    {
        juce::uint64 value;
        Bytes digits;
    } cases[] = {
        {0, {}},
        {1, {1}},
        {127, {127}},
        {128, {0, 1}},
        {129, {1, 1}},
        {629, {117, 4}},
        {16384, {0, 0, 1}},
        {0xffffffffu, {127, 127, 127, 127, 15}},
        {std::numeric_limits<juce::uint64>::max(), {127, 127, 127, 127, 127, 127, 127, 127, 127, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(bytesOf(LibraryFile::NumToMem(c.value)), number(c.digits));
        // The two leading 9s would spoil the value if the offset were ignored.
        EXPECT_EQ(LibraryFile::MemToNum(blockOf(Bytes{9, 9} + number(c.digits)), 2), c.value);
    }
}

TEST(LibraryFile, DamagedNumbersReadAsNothing)
{
    // A 2 in the tenth place stands for 2 * 2^63, one more than 64 bits can hold.
    const struct
    {
        const char* what;
        Bytes data;
        size_t offset;
    } cases[] = {
        {"a digit above 127", number({0, 128}), 0},
        {"a value beyond 64 bits", number({0, 0, 0, 0, 0, 0, 0, 0, 0, 2}), 0},
        {"the largest digits everywhere", Bytes(10, 127), 0},
        {"fewer than ten bytes left", number({1}), 1},
        {"an offset past the end", number({1}), 11},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(LibraryFile::MemToNum(blockOf(c.data), c.offset).has_value()) << c.what;
}

TEST(LibraryFile, ImagesOfItemsReadBackItemForItem)
{
    juce::OwnedArray<LibObj> items;
    // 16384 is the smallest size that needs a third length digit.
    for (size_t size : {629u, 129u, 1u, 16384u})
        items.add(new LibObj(patternBytes(size, static_cast<int>(size))));

    const auto image = LibraryFile::CollectData(items);
    EXPECT_EQ(image.getSize(), 10u + 4 * 10 + 629 + 129 + 1 + 16384);
    EXPECT_EQ(bytesOf(image.getData(), 10), number({4}));
    // The third record's length: 16384 is 00 00 01.
    const size_t fourth = 10 + 10 + 629 + 10 + 129 + 10 + 1;
    EXPECT_EQ(bytesOf(static_cast<const char*>(image.getData()) + fourth, 10), number({0, 0, 1}));

    const auto parsed = LibraryFile::Parse(image);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*parsed)[static_cast<size_t>(i)], items[i]->get_Item()) << i;
}

TEST(LibraryFile, ADamagedImageGivesNoItemsAtAll)
{
    // The length beyond 32 bits is 2^42 + 1: cut to 32 bits it would be 1, and the record would
    // wrongly look whole.
    const Bytes item(40, 5);
    const struct
    {
        const char* what;
        Bytes image;
    } cases[] = {
        {"shorter than 12 bytes", number({1}) + Bytes{0}},
        {"a count of 0", number({}) + record(item)},
        {"a count larger than the records", number({2}) + record(item)},
        {"a record cut short", number({1}) + number({40}) + Bytes(39, 5)},
        {"a length field cut short", number({2}) + record(item) + Bytes{1, 0, 0}},
        {"a length beyond 32 bits", number({1}) + number({1, 0, 0, 0, 0, 0, 1}) + item},
        {"a count of 128 to the ninth", number({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}) + record(item)},
        {"a count with a digit above 127", number({1, 200}) + record(item)},
        {"a length with a digit above 127", number({1}) + number({40, 128}) + item},
        {"only empty records", number({2}) + number({}) + number({})},
    };
    for (const auto& c : cases) EXPECT_FALSE(LibraryFile::Parse(blockOf(c.image)).has_value()) << c.what;
}

// The count includes the empty record, so a count of 3 gives two items.
TEST(LibraryFile, EmptyRecordsAreDroppedAndTrailingBytesIgnored)
{
    const Bytes first(12, 1), second(3, 2);
    const auto parsed = LibraryFile::Parse(
        blockOf(number({3}) + record(first) + number({}) + record(second) + Bytes{7, 7, 7}));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(bytesOf(*parsed), (std::vector<Bytes>{first, second}));
}

TEST(LibraryFile, ARecordIsItsLengthThenItsBytes)
{
    const auto item = patternBytes(129);
    const auto rec = LibraryFile::setObjData(item);
    EXPECT_EQ(bytesOf(rec), number({1, 1}) + bytesOf(item));
    EXPECT_EQ(LibraryFile::getObjData(rec, 0), item);
    // One byte short of its stated length.
    const juce::MemoryBlock cut(rec.getData(), rec.getSize() - 1);
    // The length still says 129 while 128 bytes remain, and no shortened item may come back.
    EXPECT_FALSE(LibraryFile::getObjData(cut, 0).has_value());
}
} // namespace
