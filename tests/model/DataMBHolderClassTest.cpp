/*
 * Checks that DataMBHolderClass keeps a bank as the bytes of its image plus a table of offsets,
 * and that the two stay in step. Loading scans the image for numbered tags and notes where each
 * item's content starts; sizes follow from the distance to the next item's start. Stores, removals
 * and sector changes rewrite the bytes between the tags and move the later offsets. Most tests
 * therefore compare the whole image with one built separately, so a stray write anywhere shows up.
 * An offset of 0 means that the tag was not found, and an item without a successor's tag can be
 * neither read nor stored.
 */
#include <gtest/gtest.h>

#include "model/BankImageBuilder.h"
#include "model/DataMBHolderClass.h"
#include "model/LoadedBank.h"

#include <functional>
#include <map>

namespace
{
// Types 138, 155 and 156 have sub-tags, the others do not, so a loop over this list covers both
// layouts.
constexpr int allTypes[] = {103, 112, 133, 138, 149, 155, 156, 158, 163, 164, 168};

// The object bytes of an item: counting bytes from seed, the name given.
juce::MemoryBlock objectBytes(int length, int seed)
{
    // The first 20 bytes are the blank name, dropped here so that the object can be handed over
    // apart from its name.
    return asBlock(itemContent("", length, seed).substr(20));
}

juce::MemoryBlock nameBytes(const std::string& name)
{
    return asBlock(itemContent(name, 0));
}
} // namespace

TEST(DataMBHolderClass, LiteralProgramBankIsKeptByteForByteAndStoredIntoInPlace)
{
    // The tags are written out by hand, so this test also holds when the image builder is wrong.
    const std::string empty = "Prog*Bank>"
                              "Prog*Dat*>0001Prog_Dat*><Prog_Dat*<Prog*Dat*0001"
                              "Prog*Dat*>0002Prog_Dat*><Prog_Dat*<Prog*Dat*0002"
                              "<Prog*Bank";
    DataMBHolderClass h = loaded(138, empty, 1);
    EXPECT_EQ(stringOf(h.bankBytes), empty);
    // The bank head takes 10 bytes, the head tag 14 and the sub-tag 10: content starts at 34, even
    // in an empty slot.
    EXPECT_EQ(h.offsets[1], 34);
    EXPECT_EQ(h.getObjectSize(1), 0);

    ASSERT_TRUE(h.SetItemWithName(1, asBlock("\x01\x02\x03\x04"), asBlock("Grand Piano         ")));
    EXPECT_EQ(stringOf(h.bankBytes),
              "Prog*Bank>"
              "Prog*Dat*>0001Prog_Dat*>Grand Piano         \x01\x02\x03\x04<Prog_Dat*<Prog*Dat*0001"
              "Prog*Dat*>0002Prog_Dat*><Prog_Dat*<Prog*Dat*0002"
              "<Prog*Bank");
    EXPECT_EQ(h.getObjectSize(1), 24);
    EXPECT_EQ(h.GetString(1, 0, 20), "Grand Piano         ");
    EXPECT_EQ(h.GetObjName(1), ""); // a name is read only from 25 stored bytes on

    // Removing takes out the content and leaves the slot with its tags, so the image returns to
    // its first state.
    ASSERT_TRUE(h.RemoveItem(1));
    EXPECT_EQ(stringOf(h.bankBytes), empty);
}

TEST(DataMBHolderClass, LiteralKeyMapBankHasNoSubTags)
{
    const std::string empty = "KeyM*Bank>KeyM*Dat*>0001<KeyM*Dat*0001KeyM*Dat*>0002<KeyM*Dat*0002<KeyM*Bank";
    DataMBHolderClass h = loaded(133, empty, 1);
    ASSERT_TRUE(h.SetItemWithName(1, asBlock("MAPBYTES"), asBlock("Stretch             ")));
    EXPECT_EQ(stringOf(h.bankBytes), "KeyM*Bank>KeyM*Dat*>0001Stretch             MAPBYTES<KeyM*Dat*0001"
                                     "KeyM*Dat*>0002<KeyM*Dat*0002<KeyM*Bank");
    // Without a sub-tag the content starts right behind the bank head and head tag, at 10 + 14.
    EXPECT_EQ(h.GetOffset(1), 24);
    EXPECT_EQ(stringOf(h.GetItemNoName(1)), "MAPBYTES");
}

