/*
 * Fixes the byte layout of a library item, which stored files depend on: a head of 300 bytes with
 * the name at its start and three small numbers from byte 256, then the payload. Items are built
 * with set_Item or from raw bytes, then read back through the accessors and byte by byte.
 */
#include "library/LibObj.h"
#include "ByteHelpers.h"

#include <gtest/gtest.h>

namespace
{
using cqstest::bytesOf;
using cqstest::patternBytes;

TEST(LibObj, AnItemIsANamedHeadBeforeThePayload)
{
    LibObj item;
    const auto payload = patternBytes(329);
    item.set_Item(payload, "Live set", 1, 2, 3);

    const auto& bytes = item.get_Item();
    // 300 bytes of head and 329 of payload.
    ASSERT_EQ(bytes.getSize(), 629u);
    auto head = bytesOf(bytes.getData(), 300);
    EXPECT_EQ(juce::String(static_cast<const char*>(bytes.getData()), 8), "Live set");
    for (int i = 8; i < 256; ++i) EXPECT_EQ(head[static_cast<size_t>(i)], 0) << i;
    EXPECT_EQ(head[256], 1);
    EXPECT_EQ(head[257], 2);
    EXPECT_EQ(head[258], 3);
    for (int i = 259; i < 300; ++i) EXPECT_EQ(head[static_cast<size_t>(i)], 0) << i;
    EXPECT_EQ(item.get_DATA(), payload);
    EXPECT_EQ(item.NAME(), "Live set");
}

TEST(LibObj, NamesReadBackWithoutWhatTheHeadCannotHold)
{
    // The first name has 300 characters and 256 are read back: 26 * 10 - 4.
    const struct
    {
        juce::String given;
        juce::String read;
    } cases[] = {
        {juce::String::repeatedString("abcdefghij", 30),
         juce::String::repeatedString("abcdefghij", 26).dropLastCharacters(4)},
        {"Strings   ", "Strings"},
        // What a name cannot keep is stored as a blank, a control character too.
        {juce::String::fromUTF8("Caf\xc3\xa9 set"), "Caf  set"},
        {"A\x01"
         "B\x7f"
         "C",
         "A B C"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        LibObj item;
        item.set_Item({}, c.given, 0, 0, 0);
        EXPECT_EQ(item.NAME(), c.read) << c.given;
    }
}

TEST(LibObj, ControlBytesInAStoredNameAreSkipped)
{
    auto bytes = juce::MemoryBlock(300, true);
    // Codes 1 and 13 vanish when read, while 14 stays in the name.
    const char stored[] = {'A', 1, 13, 'B', 14, 'C'};
    bytes.copyFrom(stored, 0, sizeof(stored));
    EXPECT_EQ(LibObj(bytes).NAME(), juce::String("AB") + juce::String::charToString(14) + "C");
}

TEST(LibObj, RenameKeepsPayloadAndSmallNumbers)
{
    LibObj item;
    const auto payload = patternBytes(329);
    item.set_Item(payload, "A rather long first name", 4, 5, 6);
    item.Rename("Short");
    EXPECT_EQ(item.NAME(), "Short");
    EXPECT_EQ(item.get_DATA(), payload);
    const auto* bytes = static_cast<const juce::uint8*>(item.get_Item().getData());
    EXPECT_EQ(bytes[256], 4);
    EXPECT_EQ(bytes[257], 5);
    EXPECT_EQ(bytes[258], 6);
    // The byte after the five letters of \"Short\" is cleared, or the rest of the longer name
    // would show behind it.
    EXPECT_EQ(bytes[5], 0);
}

TEST(LibObj, AnItemShorterThanItsHeadHasNoNameAndNoPayload)
{
    // One byte short of the head.
    LibObj item(patternBytes(299, 65));
    EXPECT_EQ(item.NAME(), "");
    EXPECT_EQ(item.get_DATA().getSize(), 0u);
    item.Rename("New");
    // Renaming leaves such an item's bytes as they were.
    EXPECT_EQ(item.get_Item(), patternBytes(299, 65));
}
} // namespace
