/*
 * Checks how an FX chain bank reads chains out of a stored bank image. Fixture chains are turned
 * into bytes, set into bank.store as items of type 156 and read back through calls that find a
 * chain's base, step over its boxes by their lengths and decode the INFO block behind them.
 * Missing or damaged chains must give empty results or the documented defaults, not a neighbour's
 * data. The category lists are a snapshot that later store changes do not reach, and two threads
 * may read different chains at once.
 */
#include <gtest/gtest.h>

#include "model/BankImageBuilder.h"
#include "model/ObjFXChainClass.h"
#include "tests/model/ProgramFixtures.h"

#include <atomic>
#include <thread>

using namespace ProgramFixtures;

namespace
{
// Algorithm numbers by category code in the built-in category table.
constexpr int eqAlg = 271, chorusReverbAlg = 41, delayAlg = 51, plainAlg = 0, stimAlg = 286;

// Fills the bank's store with items 1 to last. A number that chains leaves out gets no contents,
// which is how a test makes an empty slot.
ObjFXChainClass& load(ObjFXChainClass& bank, const std::map<int, Chain>& chains, int last)
{
    std::map<int, std::string> contents;
    for (const auto& [n, c] : chains) contents[n] = asString(chainBytes(c));
    bank.store.Set_Data(156, asBlock(bankImage(156, slotRange(1, last + 1), contents)), 1, last, true);
    return bank;
}

Chain chainWithInfo(std::vector<Box> boxes, std::vector<InfoEntry> info)
{
    Chain c;
    c.boxes = std::move(boxes);
    c.info = std::move(info);
    return c;
}
} // namespace

TEST(FXChainBank, WalkFindsBaseBoxesAndInfo)
{
    // The second text counts its closing zero byte: its stored length is 5, yet it reads back as
    // "Time". Its value 0xFFFF reads back as the signed 16-bit -1.
    Chain c = chainWithInfo({{eqAlg, 3}, {delayAlg, 0}},
                            {{12, 5, "Mix"}, {13, 0xFFFF, std::string("Time\0", 5)}, {29, 0, "Go"}});
    c.mods = {{0, 1, 2, 3, 4}, {1, 0, 0, 127, 9}};
    ObjFXChainClass bank;
    load(bank, {{1, c}}, 2);

    EXPECT_EQ(bank.OFS_BASE(1), 30);
    bank.Set_Par_Obj(1);
    EXPECT_EQ(bank.boxCount, 2);
    // The boxes start 350 bytes after the base, at 30 + 350 = 380. A box takes 8 bytes plus 2 per
    // parameter: 8 + 2 * 3 = 14 puts the second box at 394, and its 8 bytes put the INFO block at
    // 402.
    EXPECT_EQ(bank.boxPos, juce::Array<int>({380, 394}));
    EXPECT_EQ(bank.boxId, juce::Array<int>({eqAlg, delayAlg}));
    EXPECT_EQ(bank.boxLen, juce::Array<int>({14, 8}));
    EXPECT_EQ(bank.infoPos, 402);

    EXPECT_EQ(bank.GET_INFO(1, 0), block(infoBlock(c.info)));
    // A 4-byte head, then 8 bytes plus the text for each entry: 8 + 3, 8 + 5 and 8 + 2.
    EXPECT_EQ(bank.Len_Info(1, 0), 4 + 11 + 13 + 10);
    EXPECT_EQ(bank.get_InfoParamU16(1, 0, 0), 0x0102);
    EXPECT_EQ(bank.get_ip_StrLen(1, 0, 1), 5);
    // Entry offsets count from the first entry, not from the block's head: 11 + 13 = 24.
    EXPECT_EQ(bank.get_ItemOffset_IP(1, 0, 2), 24);
    EXPECT_EQ(bank.get_ip_Cnt_No(1, 0, 2), 29);
    EXPECT_EQ(bank.VP_Version(1), 0x0102);
    EXPECT_EQ(bank.VP_Item_Count_FX(1), 3);
    EXPECT_EQ(bank.VP_fx_Cnt_No(1, 1), 13);
    EXPECT_EQ(bank.VP_fx_Cnt_Val(1, 0), 5);
    EXPECT_EQ(bank.VP_fx_Cnt_Val(1, 1), -1);
    EXPECT_EQ(bank.VP_fx_String(1, 1), "Time");
    EXPECT_EQ(bank.VP_fx_String(1, 3), "");
    EXPECT_EQ(bank.VP_fx_Cnt_No(1, 3), 0);

    juce::StringArray texts;
    juce::Array<int> ids;
    bank.Get_FP_Descr_and_ID(1, 0, texts, ids);
    EXPECT_EQ(texts, juce::StringArray({"Mix", "Time", "Go"}));
    EXPECT_EQ(ids, juce::Array<int>({12, 13, 29}));

    EXPECT_EQ(bank.get_FX_Mod_box(1, 0, 1), 1);
    EXPECT_EQ(bank.get_FX_Mod_Source(1, 0, 1), 127);
    EXPECT_EQ(bank.get_FX_Mod_Depth(1, 0, 0), 4);
    // A modulation slot that the fixture leaves unset reads 0xFFFF, which differs from the -1
    // given when there is no such chain.
    EXPECT_EQ(bank.get_FX_Mod_box(1, 0, 2), 0xFFFF);
    EXPECT_EQ(bank.get_FX_Mod_box(0, 0, 0), -1);
    EXPECT_EQ(bank.get_FX_Mod_Source(0, 0, 0), 0);
    EXPECT_EQ(bank.OFS_FxChain(0), 0);
    EXPECT_EQ(bank.OFS_FxChain(1), bank.store.GetOffset(1));
}