// Filling, replacing and emptying slots of every kind leaves exactly the
// image the format prescribes, empty slots included.
TEST(DataMBHolderClass, EveryKindWritesTheExactBankImage)
{
    for (int type : allTypes)
    {
        SCOPED_TRACE(type);
        // Slot 7 is there just to bound item 6; the holder is told that 6 is the last item.
        const auto slots = slotRange(1, 7);
        DataMBHolderClass h = loaded(type, bankImage(type, slots), 6);
        EXPECT_EQ(stringOf(h.bankBytes), bankImage(type, slots));
        for (int n = 1; n <= 6; ++n)
        {
            EXPECT_EQ(h.getObjectSize(n), 0);
            // An empty slot reports -1 although its entry in offsets is set, so callers cannot
            // mistake it for content.
            EXPECT_EQ(h.GetOffset(n), -1);
            EXPECT_TRUE(h.isOK(n));
        }

        ASSERT_TRUE(h.SetItemWithName(2, objectBytes(100, 1), nameBytes("Two")));
        ASSERT_TRUE(h.SetItemWithName(5, objectBytes(40, 7), nameBytes("Five")));
        // Storing over item 2 grows it from 120 to 320 bytes, so item 5 has to move by 200 and
        // still be found for the next stores.
        ASSERT_TRUE(h.SetItemWithName(2, objectBytes(300, 3), nameBytes("Two again")));
        ASSERT_TRUE(h.SetItemWithName(6, objectBytes(10, 9), nameBytes("Six")));
        ASSERT_TRUE(h.RemoveItem(6));
        EXPECT_EQ(
            stringOf(h.bankBytes),
            bankImage(type, slots, {{2, itemContent("Two again", 300, 3)}, {5, itemContent("Five", 40, 7)}}));

        // The stored bank indexes to the same items when loaded again.
        DataMBHolderClass again = loaded(type, stringOf(h.bankBytes), 6);
        // The range takes in 0 and 7, which are not items, so both holders must also agree on what
        // is absent.
        for (int n = 0; n <= 7; ++n)
        {
            EXPECT_EQ(again.getObjectSize(n), h.getObjectSize(n)) << n;
            EXPECT_EQ(stringOf(again.GetItem(n)), stringOf(h.GetItem(n))) << n;
        }
        EXPECT_EQ(again.GetItem(2), asBlock(itemContent("Two again", 300, 3)));
        EXPECT_EQ(again.GetItemNoName(5), objectBytes(40, 7));
        EXPECT_TRUE(again.ItemExists(5));
        EXPECT_FALSE(again.ItemExists(6));
    }
}

