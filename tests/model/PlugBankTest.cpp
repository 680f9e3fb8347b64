/*
 * Exercises a bank of 64 slots of 300 bytes: slot access, name cleaning, packing a table of
 * integer rows into a slot-sized arrangement and back, and the tagged blocks that carry one
 * arrangement or the whole bank. Test presets fill each record with its own byte value, so an
 * expected byte tells which record it came from. Pack_Patch and UnPack_Patch share the bank's
 * lastArrangement, so the order of calls on one bank matters; round trips unpack into a second
 * bank to keep that state apart. Rejected input must leave storage, rows and lastArrangement as
 * they were.
 */
#include "model/PlugBank.h"
#include "TempAppFolder.h"
#include "base/AppFiles.h"
#include "base/ParamRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Rows 0 to 2303 hold sixteen-row groups, of which the tests fill the first sixteen, one per
// channel; the last eight, 2304 to 2311, are single settings.
constexpr int tableRows = 2312;

uint8_t byteAt(const juce::MemoryBlock& m, size_t i)
{
    // MemoryBlock yields plain char, which may be signed: without the cast a stored 200 could
    // compare as -56.
    return static_cast<uint8_t>(m[i]);
}

// A record named `name` whose every other byte is `fill`.
juce::MemoryBlock record(const char* name, uint8_t fill)
{
    // 300 bytes is one slot: 24 for the name and 276 of fill.
    juce::MemoryBlock m(300);
    m.fillWith(fill);
    for (size_t i = 0; i < 24; ++i) m[i] = i < strlen(name) ? name[i] : ' ';
    return m;
}

// The fills 1 to 4 identify the presets. The fourth, named with 24 dashes, is the one that slots 3
// to 63 start from.
Factory_Presets testPresets()
{
    return Factory_Presets(record("EDM", 1), record("Hip Hop", 2), record("Rock", 3),
                           record("------------------------", 4));
}

// Expects at most 24 characters; a longer string comes back uncut.
juce::String padded(const juce::String& s)
{
    return s + juce::String::repeatedString(" ", 24 - s.length());
}

TEST(PlugBank, FactorySlotsThenTheDefaultArrangement)
{
    const auto presets = testPresets();
    const PlugBank bank(presets);
    // 64 slots of 300 bytes make 19200.
    EXPECT_EQ(bank.storage.getSize(), 19200u);
    for (int n = 0; n < 64; ++n)
    {
        juce::MemoryBlock slot;
        bank.Get_Program_MB(n, slot);
        // Index 999 lies outside the presets and gives the default arrangement, so slots 0 to 2
        // compare with their own preset and slots 3 to 63 with that fallback.
        EXPECT_EQ(slot, presets.Get_Preset(n < 3 ? n : 999)) << n;
    }
    EXPECT_EQ(bank.Get_Program_Name(1), padded("Hip Hop"));
    EXPECT_EQ(bank.Get_Program_Name(63), juce::String::repeatedString("-", 24));
}

TEST(PlugBank, SlotAccessOutsideTheBankOrWithAShortBlockChangesNothing)
{
    PlugBank bank(testPresets());
    const auto before = bank.storage;

    juce::MemoryBlock block = record("x", 9);
    // The numbers just below and just above the range 0 to 63, and one far outside it.
    for (int n : {-1, 64, 1000})
    {
        bank.Set_Program_MB(n, block);
        bank.Set_Program_Name(n, "name");
        // The block starts with 300 stale bytes, so a size of 0 proves that a failed read empties
        // it rather than leaving old data behind.
        juce::MemoryBlock out = record("stale", 5);
        bank.Get_Program_MB(n, out);
        EXPECT_EQ(out.getSize(), 0u) << n;
        EXPECT_EQ(bank.Get_Program_Name(n), "") << n;
    }
    // One byte short of a slot: the write is refused whole, not done in part.
    bank.Set_Program_MB(5, juce::MemoryBlock(299, true));
    EXPECT_EQ(bank.storage, before);

    // 305 bytes: the first 300 are stored and the last five dropped, so slot 6 is not written
    // into.
    auto longer = record("Longer", 6);
    longer.append("extra", 5);
    bank.Set_Program_MB(5, longer);
    juce::MemoryBlock slot;
    bank.Get_Program_MB(5, slot);
    EXPECT_EQ(slot, record("Longer", 6));
    EXPECT_EQ(bank.storage.getSize(), 19200u);
}

