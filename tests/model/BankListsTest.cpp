/*
 * Checks what DataMBHolderClass tells a list about its items: names, category texts, arpeggiator
 * types and the item numbers for each listing mode. The static text tables are tried first,
 * directly by number. The other tests build an image with known bytes at known positions, load it,
 * and ask for the texts or numbers derived from those bytes. The image has one slot more than the
 * last item number given to loaded, because an item's size is known only from the tag that follows
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/BankImageBuilder.h"
#include "model/DataMBHolderClass.h"
#include "model/LoadedBank.h"

namespace
{
// An item whose bytes at the given positions are set, the others zero.
std::string itemWith(const std::string& name, int objectLength, std::map<int, int> bytesAt)
{
    // Positions count from the start of the item, name included, so object byte 0 is position 20.
    // The resize must come first, as the writes are unchecked: each position has to be below 20 +
    // objectLength.
    std::string s = itemContent(name, 0);
    s.resize(static_cast<size_t>(20 + objectLength), '\0');
    for (auto [pos, v] : bytesAt) s[static_cast<size_t>(pos)] = static_cast<char>(v);
    return s;
}

std::vector<int> numbers(const juce::Array<int>& a)
{
    return {a.begin(), a.end()};
}
} // namespace

TEST(BankLists, CategoryTextsCoverTheirTablesAndFallBackOutsideThem)
{
    // Numbers 0 to 20 have a text; outside that range the number itself is shown, so 21 gives "21"
    // and -1 gives "-1".
    const std::pair<int, const char*> main[] = {{0, "-----------"}, {1, "PIANO"},       {2, "E. PIANO"},
                                                {8, "SYN. BASS"},   {16, "PERCUSSION"}, {20, "MISC"},
                                                {21, "21"},         {-1, "-1"}};
    for (auto [v, text] : main) EXPECT_EQ(DataMBHolderClass::CategoryPrg_M(v), text) << v;

    // Sub-numbers count from 1 within their main category: 0, a number past the end of the group,
    // or a main category without a group gives an empty text.
    const std::tuple<int, int, const char*> sub[] = {
        {4, 4, "Pipe"},      {4, 2, "Farsifa"},   {1, 1, "German"}, {2, 3, "Wurly"}, {3, 2, "Harpsichord"},
        {13, 2, "Electric"}, {14, 1, "Acoustic"}, {1, 4, ""},       {5, 1, ""},      {13, 3, ""},
        {1, 0, ""},          {0, 1, ""},          {4, 5, ""},       {-1, -1, ""}};
    for (auto [m, s, text] : sub) EXPECT_EQ(DataMBHolderClass::CategoryPrg_S(m, s), text) << m << "/" << s;

    // A gap inside the range, such as 18 or 20, is empty, while 21 and -3 lie outside it and
    // appear as numbers.
    const std::pair<int, const char*> fxc[] = {{0, "------"}, {1, "Reverb"}, {10, "Distortion"}, {17, "EQ"},
                                               {18, ""},      {20, ""},      {21, "21"},         {-3, "-3"}};
    for (auto [v, text] : fxc) EXPECT_EQ(DataMBHolderClass::CategoryFXC(v), text) << v;

    // Unlike the categories, an unknown bank gives an empty text, not its number.
    const std::pair<int, const char*> banks[] = {{0, "ROM 1"},  {1, "ROM 2"}, {2, "USER 1"},
                                                 {3, "USER 2"}, {4, ""},      {-1, ""}};
    for (auto [v, text] : banks) EXPECT_EQ(DataMBHolderClass::ProgramBankNames(v), text) << v;
}

TEST(BankLists, NamesSkipBytesOutsideAsciiWithoutEndingThere)
{
    std::string odd = itemContent("", 10);
    // The length 20 is spelled out because the name holds zero bytes, at which a plain literal
    // would end.
    const std::string oddName("Pad\0Low\x80\xFFStr  \x7F\0    ", 20);
    std::copy(oddName.begin(), oddName.end(), odd.begin());
    const std::string image = bankImage(
        133, slotRange(1, 5), {{1, odd}, {2, itemContent("Short", 4)}, {3, itemContent("Fits", 5)}});
    DataMBHolderClass h = loaded(133, image, 4);
    // The zero bytes, 0x80 and 0xFF drop out, and reading goes on behind them; 0x7F and the blanks
    // stay.
    EXPECT_EQ(h.GetObjName(1), juce::String("PadLowStr  \x7F    "));
    EXPECT_EQ(h.GetObjName(2), ""); // 24 stored bytes
    // One byte more makes the difference: "Fits" has 20 + 5 = 25 bytes and its name is read.
    EXPECT_EQ(h.GetObjName(3).trimEnd(), "Fits");
    EXPECT_EQ(h.GetObjName(4), "");
}

TEST(BankLists, ProgramCategoriesAreReadFromTheirBytes)
{
    // For programs, byte 30 is the main category and byte 31 the sub-category. Item 1 has 4 and 4,
    // which gives "ORGAN" and "Pipe". The 0xFF of item 2 is read as signed, hence -1, and no
    // sub-category text exists under it.
    const std::string image = bankImage(138, slotRange(1, 4),
                                        {{1, itemWith("Pipes", 40, {{30, 4}, {31, 4}})},
                                         {2, itemWith("Odd", 40, {{30, 0xFF}, {31, 1}})},
                                         {3, itemWith("Tiny", 3, {})}});
    DataMBHolderClass h = loaded(138, image, 3);
    EXPECT_EQ(h.GetObjCat_M(1), 4);
    EXPECT_EQ(h.GetCategory_M(1), "ORGAN");
    EXPECT_EQ(h.GetCategory_S(1), "Pipe");
    EXPECT_EQ(h.GetObjCat_M(2), -1);
    EXPECT_EQ(h.GetCategory_M(2), "-1");
    EXPECT_EQ(h.GetCategory_S(2), "");
    EXPECT_EQ(h.GetCategory_M(3), ""); // 23 stored bytes

    h.SetObjCat_M(2, 13);
    h.SetObjCat_S(2, 2);
    EXPECT_EQ(h.GetCategory_M(2), "GUITAR");
    EXPECT_EQ(h.GetCategory_S(2), "Electric");

    // Setups have a category byte, but no category text.
    DataMBHolderClass setups =
        loaded(155, bankImage(155, slotRange(1, 2), {{1, itemWith("S", 40, {{26, 3}})}}), 1);
    // Byte 26 is the only one holding 3, so both getters take their value from it.
    EXPECT_EQ(setups.GetObjCat_M(1), 3);
    EXPECT_EQ(setups.GetObjCat_S(1), 3);
    EXPECT_EQ(setups.GetCategory_M(1), "");
}

TEST(BankLists, ArpeggiatorPresetTypes)
{
    // Byte 61 picks the type. For type 1, byte 71 is shown as a signed number: 200 - 256 = -56.
    // Item 4 has 23 bytes and gets no text at all, unlike item 5 with its 50.
    const std::string image = bankImage(168, slotRange(1, 6),
                                        {{1, itemWith("Classic", 60, {{61, 0}})},
                                         {2, itemWith("Seq", 60, {{61, 1}, {71, 200}})},
                                         {3, itemWith("Other", 60, {{61, 2}})},
                                         {4, itemWith("Small", 3, {})},
                                         {5, itemWith("Short", 30, {})}});
    DataMBHolderClass h = loaded(168, image, 5);
    EXPECT_EQ(h.GetArpType(1), "CLASSIC");
    EXPECT_EQ(h.GetArpType(2), "STEP. SEQ: -56");
    EXPECT_EQ(h.GetArpType(3), "");
    EXPECT_EQ(h.GetArpType(4), "");
    // Byte 61 lies past this item's end and reads as 0.
    EXPECT_EQ(h.GetArpType(5), "CLASSIC");
    EXPECT_EQ(h.GetArpType(6), "");
}

TEST(BankLists, PopulateBanksListsByMode)
{
    // 1030 key-map slots: a few present on both sides of 1024, categories at 50.
    std::map<int, std::string> contents;
    for (int n : {1, 7, 1024, 1025, 1029}) contents[n] = itemWith("K", 40, {{50, n == 7 ? 3 : 0}});
    contents[1026] = itemWith("C", 40, {{50, 3}});
    DataMBHolderClass h = loaded(133, bankImage(133, slotRange(1, 1031), contents), 1030);

    // Mode 0 lists the numbers 1 to 1030 whether or not the slots hold anything.
    const std::vector<int> all = numbers(h.PopulateBanks(0, 0));
    ASSERT_EQ(all.size(), 1030u);
    EXPECT_EQ(all.front(), 1);
    EXPECT_EQ(all.back(), 1030);

    // Mode 1 lists one side of 1024, present items only: 0 for 1 to 1024, 1 for those above. With
    // 100 the upper side includes its empty slots, so 1027, 1028 and 1030 join in.
    EXPECT_EQ(numbers(h.PopulateBanks(1, 0)), (std::vector<int>{1, 7, 1024}));
    EXPECT_EQ(numbers(h.PopulateBanks(1, 1)), (std::vector<int>{1025, 1026, 1029}));
    EXPECT_EQ(numbers(h.PopulateBanks(1, 100)), (std::vector<int>{1025, 1026, 1027, 1028, 1029, 1030}));
    EXPECT_TRUE(h.PopulateBanks(1, 2).isEmpty());
    // Mode 2 filters by category, mode 4 lists the present items on both sides, and other modes
    // give nothing.
    EXPECT_EQ(numbers(h.PopulateBanks(2, 3)), (std::vector<int>{7, 1026}));
    EXPECT_EQ(numbers(h.PopulateBanks(4, 0)), (std::vector<int>{1, 7, 1024, 1025, 1026, 1029}));
    EXPECT_TRUE(h.PopulateBanks(3, 0).isEmpty());
    EXPECT_TRUE(h.PopulateBanks(-1, 0).isEmpty());

    // Category 0 also lists item 0, the empty slots and the absent item 1030.
    const std::vector<int> zero = numbers(h.PopulateBanks(2, 0));
    // Items 0 to 1030 are 1031 numbers; 7 and 1026 have category 3 and are left out.
    EXPECT_EQ(zero.size(), 1031u - 2u);
    EXPECT_EQ(zero.front(), 0);
    EXPECT_EQ(zero.back(), 1030);
}