TEST(DataMBHolderClass, ItemSizesAndOffsetsFollowTheTags)
{
    const std::string image =
        bankImage(138, slotRange(1, 4),
                  {{1, itemContent("One", 300)}, {2, itemContent("N", 3)}, {3, itemContent("", 1)}});
    DataMBHolderClass h = loaded(138, image, 3);
    // The table runs from 0 to last + 1: index 0 is unused, and the entry past the last item
    // serves as its bound.
    EXPECT_EQ(h.offsets.size(), 5);
    EXPECT_EQ(h.offsets[1], 10 + 24);
    // Item 2 starts at 402, so the size is 402 - 34 - 48 = 320, where 48 is the tag bytes of one
    // slot.
    EXPECT_EQ(h.getObjectSize(1), 320);
    EXPECT_EQ(h.GetOffset(1), 34);
    EXPECT_EQ(h.GetItem(1).getSize(), 320u);
    EXPECT_EQ(h.GetItemNoName(1).getSize(), 300u);

    // 23 stored bytes: present, but too small to be handed out whole.
    EXPECT_EQ(h.getObjectSize(2), 23);
    EXPECT_TRUE(h.ItemExists(2));
    EXPECT_EQ(h.GetItem(2).getSize(), 0u);
    EXPECT_EQ(h.GetItemNoName(2).getSize(), 0u);

    // At 21 bytes the item is still present and has an offset; the size limits for handing it out
    // or reading its name do not apply here.
    EXPECT_EQ(h.getObjectSize(3), 21);
    EXPECT_EQ(h.GetOffset(3), h.offsets[3]);
    // Slot 4 has a tag in the image but serves only as the bound of item 3.
    EXPECT_EQ(h.GetOffset(4), -1);

    // Covers numbers below the table, the unused entry 0 and numbers past its end: reads give zero
    // or nothing, and a store is refused.
    for (int n : {-1, 0, 5, 1000})
    {
        EXPECT_EQ(h.getObjectSize(n), 0);
        EXPECT_EQ(h.GetItem(n).getSize(), 0u);
        EXPECT_EQ(h.GetIntU8(n, 0), 0);
        EXPECT_FALSE(h.SetItemWithName(n, objectBytes(10, 0), nameBytes("x")));
    }
}

TEST(DataMBHolderClass, ScanBoundsTheLastItemByTheNextTag)
{
    std::map<int, std::string> contents;
    for (int n = 1; n <= 10; ++n) contents[n] = itemContent("P" + std::to_string(n), 30);
    const std::string image = bankImage(138, slotRange(1, 10), contents);

    // Items above last + 1 are never indexed.
    DataMBHolderClass partial = loaded(138, image, 6);
    EXPECT_TRUE(partial.ItemExists(6));
    EXPECT_FALSE(partial.ItemExists(7));
    // Six items need entries 0 to 7, so the tags of 8 to 10 leave no trace in the table.
    EXPECT_EQ(partial.offsets.size(), 8);
    EXPECT_EQ(partial.PopulateBanks(0, 0).size(), 6);

    // Without a tag numbered last + 1 the last item has no bound.
    DataMBHolderClass whole = loaded(138, image, 10);
    EXPECT_TRUE(whole.ItemExists(9));
    EXPECT_FALSE(whole.ItemExists(10));
    // Tag 11 does not exist, so its entry stays 0 and item 10 counts as absent although its bytes
    // are in the image.
    EXPECT_EQ(whole.offsets[11], 0);
    EXPECT_EQ(whole.GetObjName(10), "");
}

TEST(DataMBHolderClass, GapsInTheNumberingLeaveTheItemsBeforeThemAbsent)
{
    // The numbering jumps from 28 to 101 and ends at 148, below the 160 asked for, so both 28 and
    // 148 have content but no successor.
    std::vector<int> slots = slotRange(1, 28);
    for (int n = 101; n <= 148; ++n) slots.push_back(n);
    std::map<int, std::string> contents;
    for (int n : slots) contents[n] = itemContent("A" + std::to_string(n), 10);
    DataMBHolderClass h = loaded(149, bankImage(149, slots, contents), 160);

    EXPECT_TRUE(h.ItemExists(27));
    EXPECT_FALSE(h.ItemExists(28));
    for (int n = 29; n <= 100; ++n) EXPECT_FALSE(h.ItemExists(n)) << n;
    // The scan carries on past the missing numbers and picks up the second run.
    EXPECT_TRUE(h.ItemExists(101));
    EXPECT_EQ(h.GetObjName(101).trimEnd(), "A101");
    EXPECT_TRUE(h.ItemExists(147));
    EXPECT_FALSE(h.ItemExists(148));
    EXPECT_FALSE(h.ItemExists(0));

    // Item 28 lacks its successor's tag: nothing can be stored there.
    const std::string before = stringOf(h.bankBytes);
    EXPECT_FALSE(h.SetItemWithName(28, objectBytes(10, 0), nameBytes("new")));
    EXPECT_FALSE(h.RemoveItem(28));
    EXPECT_EQ(stringOf(h.bankBytes), before);
}