// A stored name is always 24 characters long. Each character that is not printable ASCII becomes
// one space: the accented letter takes two bytes in UTF-8 but is one character, so it leaves a
// single space.
TEST(PlugBank, NamesAreCutOrPaddedToTwentyFourCodes)
{
    PlugBank bank(testPresets());
    const struct
    {
        juce::String given;
        juce::String stored;
    } cases[] = {
        {"", padded("")},
        {"ab", padded("ab")},
        {"abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwx"},
        {juce::String(juce::CharPointer_UTF8("caf\xc3\xa9")), padded("caf ")},
        // A control character is never stored.
        {juce::String::charToString(0x85) + "z\x01", padded(" z ")},
    };
    for (const auto& c : cases)
    {
        bank.Set_Program_Name(7, c.given);
        EXPECT_EQ(bank.Get_Program_Name(7), c.stored) << c.given;
        EXPECT_EQ(bank.Get_Program_Name(7).length(), 24);
    }
    // The rest of the slot is untouched.
    EXPECT_EQ(byteAt(bank.storage, 7 * 300 + 24), 4);
}

// Anything but a single printable ASCII character gives 32, the space. That covers control codes,
// codes from 127 up, an empty string and a string of two characters.
TEST(PlugBank, FromAscKeepsPrintableAsciiOnly)
{
    const struct
    {
        juce::String c;
        int code;
    } cases[] = {
        {"A", 65},
        {" ", 32},
        {"~", 126},
        {juce::String::charToString(20), 32},
        {juce::String::charToString(19), 32},
        {juce::String::charToString(31), 32},
        {juce::String::charToString(127), 32},
        {juce::String::charToString(159), 32},
        {juce::String::charToString(160), 32},
        {juce::String(juce::CharPointer_UTF8("\xc3\xa9")), 32},
        {"ab", 32},
        {"", 32},
    };
    for (const auto& c : cases) EXPECT_EQ(PlugBank::fromASC(c.c), c.code) << c.c;
}

std::vector<int> sampleValues()
{
    std::vector<int> v(tableRows, 0);
    // Row 11 of each sixteen-row group is the channel value that an arrangement carries.
    for (int c = 0; c < 16; ++c) v[11 + 16 * c] = 100 + c;
    // Values above 255 need both bytes, which shows their order: 300 is 1 * 256 + 44, and 2048 is
    // 8 * 256 + 0.
    v[11] = 300;
    v[11 + 16 * 15] = 2048;
    v[2304] = 5000;
    v[2305] = 2;
    v[2306] = 300;
    v[2307] = 1;
    // 200 fits a byte but is read back as signed, so it returns as -56.
    v[2308] = 200;
    v[2309] = 301;
    v[2310] = 1;
    v[2311] = 17;
    return v;
}

// The name takes bytes 0 to 23 and the sixteen channel values two bytes each from 24, so channel
// index 15 sits at 24 + 2 * 15 = 54. The last eight rows follow from byte 56, where 5000 is stored
// as 19 and 136; rows 2304, 2306 and 2309 take two bytes and the others one. Bytes from 67 on are
// carried over, here from slot 0, whose fill is 1.
TEST(PlugBank, PackLaysTheRowsOutBigEndian)
{
    PlugBank bank(testPresets());
    juce::MemoryBlock out;
    bank.Pack_Patch(out, sampleValues(), "ab", 0);
    ASSERT_EQ(out.getSize(), 300u);

    const struct
    {
        size_t offset;
        uint8_t value;
    } bytes[] = {
        {0, 'a'},  {1, 'b'}, {2, ' '}, {23, ' '}, {24, 1},  {25, 44}, {26, 0},  {27, 101},
        {54, 8},   {55, 0},  {56, 19}, {57, 136}, {58, 2},  {59, 1},  {60, 44}, {61, 1},
        {62, 200}, {63, 1},  {64, 45}, {65, 1},   {66, 17}, {67, 1},  {299, 1},
    };
    for (const auto& b : bytes) EXPECT_EQ(byteAt(out, b.offset), b.value) << b.offset;
}

TEST(PlugBank, UnpackGivesBackThePackedRows)
{
    PlugBank bank(testPresets());
    const auto values = sampleValues();
    juce::MemoryBlock packed;
    bank.Pack_Patch(packed, values, "Round trip", 2);

    // The value -7 occurs nowhere in the sample, so a row that still holds it was not written.
    std::vector<int> back(tableRows, -7);
    PlugBank other(testPresets());
    other.UnPack_Patch(packed, back);

    for (int c = 0; c < 16; ++c) EXPECT_EQ(back[11 + 16 * c], values[11 + 16 * c]) << c;
    // Row 2308 is the one row that does not return as given: its byte 200 is read as signed, 200 -
    // 256 = -56.
    for (int row = 2304; row < 2312; ++row) EXPECT_EQ(back[row], row == 2308 ? -56 : values[row]) << row;
    // Rows an arrangement does not carry stay as they were.
    EXPECT_EQ(back[0], -7);
    EXPECT_EQ(back[12], -7);
    // Unpacking keeps the whole 300-byte block, which later packs build on.
    EXPECT_EQ(other.lastArrangement, packed);
}