TEST(FXChainBank, NoBaseNoBoxesAndModSources)
{
    Chain noBoxes = chainWithInfo({}, {{12, 0, "Alone"}, {13, 0, "Second"}});
    noBoxes.boxCount = 0x80; // negative: no boxes
    // Two of the four slots must be passed over: the one whose box is 127, although it has source
    // 6, and the one whose source is 0. Box 126 still counts, so sources 5 and 126 remain.
    noBoxes.mods = {{0, 0, 0, 5, 0}, {127, 0, 0, 6, 0}, {3, 0, 0, 0, 0}, {126, 0, 0, 126, 0}};

    auto baseless = chainBytes(chainWithInfo({{eqAlg, 1}}, {}));
    // Overwriting bytes 20 to 59 leaves nothing there that is taken for a base, so this chain must
    // report base -1, no boxes and no INFO.
    for (size_t i = 20; i < 60; ++i) baseless[i] = 1;

    ObjFXChainClass bank;
    std::map<int, std::string> contents = {{1, asString(chainBytes(noBoxes))}, {2, asString(baseless)}};
    bank.store.Set_Data(156, asBlock(bankImage(156, slotRange(1, 3), contents)), 1, 2, true);

    EXPECT_EQ(bank.GET_INFO(1, 0), block(infoBlock(noBoxes.info)));
    bank.Set_Par_Obj(1);
    EXPECT_EQ(bank.boxCount, -128);
    // The box count byte 0x80 is read as signed, -128, so no box is stepped over and the INFO
    // block sits where the first box would be.
    EXPECT_EQ(bank.infoPos, 30 + 350);

    juce::MemoryBlock sources(2, true); // smaller than the 15 bytes it may need
    EXPECT_EQ(bank.Avail_FX_Mod_Sources(1, 0, sources), 2);
    ASSERT_GE(sources.getSize(), 15u);
    EXPECT_EQ(sources[0], 5);
    EXPECT_EQ(sources[1], 126);

    EXPECT_EQ(bank.OFS_BASE(2), -1);
    EXPECT_EQ(bank.GET_INFO(2, 0).getSize(), 0u);
    EXPECT_EQ(bank.get_FX_Mod_box(2, 0, 0), -1);
    bank.Set_Par_Obj(2);
    EXPECT_EQ(bank.boxCount, 0);
    EXPECT_EQ(bank.infoPos, 0);
    EXPECT_EQ(bank.OFS_BASE(3), -1);
}