TEST(DataMBHolderClass, TagsOutOfOrderAreNotFound)
{
    const std::string image =
        bankImage(133, {1, 3, 2, 4}, {{1, itemContent("a", 5)}, {2, itemContent("b", 5)}});
    DataMBHolderClass h = loaded(133, image, 3);
    // Slot 3 comes before slot 2 in the image and is the one indexed. Item 1 then has no bound and
    // item 2 no start, so both are absent, although both have content.
    EXPECT_NE(h.offsets[1], 0);
    EXPECT_EQ(h.offsets[2], 0);
    EXPECT_NE(h.offsets[3], 0);
    EXPECT_FALSE(h.ItemExists(1));
    EXPECT_FALSE(h.ItemExists(2));
}

TEST(DataMBHolderClass, BytesThatAreNoBankGiveOnlyAbsentItems)
{
    for (const std::string& junk : {std::string(), std::string("Prog*Dat*>0001"), std::string(5000, 'x'),
                                    // Tags of another kind.
                                    bankImage(155, slotRange(1, 3), {{1, itemContent("s", 50)}}),
                                    // Item tags without the bank head.
                                    bankImage(138, slotRange(1, 3), {{1, itemContent("p", 50)}}).substr(10)})
    {
        DataMBHolderClass h = loaded(138, junk, 2);
        // Bytes that make no bank are still kept as given; only the index stays empty.
        EXPECT_EQ(stringOf(h.bankBytes), junk);
        for (int n = 0; n <= 3; ++n)
        {
            EXPECT_FALSE(h.ItemExists(n));
            EXPECT_EQ(h.GetString(n, 0, 20), "");
        }
        EXPECT_EQ(h.PopulateBanks(4, 0).size(), 0);
    }
}

TEST(DataMBHolderClass, WithoutResetAnImageIsAppendedAndScannedOnItsOwn)
{
    DataMBHolderClass h;
    // The image ends with slot 3, short of the 4 asked for, so item 3 has no bound yet.
    h.Set_Data(133, asBlock(bankImage(133, slotRange(1, 3), {{1, itemContent("first", 40)}})), 1, 4, true);
    EXPECT_TRUE(h.ItemExists(1));
    EXPECT_FALSE(h.ItemExists(3));

    const std::string second =
        bankImage(133, slotRange(3, 5), {{3, itemContent("third", 40)}, {4, itemContent("fourth", 40)}});
    const size_t firstSize = h.bankBytes.getSize();
    // The new image is scanned for items 3 and 4 and gives item 3 a new start within the appended
    // bytes. Item 1 keeps the offsets found in the first image.
    h.Set_Data(133, asBlock(second), 3, 4, false);
    EXPECT_EQ(h.bankBytes.getSize(), firstSize + second.size());
    EXPECT_TRUE(h.ItemExists(1));
    EXPECT_EQ(h.GetObjName(3).trimEnd(), "third");
    EXPECT_EQ(h.GetObjName(4).trimEnd(), "fourth");
    // Last item 4 gives entries 0 to 5, and appending has not lengthened the table.
    EXPECT_EQ(h.offsets.size(), 6);
}