// Bytes 67 to 299 have no row in the table, so a pack must take them from an earlier arrangement
// or they would be lost.
TEST(PlugBank, PackBuildsOnTheLastUnpackedArrangement)
{
    PlugBank bank(testPresets());
    juce::MemoryBlock out;

    // Before anything was unpacked the carried bytes come from the named slot.
    bank.Pack_Patch(out, sampleValues(), "x", 2);
    EXPECT_EQ(byteAt(out, 67), 3);
    EXPECT_EQ(byteAt(out, 299), 3);
    // Slot 0 is filled with 1, yet 3 is expected: once a first pack has taken its bytes from slot
    // 2, the slot number no longer decides them.
    bank.Pack_Patch(out, sampleValues(), "x", 0);
    EXPECT_EQ(byteAt(out, 67), 3);

    auto unpacked = record("Other", 0x5a);
    std::vector<int> values(tableRows, 0);
    // An unpacked arrangement replaces the earlier base, so the next pack carries 0x5a instead of
    // 3.
    bank.UnPack_Patch(unpacked, values);
    bank.Pack_Patch(out, sampleValues(), "x", 0);
    EXPECT_EQ(byteAt(out, 67), 0x5a);
    EXPECT_EQ(byteAt(out, 299), 0x5a);
}

TEST(PlugBank, ShortColumnsAndShortArrangementsAreNeverOverrun)
{
    PlugBank bank(testPresets());
    juce::MemoryBlock out;
    // Twelve rows reach just far enough to hold channel index 0, at row 11.
    std::vector<int> shortColumn(12, 0);
    shortColumn[11] = 300;
    bank.Pack_Patch(out, shortColumn, "short", 3);
    EXPECT_EQ(byteAt(out, 24), 1);
    EXPECT_EQ(byteAt(out, 25), 44);
    // Slot 3 is filled with 4, so these zeros show that rows missing from the table are written as
    // 0 and not left at the slot's old bytes.
    EXPECT_EQ(byteAt(out, 56), 0);
    EXPECT_EQ(byteAt(out, 66), 0);

    // The output table is not grown: the one carried row that fits is written and the rest are
    // skipped.
    std::vector<int> back(12, -1);
    bank.UnPack_Patch(out, back);
    EXPECT_EQ(back[11], 300);
    EXPECT_EQ(back[0], -1);

    const auto last = bank.lastArrangement;
    std::vector<int> values(tableRows, -1);
    // At 299 bytes the arrangement is refused before any row or lastArrangement changes.
    bank.UnPack_Patch(juce::MemoryBlock(299, true), values);
    EXPECT_EQ(values, std::vector<int>(tableRows, -1));
    EXPECT_EQ(bank.lastArrangement, last);
}

// Slot 64 does not exist and nothing was unpacked before, so there is no base to copy; byte 67 is
// 0 and an empty name becomes spaces.
TEST(PlugBank, PackIntoASlotOutsideTheBankStartsFromZeros)
{
    PlugBank bank(testPresets());
    juce::MemoryBlock out;
    bank.Pack_Patch(out, sampleValues(), "", 64);
    ASSERT_EQ(out.getSize(), 300u);
    EXPECT_EQ(byteAt(out, 0), ' ');
    EXPECT_EQ(byteAt(out, 67), 0);
}

TEST(PlugBank, SettingsBlockRoundTrip)
{
    PlugBank bank(testPresets());
    bank.Set_Program_Name(5, "Current");

    // The block is appended, so the six bytes already there must survive: 6 + 29 of tag + 300 of
    // arrangement.
    juce::MemoryBlock dest("prefix", 6);
    bank.PackSettingsBlock(dest, sampleValues(), 5);
    ASSERT_EQ(dest.getSize(), 6u + 329u);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(dest.getData()) + 6, 29),
              "CadraQsPlugSettingsVersion100");
    EXPECT_EQ(dest[6 + 29], 'C');

    const juce::MemoryBlock block(static_cast<const char*>(dest.getData()) + 6, 329);
    std::vector<int> values(tableRows, 0);
    PlugBank other(testPresets());
    ASSERT_TRUE(other.UnPackSettingsBlock(block.getData(), block.getSize(), values));
    EXPECT_EQ(values[11], 300);
    EXPECT_EQ(values[2304], 5000);
    EXPECT_EQ(values[2308], -56);

    juce::MemoryBlock arrangement;
    // Reads the arrangement without a bank or a table, and must give the same 300 bytes that
    // unpacking kept.
    ASSERT_TRUE(PlugBank::ReadSettingsBlock(block.getData(), block.getSize(), arrangement));
    EXPECT_EQ(arrangement, other.lastArrangement);
    // The name comes from slot 5, the number given to PackSettingsBlock.
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(arrangement.getData()), 24), padded("Current"));
}