TEST(FXChainBank, BoxesOrInfoPastTheChainEndGiveNoInfo)
{
    // A box length that runs past the chain would hand the next chain's bytes
    // to the INFO decoder.
    auto longBox = chainBytes(chainWithInfo({{eqAlg, 2}}, {{12, 0, "Mine"}, {13, 0, "Also mine"}}));
    longBox[380 + 6] = 0x40; // 16384 parameters
    auto cutInfo = chainBytes(chainWithInfo({{eqAlg, 2}}, {{12, 0, "Mine"}, {13, 0, "Also mine"}}));
    // The cut takes the last 3 bytes of the second text, so its stored length runs past the chain.
    // GET_INFO then gives nothing at all, while the VP calls still count the whole entry before
    // it.
    cutInfo.resize(cutInfo.size() - 3);
    const Chain neighbour = chainWithInfo({}, {{40, 0, "Neighbour text"}, {41, 0, "More neighbour"}});

    ObjFXChainClass bank;
    // The intact neighbour sits in the slot after the overlong box, so a walk that ignored the
    // chain's end would run on into other chains' bytes.
    std::map<int, std::string> contents = {
        {1, asString(longBox)}, {2, asString(chainBytes(neighbour))}, {3, asString(cutInfo)}};
    bank.store.Set_Data(156, asBlock(bankImage(156, slotRange(1, 4), contents)), 1, 3, true);

    EXPECT_EQ(bank.GET_INFO(1, 0).getSize(), 0u);
    EXPECT_EQ(bank.VP_Item_Count_FX(1), 0);
    EXPECT_EQ(bank.GET_INFO(3, 0).getSize(), 0u);
    EXPECT_EQ(bank.VP_Item_Count_FX(3), 1); // the whole first entry is still readable
    EXPECT_EQ(bank.VP_fx_String(3, 0), "Mine");
    EXPECT_EQ(bank.GET_INFO(2, 0), block(infoBlock(neighbour.info)));
}

TEST(FXChainBank, EntryOffsetsPast255AreKeptInFull)
{
    std::vector<InfoEntry> info;
    for (int i = 0; i < 3; ++i) info.push_back({20 + i, 0, std::string(100, static_cast<char>('a' + i))});
    info.push_back({23, 0, "Fourth"});
    ObjFXChainClass bank;
    load(bank, {{1, chainWithInfo({{eqAlg, 1}}, info)}}, 1);
    // Three entries of 8 + 100 bytes lie before the fourth: 3 * 108 = 324. Kept in one byte, the
    // offset would wrap to 68 and point into the first entry.
    EXPECT_EQ(bank.get_ItemOffset_IP(1, 0, 3), 324);
    EXPECT_EQ(bank.get_ip_Cnt_No(1, 0, 3), 23);
    EXPECT_EQ(bank.get_ip_StrLen(1, 0, 3), 6);
    EXPECT_EQ(bank.VP_fx_String(1, 3), "Fourth");
}

