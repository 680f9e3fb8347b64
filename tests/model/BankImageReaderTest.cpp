/*
 * Checks how a bank image is cut into items by its tags, and how a damaged one is put together
 * again. Images come from bankImage, Read turns them into a whole flag and a map of framed items,
 * and framedOf changes that map into contents that compare directly with what was put in. Rebuild
 * takes two images, each with its own Read result, and its output goes through Read again instead
 * of being compared byte for byte. An item is a start and a length, so it means something only
 * with the image it was read from.
 */
#include "model/BankImageReader.h"

#include "tests/model/BankImageBuilder.h"

#include <gtest/gtest.h>

namespace
{
std::string contentOf(const std::string& image, const BankImageReader::Item& item)
{
    return image.substr(item.start, item.length);
}

std::map<int, std::string> framedOf(int type, const std::string& image)
{
    std::map<int, std::string> framed;
    for (const auto& [n, item] : BankImageReader::Read(type, asBlock(image)).framed)
        framed[n] = contentOf(image, item);
    return framed;
}
} // namespace

TEST(BankImageReader, AWholeImageReadsWholeWithEveryItem)
{
    // Types 138, 155 and 156 wrap the content in a sub-tag and sub-foot, 133 and 103 do not, so
    // both layouts are read.
    for (int type : {138, 155, 156, 133, 103})
    {
        SCOPED_TRACE(type);
        const std::map<int, std::string> contents = {{1, itemContent("One", 30, 1)},
                                                     {3, itemContent("Three", 5, 2)}};
        const auto image = bankImage(type, {1, 2, 3}, contents);
        EXPECT_TRUE(BankImageReader::Read(type, asBlock(image)).whole);
        auto expected = contents;
        // Slot 2 has its tags but no content: it must be listed with an empty string, not left
        // out.
        expected[2] = "";
        EXPECT_EQ(framedOf(type, image), expected);
    }
}

// What breaks the chain of tags: each case is not whole, and gives exactly
// the items still framed by their own tags.
TEST(BankImageReader, ADamagedImageGivesTheItemsStillFramed)
{
    const int type = 138;
    const auto one = itemContent("One", 30, 1), two = itemContent("Two", 40, 2),
               three = itemContent("Three", 50, 3);
    const auto image = bankImage(type, {1, 2, 3}, {{1, one}, {2, two}, {3, three}});
    const auto at = [&](const std::string& text) { return image.find(text); };
    // Changes one byte in a copy, so the intact image stays available to the other cases.
    const auto with = [&](size_t pos, char c)
    {
        auto damaged = image;
        damaged[pos] = c;
        return damaged;
    };
    // The cut 10 bytes after "Two" begins falls inside the 20-byte name, so item 2 has no foot. A
    // head tag takes bytes 0 to 13, so 15 is the second byte of the sub-tag behind it. Searching
    // for "Prog*Dat*>0002" cannot hit a foot tag, which has no ">" before its digits.
    const struct
    {
        const char* what;
        std::string image;
        std::map<int, std::string> items;
    } cases[] = {
        {"cut inside the second item", image.substr(0, at("Two") + 10), {{1, one}}},
        {"the bank foot cut short", image.substr(0, image.size() - 1), {{1, one}, {2, two}, {3, three}}},
        {"a flipped head tag", with(at("Prog*Dat*>0002") + 2, 'x'), {{1, one}, {3, three}}},
        {"a flipped foot tag", with(at("<Prog*Dat*0001") + 3, 'x'), {{2, two}, {3, three}}},
        {"a flipped sub-tag", with(at("Prog*Dat*>0003") + 15, 'x'), {{1, one}, {2, two}}},
        {"a flipped bank head", with(0, 'x'), {{1, one}, {2, two}, {3, three}}},
        {"bytes before the bank", "junk" + image, {{1, one}, {2, two}, {3, three}}},
        {"garbage", std::string(5000, '\x55'), {}},
        {"another bank's image", bankImage(133, {1, 2}, {{1, one}}), {}},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(BankImageReader::Read(type, asBlock(c.image)).whole) << c.what;
        EXPECT_EQ(framedOf(type, c.image), c.items) << c.what;
    }
}

TEST(BankImageReader, ARebuiltImageIsWholeWithTheFilesItemsOverTheFactorys)
{
    const int type = 155;
    const auto factory =
        bankImage(type, {1, 2, 3, 4},
                  {{1, itemContent("F1", 9, 1)}, {2, itemContent("F2", 9, 2)}, {3, itemContent("F3", 9, 3)}});
    const auto file =
        bankImage(type, {1, 2, 3, 4, 5, 6}, {{2, itemContent("Mine", 12, 4)}, {6, itemContent("Six", 7, 5)}});
    // Without its bank head: every item framed, the image not whole.
    const auto damaged = file.substr(10);
    const auto fileItems = BankImageReader::Read(type, asBlock(damaged));
    // The final 4 matches the factory's slot count but does not cap the result: slots 5 and 6
    // still come through from the file.
    const auto rebuilt = BankImageReader::Rebuild(type, asBlock(damaged), fileItems, asBlock(factory),
                                                  BankImageReader::Read(type, asBlock(factory)), 4);

    const auto image = stringOf(rebuilt);
    EXPECT_TRUE(BankImageReader::Read(type, rebuilt).whole);
    const std::map<int, std::string> expected = {{1, ""}, {2, itemContent("Mine", 12, 4)}, {3, ""}, {4, ""},
                                                 {5, ""}, {6, itemContent("Six", 7, 5)}};
    // Slots 1 and 3 are framed in the file as empty: the file's word holds;
    // the file's slots beyond the factory's are kept.
    EXPECT_EQ(framedOf(type, image), expected);
}

TEST(BankImageReader, TheFactoryFillsWhatTheFileNoLongerFrames)
{
    const int type = 138;
    const auto factory =
        bankImage(type, {1, 2, 3}, {{1, itemContent("F1", 9, 1)}, {3, itemContent("F3", 9, 3)}});
    const auto file = bankImage(type, {1, 2, 3}, {{1, itemContent("Mine", 12, 4)}});
    // A foot tag is 14 bytes long, so the cut falls right behind it: item 1 stays framed, while
    // slots 2 and 3 lose their tags.
    const auto cut = file.substr(0, file.find("<Prog*Dat*0001") + 14);
    const auto rebuilt =
        BankImageReader::Rebuild(type, asBlock(cut), BankImageReader::Read(type, asBlock(cut)),
                                 asBlock(factory), BankImageReader::Read(type, asBlock(factory)), 3);
    // Item 1 keeps the file's content over F1; slot 2 is empty in the factory too, and slot 3
    // brings F3.
    EXPECT_EQ(
        framedOf(type, stringOf(rebuilt)),
        (std::map<int, std::string>{{1, itemContent("Mine", 12, 4)}, {2, ""}, {3, itemContent("F3", 9, 3)}}));
}