TEST(DataMBHolderClass, NumberAccessorsReadBigEndianAndWriteLowBytes)
{
    std::string content = itemContent("Num", 30);
    // The literal is split because in "\xE9B" the B would be read as a further hex digit. The
    // explicit 4 keeps the zero byte.
    content.replace(40, 4,
                    std::string("A\0\xE9"
                                "B",
                                4));
    content[20] = '\xFF';
    content[21] = '\xFE';
    content[22] = '\x80';
    content[23] = '\x7F';
    DataMBHolderClass h = loaded(138, bankImage(138, slotRange(1, 2), {{1, content}}), 1);

    // GetInt16 gives the unsigned value despite its name: FF FE is 65534, not -2. Of the 8-bit
    // getters, GetInt8 is signed and GetIntU8 is not.
    EXPECT_EQ(h.GetInt16(1, 20), 65534);
    EXPECT_EQ(h.GetIntU16(1, 20), 65534);
    EXPECT_EQ(h.GetIntU8(1, 20), 255);
    EXPECT_EQ(h.GetInt8(1, 20), -1);
    EXPECT_EQ(h.GetInt8(1, 22), -128);
    EXPECT_EQ(h.GetInt8(1, 23), 127);
    // The four bytes FF FE 80 7F are joined with the highest first, and the result is negative as
    // a signed int.
    EXPECT_EQ(h.GetInt32(1, 20), static_cast<int>(0xFFFE807Fu));

    // The high byte comes from a division by 256, which truncates -1 to 0, so the stored pair is
    // 00 FF and not FF FF.
    h.SetInt16(1, 24, -1);
    EXPECT_EQ(h.GetIntU8(1, 24), 0x00);
    EXPECT_EQ(h.GetIntU8(1, 25), 0xFF);
    h.SetInt16(1, 24, 0x1234);
    EXPECT_EQ(h.GetIntU16(1, 24), 0x1234);
    h.SetInt16(1, 24, -300); // -300 / 256 truncates to -1
    EXPECT_EQ(h.GetIntU16(1, 24), 0xFFD4);
    // A value too large for a byte is cut to its low eight bits: 0x1C3 leaves 0xC3.
    h.SetInt8(1, 26, 0x1C3);
    EXPECT_EQ(h.GetIntU8(1, 26), 0xC3);

    h.SetChunk(1, 30, asBlock("abc"));
    EXPECT_EQ(stringOf(h.GetChunk(1, 30, 3)), "abc");
    EXPECT_EQ(h.GetString(1, 0, 3), "Num");
    // One character per byte, zero bytes left out.
    EXPECT_EQ(h.GetString(1, 40, 4),
              juce::String::charToString(U'A') + juce::String::charToString(0xE9) + "B");
}

// Reads outside an item give 0 and writes there change nothing, so no write
// reaches the tags or the next item.
TEST(DataMBHolderClass, AccessorsAreBoundedByTheItem)
{
    const std::string image =
        bankImage(138, slotRange(1, 4), {{1, itemContent("One", 20)}, {3, itemContent("Three", 20)}});
    DataMBHolderClass h = loaded(138, image, 3);
    ASSERT_EQ(h.getObjectSize(1), 40);

    // The empty slot 2 spans its 48 tag bytes; the sub-foot "<P" is no field.
    EXPECT_EQ(h.GetInt16(2, 0), 0);
    EXPECT_EQ(h.GetInt8(2, 0), 0);
    EXPECT_EQ(h.GetChunk(2, 0, 2).getSize(), 0u);

    // The item is 20 + 20 = 40 bytes, so 39 is the last position; object bytes count up from 0,
    // which puts 19 there.
    EXPECT_EQ(h.GetIntU8(1, 39), 19);
    EXPECT_EQ(h.GetIntU8(1, 40), 0);
    // A number that straddles the end gives 0 as a whole, not the part that lies inside: 39 + 2
    // and 37 + 4 both come to 41.
    EXPECT_EQ(h.GetIntU16(1, 39), 0);
    EXPECT_EQ(h.GetInt32(1, 37), 0);
    EXPECT_EQ(h.GetIntU8(1, -1), 0);
    // The same limit holds for ranges: 30 + 11 passes the end and yields nothing, 30 + 10 meets it
    // exactly.
    EXPECT_EQ(h.GetChunk(1, 30, 11).getSize(), 0u);
    EXPECT_EQ(h.GetChunk(1, 30, 10).getSize(), 10u);
    EXPECT_EQ(h.GetString(1, 35, 6), "");

    h.SetInt8(1, 40, 0x41);
    h.SetInt16(1, 39, 0x4142);
    h.SetInt8(1, -1, 0x41);
    h.SetInt16(2, 0, 0x4142);
    h.SetInt8(2, 0, 0x41);
    // Positions 38 to 40 pass the end by one byte, so the whole chunk is dropped, not shortened.
    h.SetChunk(1, 38, asBlock("XYZ"));
    h.SetChunk(2, 0, asBlock("XYZ"));
    h.SetObjCat_M(2, 5);
    // Comparing the entire image also covers the tags and item 3, which a misplaced write would
    // hit first.
    EXPECT_EQ(stringOf(h.bankBytes), image);
}