TEST(FXChainBank, CategoryListsByBoxAlgorithm)
{
    // Chain 3 is made of EQ boxes only, yet the EQ list below leaves it out: a chain with 16 boxes
    // is not filed.
    std::vector<Box> sixteen(16, {eqAlg, 0});
    ObjFXChainClass bank;
    load(bank,
         {{1, chainWithInfo({{eqAlg, 1}, {eqAlg, 2}}, {})},
          {2, chainWithInfo({{chorusReverbAlg, 0}}, {})},
          {3, chainWithInfo(sixteen, {})},
          {4, chainWithInfo({{plainAlg, 0}, {stimAlg, 0}, {delayAlg, 1}}, {})},
          {5, chainWithInfo({{1500, 0}, {2000, 0}}, {})}},
         6);
    // A chain is listed once per matching box, so chain 1 with two EQ boxes appears twice.
    EXPECT_EQ(bank.Get_FXBoxType("EQ"), juce::Array<int>({1, 1}));
    // One algorithm can serve two lists: the box of chain 2 files it under both Chorus and Reverb.
    EXPECT_EQ(bank.Get_FXBoxType("Chorus"), juce::Array<int>({2}));
    EXPECT_EQ(bank.Get_FXBoxType("Reverb"), juce::Array<int>({2}));
    EXPECT_EQ(bank.Get_FXBoxType("Delay"), juce::Array<int>({4}));
    for (const char* none : {"Echo", "Drums", "------", "eq", ""})
        EXPECT_TRUE(bank.Get_FXBoxType(none).isEmpty()) << none;

    // Category texts are padded to four characters. Algorithm 0 has a blank category of four
    // spaces, while a number outside the table gives an empty string.
    EXPECT_EQ(ObjFXChainClass::AlgCategory(eqAlg), "EQ  ");
    EXPECT_EQ(ObjFXChainClass::AlgCategory(0), "    ");
    EXPECT_EQ(ObjFXChainClass::AlgCategory(1501), "");
    EXPECT_EQ(ObjFXChainClass::AlgCategory(-1), "");

    // Built once: a chain stored later is not filed.
    const auto late = chainBytes(chainWithInfo({{delayAlg, 0}}, {}));
    // The item's name is passed on its own, so the first 20 bytes, which hold the name in the
    // chain's image, are left off the contents.
    ASSERT_TRUE(bank.store.SetItemWithName(6, block(std::vector<juce::uint8>(late.begin() + 20, late.end())),
                                           asBlock("Late chain          ")));
    // The walk reads the store as it is now and finds the new chain; only the category lists keep
    // their earlier state.
    EXPECT_EQ(bank.OFS_BASE(6), 30);
    EXPECT_EQ(bank.Get_FXBoxType("Delay"), juce::Array<int>({4}));
}

TEST(FXChainBankThreads, ReadersOnTwoThreadsSeeTheirOwnChains)
{
    ObjFXChainClass bank;
    std::map<int, Chain> chains;
    for (int n = 1; n <= 8; ++n)
    {
        // Chain n has n boxes of n parameters, so each chain's INFO block lies at a different
        // distance from its base. A walk position shared between the threads would therefore show
        // up as a wrong block.
        std::vector<Box> boxes(static_cast<size_t>(n), {eqAlg, n});
        chains[n] = chainWithInfo(boxes, {{n, 0, "Chain " + std::to_string(n)}, {100 + n, 0, "Second"}});
    }
    load(bank, chains, 8);
    std::vector<juce::MemoryBlock> expected;
    for (int n = 1; n <= 8; ++n) expected.push_back(block(infoBlock(chains[n].info)));

    // Both threads add to this count, so it is atomic; it is compared only after the join.
    std::atomic<int> mismatches{0};
    auto reader = [&](int first)
    {
        for (int round = 0; round < 300; ++round)
            for (int i = 0; i < 8; ++i)
            {
                // The start values 3 and 0 keep the threads on different chains when they run in
                // step: one begins at chain 4, the other at chain 1.
                const int n = 1 + (first + i) % 8;
                if (bank.GET_INFO(n, 0) != expected[static_cast<size_t>(n - 1)] ||
                    bank.VP_fx_Cnt_No(n, 0) != n)
                    ++mismatches;
            }
    };
    std::thread midiThread(reader, 3);
    reader(0);
    // The category lists are built here while the second thread may still be reading.
    bank.Get_FXBoxType("EQ");
    midiThread.join();
    EXPECT_EQ(mismatches.load(), 0);
}