TEST(PlugBank, SettingsBlockWithWrongTagOrCutShortIsIgnored)
{
    PlugBank bank(testPresets());
    juce::MemoryBlock good;
    bank.PackSettingsBlock(good, sampleValues(), 0);

    auto wrongTag = good;
    wrongTag[3] = 'x';
    // Exactly sized heap copies, so a read past the end would be caught.
    const std::vector<char> cut(static_cast<const char*>(good.getData()),
                                static_cast<const char*>(good.getData()) + 328);
    // These 19 bytes are the tag up to its version part: a matching start is not enough when the
    // arrangement is absent.
    const std::vector<char> tagOnly(static_cast<const char*>(good.getData()),
                                    static_cast<const char*>(good.getData()) + 19);

    std::vector<int> values(tableRows, -3);
    PlugBank other(testPresets());
    EXPECT_FALSE(other.UnPackSettingsBlock(wrongTag.getData(), wrongTag.getSize(), values));
    EXPECT_FALSE(other.UnPackSettingsBlock(cut.data(), cut.size(), values));
    EXPECT_FALSE(other.UnPackSettingsBlock(tagOnly.data(), tagOnly.size(), values));
    EXPECT_FALSE(other.UnPackSettingsBlock(nullptr, 0, values));
    EXPECT_EQ(values, std::vector<int>(tableRows, -3));
    // A refused block must not become the base for later packs.
    EXPECT_EQ(other.lastArrangement.getSize(), 0u);

    // The version is not examined; bytes after the block are not read.
    auto otherVersion = good;
    // Index 28 is the last digit of the 29-byte tag.
    otherVersion[28] = '9';
    otherVersion.append("trailing", 8);
    EXPECT_TRUE(other.UnPackSettingsBlock(otherVersion.getData(), otherVersion.getSize(), values));
    EXPECT_EQ(values[11], 300);
}

TEST(PlugBank, PlugBankBlockRestoresEverySlot)
{
    PlugBank source(testPresets());
    for (int n = 0; n < 64; ++n) source.Set_Program_Name(n, "Slot " + juce::String(n));

    juce::MemoryBlock block;
    source.AppendPlugBankBlock(block);
    ASSERT_EQ(block.getSize(), 19225u);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(block.getData()), 25),
              "CadraQsPlugBankVersion100");
    // Slot 63 starts at 25 + 18900, after the 25-byte tag and 63 slots.
    EXPECT_EQ(block[25 + 300 * 63], 'S');

    PlugBank target(testPresets());
    ASSERT_TRUE(target.SetPlugBankBlock(block.getData(), block.getSize()));
    EXPECT_EQ(target.storage, source.storage);
    EXPECT_EQ(target.Get_Program_Name(63), padded("Slot 63"));
}