TEST(DataMBHolderClass, RefusedStoresChangeNothingAndSaySo)
{
    // Slot 3 has no successor tag: its stored size is unknown.
    const std::string image = bankImage(155, slotRange(1, 3), {{3, itemContent("old", 30)}});
    DataMBHolderClass h = loaded(155, image, 3);
    // Repeated with different bytes, so that a refused attempt is shown to leave nothing behind
    // that lets a later one through.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(h.SetItemWithName(3, objectBytes(50, i), nameBytes("new")));
        EXPECT_FALSE(h.SetItemX(3, objectBytes(70, i)));
        EXPECT_FALSE(h.ReplaceItem(3, objectBytes(70, i)));
        EXPECT_FALSE(h.RemoveItem(3));
    }
    EXPECT_EQ(stringOf(h.bankBytes), image);

    // The framed slots still take content, and an empty one is removed as is.
    EXPECT_TRUE(h.RemoveItem(1));
    EXPECT_EQ(stringOf(h.bankBytes), image);
    // Slots 1 and 2 have successors: storing works there even though slot 3 in the same bank
    // refuses.
    EXPECT_TRUE(h.SetItemWithName(1, objectBytes(50, 0), nameBytes("new")));
    EXPECT_TRUE(h.ItemExists(1));
}

TEST(DataMBHolderClass, ReplacingMovesLaterOffsetsAndKeepsMissingOnesZero)
{
    std::vector<int> slots = slotRange(1, 8);
    // Index 6 is the seventh slot, so tag 7 is missing and slot 6 is left without a bound.
    slots.erase(slots.begin() + 6); // no tag 7
    DataMBHolderClass h = loaded(138, bankImage(138, slots, {{5, itemContent("five", 50)}}), 8);
    const juce::Array<int> before = h.offsets;
    ASSERT_EQ(before[7], 0);

    // The object grows from 50 to 150 bytes, which moves the tags behind item 5 by 100, while its
    // own start stays.
    ASSERT_TRUE(h.SetItemX(5, asBlock(itemContent("five", 150))));
    EXPECT_EQ(h.offsets[5], before[5]);
    EXPECT_EQ(h.offsets[6], before[6] + 100);
    // A 0 marks a missing tag and must not be moved: 100 here would look like a real start.
    EXPECT_EQ(h.offsets[7], 0);
    EXPECT_EQ(h.offsets[8], before[8] + 100);
    EXPECT_EQ(h.offsets[9], 0);
    EXPECT_EQ(h.getObjectSize(5), 170);

    // Moves the entries after index 0 by 3 without touching the bytes, which puts the table out of
    // step with the image, so this comes last.
    h.updateStartPoints(0, 3);
    EXPECT_EQ(h.offsets[0], 0);
    EXPECT_EQ(h.offsets[1], before[1] + 3);
}

