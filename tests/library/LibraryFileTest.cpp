/*
 * Checks how a library image is written and read back: a ten-byte count, then a ten-byte length
 * and the bytes of each item. The number and record helpers build images by hand, so the expected
 * bytes do not come from the functions under test. CollectData and Parse are first run against
 * each other on a whole image. Parse and ReadsWhole are then given cut or altered images, where
 * Parse returns what it can recover and ReadsWhole reports that the image was not intact. The last
 * test covers Merge, which works on lists of items and not on images.
 */
#include "library/LibraryFile.h"
#include "ByteHelpers.h"
#include "model/PlugBank.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
using cqstest::blockOf;
using cqstest::Bytes;
using cqstest::bytesOf;
using cqstest::patternBytes;

// A ten-byte number from its digits, least significant first.
Bytes number(Bytes digits)
{
    // Missing high digits become zeros, so number({}) is ten zero bytes, the number 0. Digits
    // above 127 pass through unchanged, which is how the damaged numbers below are made.
    digits.resize(10, 0);
    return digits;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes record(const Bytes& item)
{
    // Two digits are enough for items of up to 16383 bytes; from 16384 on the second digit would
    // reach 128 and no longer be valid.
    return number({static_cast<int>(item.size() % 128), static_cast<int>(item.size() / 128)}) + item;
}

TEST(LibraryFile, TenByteNumbersAreBase128LeastSignificantFirst)
{
    // Worked example: 629 is 117 + 4 * 128, hence the digits 117 and 4. The largest 32-bit value
    // fills four digits with 28 bits and leaves 15 for the fifth.
    const struct
    {
        juce::uint64 value;
        Bytes digits;
    } cases[] = {
        {0, {}},       {1, {1}},        {127, {127}},       {128, {0, 1}},
        {129, {1, 1}}, {629, {117, 4}}, {16384, {0, 0, 1}}, {0xffffffffu, {127, 127, 127, 127, 15}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(bytesOf(LibraryFile::NumToMem(c.value)), number(c.digits));
        // The two leading 9s are not part of the number; reading from offset 2 shows that the
        // offset is honoured.
        EXPECT_EQ(LibraryFile::MemToNum(blockOf(Bytes{9, 9} + number(c.digits)), 2), c.value);
    }
    // Nine digits of seven bits hold 63 bits, so the 64th bit lands in the tenth digit as 1.
    // Writing covers the full 64-bit range, while reading refuses anything beyond 32 bits.
    EXPECT_EQ(bytesOf(LibraryFile::NumToMem(std::numeric_limits<juce::uint64>::max())),
              number({127, 127, 127, 127, 127, 127, 127, 127, 127, 1}));
}

TEST(LibraryFile, DamagedNumbersReadAsNothing)
{
    // The fifth digit has the weight 2 to the 28th, so 16 there is exactly 2 to the 32nd, the
    // first value refused. The last two cases have too few bytes after the offset, or an offset
    // that is itself outside the block.
    const struct
    {
        const char* what;
        Bytes data;
        size_t offset;
    } cases[] = {
        {"a digit above 127", number({0, 128}), 0},
        {"a value beyond 32 bits", number({0, 0, 0, 0, 16}), 0},
        {"a digit in the sixth place", number({0, 0, 0, 0, 0, 1}), 0},
        {"the largest digits everywhere", Bytes(10, 127), 0},
        {"fewer than ten bytes left", number({1}), 1},
        {"an offset past the end", number({1}), 11},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(LibraryFile::MemToNum(blockOf(c.data), c.offset).has_value()) << c.what;
}

TEST(LibraryFile, ImagesOfItemsReadBackItemForItem)
{
    // The sizes need one, two and three length digits, so a mistake in carrying between digits
    // shows up as a wrong record boundary.
    juce::OwnedArray<LibObj> items;
    for (size_t size : {629u, 129u, 1u, 16384u})
        items.add(new LibObj(patternBytes(size, static_cast<int>(size))));

    const auto image = LibraryFile::CollectData(items);
    EXPECT_EQ(image.getSize(), 10u + 4 * 10 + 629 + 129 + 1 + 16384);
    EXPECT_EQ(bytesOf(image.getData(), 10), number({4}));
    // The third record's length: 16384 is 00 00 01.
    const size_t fourth = 10 + 10 + 629 + 10 + 129 + 10 + 1;
    // The offset comes to 799: the count, then whole records of 639, 139 and 11 bytes.
    EXPECT_EQ(bytesOf(static_cast<const char*>(image.getData()) + fourth, 10), number({0, 0, 1}));

    const auto parsed = LibraryFile::Parse(image);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*parsed)[static_cast<size_t>(i)], items[i]->get_Item()) << i;
}

TEST(LibraryFile, AnImageThatHoldsNoItemGivesNone)
{
    const Bytes item(40, 5);
    // In these cases not even a first item can be recovered. The length {1, 0, 4} is 1 + 4 * 16384
    // = 65537, one more than the longest completion used in the next test, so the record is
    // refused instead of being filled up with zeros.
    const struct
    {
        const char* what;
        Bytes image;
    } cases[] = {
        {"shorter than 12 bytes", number({1}) + Bytes{0}},
        {"a count of 0", number({}) + record(item)},
        {"a first length beyond 32 bits", number({1}) + number({1, 0, 0, 0, 0, 0, 1}) + item},
        {"a first length with a digit above 127", number({1}) + number({40, 128}) + item},
        {"a first length past the end beyond the completion", number({1}) + number({1, 0, 4}) + item},
        {"only empty records", number({2}) + number({}) + number({})},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(LibraryFile::Parse(blockOf(c.image)).has_value()) << c.what;
        // Zero items alone do not make an image damaged: a bare count of 0 reads whole, as the
        // next test shows. Here the bytes contradict the count or the lengths.
        EXPECT_FALSE(LibraryFile::ReadsWhole(blockOf(c.image))) << c.what;
    }
}

// A damaged image gives every record before the damage; the one cut short is
// completed with zero bytes.
TEST(LibraryFile, ADamagedImageKeepsWhatItStillHolds)
{
    // The image is 130 bytes long: the count, then records of 50, 40 and 30 bytes. Distinct fill
    // values show in a failure which item a byte came from.
    const Bytes first(40, 5), second(30, 6), third(20, 7);
    const auto three = number({3}) + record(first) + record(second) + record(third);
    const auto cut = [&](size_t keep)
    { return Bytes(three.begin(), three.begin() + static_cast<long>(keep)); };
    const auto completed = [](Bytes b, size_t size)
    {
        b.resize(size, 0);
        return b;
    };
    // The third record's length field starts after the count and two records.
    const size_t thirdLength = 10 + 50 + 40;
    // Offset 60 is the low digit of the second length, after the count and the 50-byte first
    // record. With 31 instead of 30 the next length is read one byte late: nine zeros, then a 7 in
    // the tenth place, which is far beyond 32 bits.
    auto longSecond = three;
    longSecond[60] = 31;
    auto flippedSecond = three;
    // Offset 61 is the second digit of the same length; 0x80 is 128, the smallest value that is no
    // digit.
    flippedSecond[61] = 0x80;

    const struct
    {
        const char* what;
        Bytes image;
        std::vector<Bytes> items;
    } cases[] = {
        {"the last record cut by a byte",
         cut(three.size() - 1),
         {first, second, completed(Bytes(19, 7), 20)}},
        {"cut inside the second record", cut(60 + 10 + 12), {first, completed(Bytes(12, 6), 30)}},
        {"cut inside the third length", cut(thirdLength + 4), {first, second}},
        {"cut after the second record", cut(thirdLength), {first, second}},
        {"a count one larger than the records",
         number({4}) + Bytes(three.begin() + 10, three.end()),
         {first, second, third}},
        {"a length digit above 127", flippedSecond, {first}},
        // The second takes the first byte of the third's length; what follows
        // is no length.
        {"a length one too large", longSecond, {first, second + Bytes{20}}},
        {"trailing bytes", three + Bytes{1, 2, 3}, {first, second, third}},
        {"an empty record", number({3}) + record(first) + number({}) + record(third), {first, third}},
        {"a length of the longest completion",
         number({1}) + number({0, 0, 4}) + first,
         {completed(first, LibraryFile::longestCompletion)}},
    };
    for (const auto& c : cases)
    {
        const auto parsed = LibraryFile::Parse(blockOf(c.image));
        ASSERT_TRUE(parsed.has_value()) << c.what;
        EXPECT_EQ(bytesOf(*parsed), c.items) << c.what;
        // This must be false even where every item was recovered, as with trailing bytes or a
        // count too large, because a caller relies on it to know that the file was not intact.
        EXPECT_FALSE(LibraryFile::ReadsWhole(blockOf(c.image))) << c.what;
        // What was kept writes back whole.
        EXPECT_TRUE(LibraryFile::ReadsWhole(LibraryFile::CollectData(*parsed))) << c.what;
    }
    EXPECT_TRUE(LibraryFile::ReadsWhole(blockOf(three)));
    // Parse gives nothing for a count of 0, so ReadsWhole is what tells an emptied library from a
    // damaged one.
    EXPECT_TRUE(LibraryFile::ReadsWhole(blockOf(number({})))) << "a library of no items";
}

// Items as the library makes them: the head, then the arrangement's tag.
Bytes madeItem(const char* name, int program)
{
    // The block starts zeroed, and the program goes into bytes 24 and 25, high byte first: 300
    // becomes 1 and 44.
    juce::MemoryBlock arrangement(PlugBank::arrangementSize, true);
    arrangement[24] = static_cast<char>(program / 256);
    arrangement[25] = static_cast<char>(program % 256);
    juce::MemoryBlock payload;
    PlugBank::AppendSettingsBlock(payload, arrangement);
    LibObj item;
    item.set_Item(payload, name, 0, 0, 0);
    return bytesOf(item.get_Item());
}

// A damaged count or length does not hide the records after it: the read
// goes on at the next record it can find, and only the damaged one is lost
// (the file is then kept aside, as it does not read whole).
TEST(LibraryFile, TheReadGoesOnAtTheNextRecordItCanFind)
{
    // Different names and programs make the three items unequal, so comparing the lists shows
    // which of them survived.
    const auto a = madeItem("A", 300), b = madeItem("B", 400), c = madeItem("C", 500);
    const auto three = number({3}) + record(a) + record(b) + record(c);
    // The image is taken by value, so each case alters its own copy and calls can be nested to
    // damage two places.
    const auto at = [](Bytes image, size_t pos, int value)
    {
        image[pos] = value;
        return image;
    };
    const size_t secondLength = 10 + 10 + a.size();
    const size_t thirdLength = secondLength + 10 + b.size();
    const Bytes plain(40, 5);
    // The damaged values lie above 127 or in a high place, so the number cannot be read at all and
    // the search for a next record has to start. The plain record has no arrangement tag, yet it
    // is found because it follows the count directly.
    const struct
    {
        const char* what;
        Bytes image;
        std::vector<Bytes> items;
    } cases[] = {
        {"a count digit above 127", at(three, 0, 0x83), {a, b, c}},
        {"a count beyond 32 bits", at(three, 9, 1), {a, b, c}},
        {"a plain record behind a damaged count", number({1, 200}) + record(plain), {plain}},
        {"the second length's digit above 127", at(three, secondLength, 0xf5), {a, c}},
        {"the first length's digit above 127", at(three, 10 + 1, 0x84), {b, c}},
        {"the last length's digit above 127", at(three, thirdLength, 0xf5), {a, b}},
        {"both a count and a length damaged", at(at(three, 0, 0x83), secondLength, 0xf5), {a, c}},
    };
    for (const auto& cs : cases)
    {
        const auto parsed = LibraryFile::Parse(blockOf(cs.image));
        ASSERT_TRUE(parsed.has_value()) << cs.what;
        EXPECT_EQ(bytesOf(*parsed), cs.items) << cs.what;
        EXPECT_FALSE(LibraryFile::ReadsWhole(blockOf(cs.image))) << cs.what;
    }
}

TEST(LibraryFile, ARecordIsItsLengthThenItsBytes)
{
    const auto item = patternBytes(129);
    const auto rec = LibraryFile::setObjData(item);
    EXPECT_EQ(bytesOf(rec), number({1, 1}) + bytesOf(item));
    EXPECT_EQ(LibraryFile::getObjData(rec, 0), item);
    // One byte short of its stated length: completed with a zero byte.
    const juce::MemoryBlock cut(rec.getData(), rec.getSize() - 1);
    // The 129-byte item loses its last byte, index 128, and the stated length still decides the
    // size of the result.
    auto completed = item;
    completed[128] = 0;
    EXPECT_EQ(LibraryFile::getObjData(cut, 0), completed);
}

// DONE in one instance after another instance saved the library: what either
// added or changed is kept, what the other removed stays removed.
TEST(LibraryFile, MergeTakesInWhatAnotherInstanceSaved)
{
    const auto item = [](const char* text) { return juce::MemoryBlock(text, strlen(text)); };
    const auto a = item("a"), a1 = item("a renamed here"), a2 = item("a renamed there"), b = item("b"),
               c = item("c"), d = item("d");
    using Items = std::vector<juce::MemoryBlock>;
    // The columns are the list this instance once read, its list now, the list now on disk, and
    // the result. An item that was read but has since gone from either side is dropped. What
    // remains of this instance's list comes first, followed by what the other added. A rename
    // counts as a removal and an addition, so two different renames of one item give two items.
    // Equal items are counted, not collapsed: from {a, a} with one removed by the other, one a is
    // left.
    const struct
    {
        const char* what;
        Items read, mine, onDisk, merged;
    } cases[] = {
        {"nobody else saved", {a, b}, {a, b, c}, {a, b}, {a, b, c}},
        {"the other added", {a}, {a, b}, {a, c}, {a, b, c}},
        {"the other removed", {a, b}, {a, b, c}, {b}, {b, c}},
        {"the other renamed", {a, b}, {a, b}, {a2, b}, {b, a2}},
        {"both renamed the same item", {a}, {a1}, {a2}, {a1, a2}},
        {"this one removed", {a, b}, {b}, {a, b}, {b}},
        {"both removed the same item", {a, b}, {b}, {b}, {b}},
        {"the other cleared all", {a, b}, {a, b, c}, {}, {c}},
        {"this one cleared all", {a}, {}, {a, d}, {d}},
        {"the other removed one of two alike", {a, a}, {a, a, c}, {a}, {a, c}},
        {"the other added one alike", {a}, {a}, {a, a}, {a, a}},
        {"both added", {}, {c}, {d}, {c, d}},
    };
    for (const auto& c : cases) EXPECT_EQ(LibraryFile::Merge(c.read, c.mine, c.onDisk), c.merged) << c.what;
}
} // namespace