TEST(PlugBank, PlugBankBlockCopiesAtMostTheSixtyFourSlots)
{
    PlugBank source(testPresets());
    source.Set_Program_Name(0, "First");
    source.Set_Program_Name(1, "Second");
    juce::MemoryBlock full;
    source.AppendPlugBankBlock(full);

    // One slot and a half: later slots keep what they held.
    PlugBank partial(testPresets());
    // 450 bytes after the tag cover slot 0 and half of slot 1, so slot 2 must still be "Rock".
    const std::vector<char> part(static_cast<const char*>(full.getData()),
                                 static_cast<const char*>(full.getData()) + 25 + 450);
    ASSERT_TRUE(partial.SetPlugBankBlock(part.data(), part.size()));
    EXPECT_EQ(partial.Get_Program_Name(0), padded("First"));
    EXPECT_EQ(partial.Get_Program_Name(2), padded("Rock"));
    EXPECT_EQ(partial.storage.getSize(), 19200u);

    // More than 64 slots: the extra bytes are dropped and the storage keeps its size.
    auto longer = full;
    // 3000 bytes would fill ten further slots.
    longer.append(juce::MemoryBlock(3000, true).getData(), 3000);
    PlugBank target(testPresets());
    ASSERT_TRUE(target.SetPlugBankBlock(longer.getData(), longer.getSize()));
    EXPECT_EQ(target.storage, source.storage);

    // Only the head, or less, or a wrong tag: nothing changes.
    PlugBank untouched(testPresets());
    const auto before = untouched.storage;
    const std::vector<char> head(static_cast<const char*>(full.getData()),
                                 static_cast<const char*>(full.getData()) + 25);
    const std::vector<char> cut(static_cast<const char*>(full.getData()),
                                static_cast<const char*>(full.getData()) + 24);
    auto wrongTag = full;
    wrongTag[0] = 'c';
    // A complete tag with no slot data is accepted and copies nothing, whereas one byte less is
    // refused.
    EXPECT_TRUE(untouched.SetPlugBankBlock(head.data(), head.size()));
    EXPECT_FALSE(untouched.SetPlugBankBlock(cut.data(), cut.size()));
    EXPECT_FALSE(untouched.SetPlugBankBlock(wrongTag.getData(), wrongTag.getSize()));
    EXPECT_FALSE(untouched.SetPlugBankBlock(nullptr, 0));
    EXPECT_EQ(untouched.storage, before);
}

// A plug-in state a damaged project cut inside slot 1's channel entries: the
// entry the cut fell inside, and those after it, name no program, neither
// one made of the cut's surviving byte nor the one the slot held before.
TEST(PlugBank, ABlockCutInsideASlotLosesTheEntryTheCutFellInsideWhole)
{
    std::vector<int> values(tableRows, 0);
    for (int c = 0; c < 16; ++c)
        values[static_cast<size_t>(ParamRows::ChannelRow(c, ParamRows::program))] = 300 + c;
    PlugBank source(testPresets());
    juce::MemoryBlock arrangement;
    source.Pack_Patch(arrangement, values, "Cut", 1);
    source.Set_Program_MB(1, arrangement);
    juce::MemoryBlock full;
    source.AppendPlugBankBlock(full);

    // Entries are two bytes each. After 26 bytes, 13 are whole and index 13 is lost; 27 bytes
    // leave one byte of it, which must not count; 28 make it whole. Its value 313 is stored as 1
    // and 57, so that lone 1 joined with the slot's old 2 would read as 258 instead of 0.
    const struct
    {
        size_t entryBytes;
        int firstLost; // channel index
    } cases[] = {{26, 13}, {27, 13}, {28, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cut " << c.entryBytes << " bytes into the entries");
        // A new bank for each case, so that slot 1 holds its preset fill of 2 before the cut block
        // arrives.
        PlugBank target(testPresets());
        ASSERT_TRUE(target.SetPlugBankBlock(full.getData(), 25 + 300 + 24 + c.entryBytes));
        juce::MemoryBlock slot;
        target.Get_Program_MB(1, slot);
        std::vector<int> read(tableRows, -1);
        target.UnPack_Patch(slot, read);
        for (int ch = 0; ch < 16; ++ch)
            EXPECT_EQ(read[static_cast<size_t>(ParamRows::ChannelRow(ch, ParamRows::program))],
                      ch < c.firstLost ? 300 + ch : 0)
                << "channel " << ch + 1;
        EXPECT_TRUE(PlugBank::NamesAnyProgram(slot));
        juce::MemoryBlock later;
        target.Get_Program_MB(2, later);
        EXPECT_EQ(later, testPresets().Get_Preset(2)) << "later slots keep what they held";
    }
}

TEST(PlugBank, ArrangementFileHoldsOneSettingsBlock)
{
    // Must outlive the file calls below: while it exists the arrangement file lies under its
    // folder, as the last check shows.
    cqstest::TempAppFolder root{"cqs_arr"};

    PlugBank bank(testPresets());
    juce::MemoryBlock block;
    bank.PackSettingsBlock(block, sampleValues(), 0);
    ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::Arrangement(), block));

    juce::MemoryBlock read;
    ASSERT_TRUE(AppFiles::Arrangement().loadFileAsData(read));
    // The file holds the block and nothing else, with no header or trailing bytes.
    EXPECT_EQ(read, block);
    std::vector<int> values(tableRows, 0);
    EXPECT_TRUE(bank.UnPackSettingsBlock(read.getData(), read.getSize(), values));
    EXPECT_EQ(values[2304], 5000);
    EXPECT_EQ(AppFiles::Arrangement().getParentDirectory(), root.root.getChildFile("Cadra QS"));
}
} // namespace