// A bank taken from shared bytes (the factory's, or a file as it was read)
// changes only its own: the bytes it was taken from stay as they were,
// whatever it stores.
TEST(DataMBHolderClass, ABankTakenFromSharedBytesLeavesThemAsTheyWere)
{
    struct Change
    {
        const char* name;
        // Returns whether the change took hold; the setters report nothing themselves, so those
        // entries read the bytes back.
        std::function<bool(DataMBHolderClass&)> make;
    };
    const Change changes[] = {
        {"store", [](DataMBHolderClass& h) { return h.SetItemX(2, asBlock(itemContent("new", 30))); }},
        {"remove", [](DataMBHolderClass& h) { return h.RemoveItem(1); }},
        {"byte",
         [](DataMBHolderClass& h)
         {
             h.SetInt8(1, 24, 99);
             return h.GetIntU8(1, 24) == 99;
         }},
        {"chunk",
         [](DataMBHolderClass& h)
         {
             h.SetChunk(1, 22, asBlock("zz"));
             return h.GetString(1, 22, 2) == "zz";
         }},
        {"sector",
         [](DataMBHolderClass& h) { return h.ReplaceSector(1, h.GetOffset(1) + 21, 2, asBlock("q")); }},
    };
    const std::string image = bankImage(133, slotRange(1, 3), {{1, itemContent("one", 40)}});
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.name);
        const SharedBytes shared(asBlock(image));
        // A new holder for every change, so that each one starts while the bytes are still shared.
        DataMBHolderClass h;
        h.Set_Data(133, shared, 1, 3, true);
        // Loading takes no copy. The holder must get its own bytes at the first change, not
        // before.
        EXPECT_TRUE(h.bankBytes.SharesWith(shared));
        EXPECT_EQ(stringOf(h.GetItem(1)), itemContent("one", 40));
        ASSERT_TRUE(c.make(h));
        EXPECT_EQ(stringOf(shared), image);
        // Without this, a change that did nothing would pass the check on the shared bytes.
        EXPECT_NE(stringOf(h.bankBytes), image);
    }
}

TEST(DataMBHolderClass, ReplaceSectorStaysInsideItsItem)
{
    const std::string image =
        bankImage(133, slotRange(1, 3), {{1, itemContent("one", 10)}, {2, itemContent("two", 10)}});
    DataMBHolderClass h = loaded(133, image, 2);
    // ReplaceSector takes a position in the bank, not in the item, so the ranges below are built
    // from the item's start.
    const int start = h.offsets[2];

    // Item 2 has 30 bytes. Refused are a range starting one byte early, one ending at 25 + 6 = 31,
    // a negative length, and slot 3, which only bounds item 2.
    EXPECT_FALSE(h.ReplaceSector(2, start - 1, 2, asBlock("xx")));
    EXPECT_FALSE(h.ReplaceSector(2, start + 25, 6, asBlock("xx")));
    EXPECT_FALSE(h.ReplaceSector(2, start, -1, asBlock("xx")));
    EXPECT_FALSE(h.ReplaceSector(3, h.offsets[3], 0, asBlock("xx")));
    EXPECT_EQ(stringOf(h.bankBytes), image);

    // The range ends exactly at the item's end, 20 + 10 = 30, and 12 bytes replace 10, so the size
    // becomes 32.
    ASSERT_TRUE(h.ReplaceSector(2, start + 20, 10, asBlock("ABCDEFGHIJKL")));
    EXPECT_EQ(stringOf(h.bankBytes),
              bankImage(133, slotRange(1, 3),
                        {{1, itemContent("one", 10)}, {2, itemContent("two", 0) + "ABCDEFGHIJKL"}}));
    EXPECT_EQ(h.getObjectSize(2), 32);
}

// A name or object holding a tag look-alike must not redirect the index
// when the bank is loaded again.
TEST(DataMBHolderClass, TagLookAlikesInsideItemsDoNotMoveTheIndex)
{
    // Type 133 is the harder case: it has no sub-tag, so a copied head tag looks just like a real
    // one.
    for (int type : {138, 133})
    {
        SCOPED_TRACE(type);
        const BankTags& t = tagsOf(type);
        const auto slots = slotRange(1, 7);
        DataMBHolderClass h = loaded(type, bankImage(type, slots), 6);

        const std::string lookAlike = t.headTag(5);
        // The 14-byte tag with "Prog" and "xx" fills the 20-byte name exactly. The object adds a
        // head tag with its sub-tag and the item's own foot tag, so neither end of the item can be
        // told by its text alone.
        ASSERT_TRUE(h.SetItemWithName(4, asBlock("obj" + t.headTag(6) + t.subTag + t.footTag(4) + "x"),
                                      asBlock("Prog" + lookAlike + "xx")));
        ASSERT_TRUE(h.SetItemWithName(5, objectBytes(40, 5), nameBytes("Five")));
        ASSERT_TRUE(h.SetItemWithName(6, objectBytes(40, 6), nameBytes("Six")));

        DataMBHolderClass again = loaded(type, stringOf(h.bankBytes), 6);
        // The offsets kept up through the stores must equal those found by a new scan.
        for (int n = 0; n <= 7; ++n) EXPECT_EQ(again.offsets[n], h.offsets[n]) << n;
        EXPECT_EQ(again.GetObjName(4), juce::String("Prog" + lookAlike + "xx"));
        EXPECT_EQ(again.GetObjName(5).trimEnd(), "Five");
        EXPECT_EQ(again.GetItemNoName(6), objectBytes(40, 6));
    }
}

// Another instance saved the bank's file since this one read it: each slot
// comes from the file where only the other changed it, and stays where this
// one changed it or the file lost it.
TEST(DataMBHolderClass, TakeInTakesWhatOnlyAnotherInstanceChanged)
{
    for (int type : {138, 155, 133})
    {
        const auto item = [](const char* name, int seed) { return itemContent(name, 30, seed); };
        const auto slots = slotRange(1, 8);
        const std::map<int, std::string> read{{1, item("Same", 1)},
                                              {2, item("Theirs old", 2)},
                                              {3, item("Mine old", 3)},
                                              {4, item("Both old", 4)},
                                              {5, item("Gone there", 5)}};
        // Both sides start from what was read, and each slot from 2 to 7 then stands for one kind
        // of difference; slot 1 stays equal everywhere.
        auto mine = read, onDisk = read;
        onDisk[2] = item("Theirs new", 12);
        mine[3] = item("Mine new", 13);
        mine[4] = item("Both mine", 14);
        onDisk[4] = item("Both theirs", 24);
        onDisk.erase(5);
        onDisk[6] = item("New there", 16);
        mine[7] = item("New here", 17);

        auto bank = loaded(type, bankImage(type, slots, mine), 8);
        const auto readBank = loaded(type, bankImage(type, slots, read), 8);
        const auto diskBank = loaded(type, bankImage(type, slots, onDisk), 8);
        // The count is of slots taken over, here 2 and 6. Slot 4 changed on both sides and keeps
        // this bank's version, and slot 5 stays although the file has emptied it.
        EXPECT_EQ(bank.TakeIn(readBank, diskBank), 2) << type;

        auto merged = mine;
        merged[2] = onDisk[2];
        merged[6] = onDisk[6];
        EXPECT_EQ(stringOf(bank.bankBytes), bankImage(type, slots, merged)) << type;
        // Slots 2 and 6 now equal the file, so a second pass with the same two banks finds nothing
        // more to take.
        EXPECT_EQ(bank.TakeIn(readBank, diskBank), 0) << type;
    }
}

TEST(DataMBHolderClass, HeadAndFootHelpers)
{
    EXPECT_EQ(stringOf(DataMBHolderClass::PREPARE_HEADnFOOT("Prog*Bank>")), "Prog*Bank>");

    DataMBHolderClass fresh;
    // A holder that was never loaded must answer too, before any table or bytes exist.
    EXPECT_TRUE(fresh.Compare_Head(0));
    EXPECT_FALSE(fresh.ItemExists(1));
    EXPECT_EQ(fresh.PopulateBanks(0, 0).size(), 0);

    DataMBHolderClass h = loaded(138, bankImage(138, slotRange(1, 3)), 2);
    // The pattern holds the number sought last, one past the table.
    EXPECT_TRUE(h.Compare_Head(10 + 2 * 48));
    EXPECT_FALSE(h.Compare_Head(10));
    EXPECT_FALSE(h.Compare_Head(-1));
    // Five bytes before the end there is no room for a whole tag, so the answer is no.
    EXPECT_FALSE(h.Compare_Head(static_cast<int>(h.bankBytes.getSize()) - 5));

    h.Reset();
    EXPECT_EQ(h.bankBytes.getSize(), 0u);
    EXPECT_EQ(h.offsets.size(), 0);
}
