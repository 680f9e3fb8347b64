#include "StateTestSupport.h"

using namespace ProgramFixtures;
using namespace statetest;

namespace
{
// Common byte i of the program image lies at image byte 25 + i.
std::string programWithCommon(const std::map<int, int>& common, const Program& p = {})
{
    auto bytes = programBytes(p);
    for (auto [i, v] : common) bytes[static_cast<size_t>(25 + i)] = static_cast<juce::uint8>(v);
    return asString(bytes);
}

class ChannelSelect : public StateTest
{
protected:
    int row(int ch, int k) const { return AutoParamTable::ChannelRow(ch, k); }
    int value(int r) const { return state->autoParam.Value(r); }
    juce::String editName(int ch) const { return state->qn8.editBuffers[ch]->GETNAME().trimEnd(); }
};
} // namespace

// A program load fills the channel rows from its Common block: chains as
// big-endian words, sends and pre/post flags from one byte, pan and level
// signed.
TEST_F(ChannelSelect, ProgramLoadFillsTheChannelRowsFromItsCommonBlock)
{
    Program named;
    named.name = "Loaded Five";
    fillBank(state->qn8.programBank->store, 138, 8,
             {{5, programWithCommon({{84, 0x01},
                                     {85, 0x02},
                                     {83, 0x03},
                                     {96, 0x00},
                                     {97, 0x07},
                                     {86, 0x14},
                                     {108, 0x20},
                                     {109, 0x00},
                                     {87, 0xC5},
                                     {58, 0xF6},
                                     {55, 0xE8}},
                                    named)}});
    constexpr int ch = 4;
    state->autoParam.SetValue(row(ch, 2), 1); // FX Alloc is not the program's
    state->autoParam.SetValue(row(ch, 12), 1);

    state->SetVSTPROG(5, ch);

    EXPECT_EQ(editName(ch), "Loaded Five");
    EXPECT_EQ(state->loadedProgram[ch], 5);
    struct Expect
    {
        int k, v;
    };
    for (auto e : {Expect{0, 258}, Expect{1, 1}, Expect{2, 1}, Expect{3, 7}, Expect{4, 20}, Expect{5, 0},
                   Expect{6, 0x2000}, Expect{7, 69}, Expect{8, 1}, Expect{9, -10}, Expect{10, -24},
                   Expect{11, 5}, Expect{12, 1}})
        EXPECT_EQ(value(row(ch, e.k)), e.v) << "k " << e.k;
    EXPECT_EQ(state->Get_CUR_PROGRAM(ch), 5);
    EXPECT_EQ(state->Get_CUR_INSERT(ch), 258);
    EXPECT_EQ(state->Get_CUR_AUX_1(ch), 7);
    EXPECT_EQ(state->Get_CUR_AUX_2(ch), 0x2000);
    EXPECT_EQ(state->GUI_Mixer(ch)[9], -10);
    EXPECT_EQ(state->GUI_Mixer(ch).size(), 16);
    // The loads are local: nothing is queued for the screens.
    EXPECT_TRUE(state->paramQueue.isEmpty());
}

// The program's assigned controllers reach the channel's controller rows,
// with the texts of the chains the Common block names.
TEST_F(ChannelSelect, ProgramLoadPreparesTheVirtualParametersOfItsChains)
{
    fillBank(state->qn8.fxChainBank->store, 156, 3,
             {{2, chainItem(chainWith({{40, 0, "Ins Mix"}, {41, 0, "a"}}))}});
    Program p;
    p.info = {{12, 0, "Cutoff"}, {13, 0, "Resonance"}};
    p.vpt = {{1, 12, 64, 74}, {4, 40, 9, 75}, {1, 13, 3, 1}, {2, 13, 5, 76}};
    fillBank(state->qn8.programBank->store, 138, 3, {{3, programWithCommon({{84, 0}, {85, 2}}, p)}});

    state->SetVSTPROG(3, 6);
    EXPECT_EQ(state->GetCapDescription(AutoParamTable::CcRow(6, 74)), "Cutoff");
    EXPECT_EQ(state->autoParam.Value(AutoParamTable::CcRow(6, 74)), 64);
    EXPECT_EQ(state->GetCapDescription(AutoParamTable::CcRow(6, 75)), "Ins Mix");
    EXPECT_EQ(state->GetCapDescription(AutoParamTable::CcRow(6, 76)), "Resonance");
    EXPECT_EQ(state->GetCapDes(AutoParamTable::CcRow(6, 1)), "MIDI 1 Ch.7");
    EXPECT_EQ(state->vpHolder.countPRG[6], 1);
    EXPECT_EQ(state->vpHolder.countINS[6], 1);
    EXPECT_EQ(state->vpHolder.countAX1[6], 1);

    // A new Insert chain is prepared before the caller stores it.
    state->SetVSTFXC(1, AutoParamTable::kindInsertChain, 6);
    EXPECT_EQ(value(row(6, 0)), 2);
    EXPECT_EQ(state->autoParam.Name(AutoParamTable::CcRow(6, 75)), "");
    state->SetVSTFXC(2, 99, 6); // not a chain kind: nothing happens
    EXPECT_EQ(state->GetCapDescription(AutoParamTable::CcRow(6, 75)), "MIDI 75");
    state->SetVSTFXC(2, AutoParamTable::kindInsertChain, 6);
    EXPECT_EQ(state->GetCapDescription(AutoParamTable::CcRow(6, 75)), "Ins Mix");
}

// The program loaded last is not loaded again, even when its bank item
// changed; a program the bank lacks leaves the edit buffer and still sets the
// rows; a number below 1 is remembered but loads and sets nothing.
TEST_F(ChannelSelect, ReloadsMissingProgramsAndNumbersBelowOne)
{
    Program a, b;
    a.name = "First";
    b.name = "Changed";
    fillBank(state->qn8.programBank->store, 138, 8, {{5, programWithCommon({{58, 0x05}}, a)}});
    state->SetVSTPROG(5, 0);
    ASSERT_EQ(editName(0), "First");
    ASSERT_TRUE(state->qn8.programBank->store.ReplaceItem(5, asBlock(programWithCommon({}, b))));
    state->SetVSTPROG(5, 0);
    EXPECT_EQ(editName(0), "First");

    state->SetVSTPROG(7, 0); // an empty slot
    EXPECT_EQ(editName(0), "First");
    EXPECT_EQ(value(row(0, 11)), 7);
    EXPECT_EQ(value(row(0, 9)), 5);

    state->autoParam.SetValue(row(0, 9), 33);
    state->SetVSTPROG(0, 0);
    EXPECT_EQ(state->loadedProgram[0], 0);
    EXPECT_EQ(value(row(0, 11)), 7);
    EXPECT_EQ(value(row(0, 9)), 33);
    // Now program 5 counts as new again and is read from the bank.
    state->SetVSTPROG(5, 0);
    EXPECT_EQ(editName(0), "Changed");

    for (int ch : {-1, 16}) state->SetVSTPROG(5, ch);
    EXPECT_EQ(state->loadedProgram.size(), 16);
}

TEST_F(ChannelSelect, CurrentChoicesAreAtLeastOne)
{
    state->autoParam.SetValue(row(3, 11), 0);
    state->autoParam.SetValue(row(3, 0), -4);
    state->autoParam.SetValue(AutoParamTable::systemRowsStart, 0);
    EXPECT_EQ(state->Get_CUR_PROGRAM(3), 1);
    EXPECT_EQ(state->Get_CUR_INSERT(3), 1);
    EXPECT_EQ(state->Get_CUR_SETUP(), 1);
    state->autoParam.SetValue(AutoParamTable::systemRowsStart, 42);
    EXPECT_EQ(state->Get_CUR_SETUP(), 42);
    // A channel outside 0-15 names no row of its own.
    state->autoParam.SetValue(AutoParamTable::CcRow(0, 75), 9);
    EXPECT_EQ(state->Get_CUR_PROGRAM(20), 1);
    EXPECT_EQ(state->Get_CUR_AUX_2(-1), 1);
    EXPECT_TRUE(state->GUI_Mixer(16).isEmpty());
    EXPECT_TRUE(state->GUI_EqComp().isEmpty());
}

TEST_F(ChannelSelect, SetupLoadCopiesTheStoredSetupIntoTheEditBuffer)
{
    juce::MemoryBlock unused;
    const auto before = state->qn8.multiEdit->image.GetData();
    state->EDIT_Setup_Load(0, unused);
    EXPECT_EQ(state->qn8.multiEdit->image.GetData(), before);
    state->EDIT_Setup_Load(2, unused);
    EXPECT_EQ(state->qn8.multiEdit->image.GetData(), state->qn8.setupBank->store.GetItem(2));
    EXPECT_NE(state->qn8.multiEdit->image.GetData(), before);
}

// The arrangement lists: 24 name codes then the whole value column; the list
// writer puts element j into row 24 + j and drops what reaches past the table.
TEST_F(ChannelSelect, PatchListsCarryTheNameAndTheValueColumn)
{
    state->patchName = "Night Drive";
    state->autoParam.SetValue(2311, 77);
    const auto list = state->PATCH_NAMEDATA_GET();
    ASSERT_EQ(list.size(), 24 + AutoParamTable::numRows);
    EXPECT_EQ(list[0], 'N');
    EXPECT_EQ(list[10], 'e');
    EXPECT_EQ(list[11], ' ');
    EXPECT_EQ(list[23], ' ');
    EXPECT_EQ(list[24 + 11], 1);
    EXPECT_EQ(list.getLast(), 77);
    EXPECT_EQ(state->PATCH_COPY_FROM(), list);

    juce::Array<int> values;
    for (int j = 0; j < 3000; ++j) values.add(j);
    state->PATCH_DATA_SET(values);
    EXPECT_EQ(value(23), list[24 + 23]);
    EXPECT_EQ(value(24), 0);
    EXPECT_EQ(value(2311), 2311 - 24);
    EXPECT_EQ(state->autoParam.size(), AutoParamTable::numRows);

    EXPECT_EQ(state->PATCH_GETNAME(), "Night Drive             ");
    EXPECT_EQ(state->patchName.length(), 24);
    state->patchName = "A name longer than twenty-four characters";
    EXPECT_EQ(state->PATCH_NAMEDATA_GET()[23], 't');
    EXPECT_EQ(state->PATCH_GETNAME(), "A name longer than twenty-four characters");
}
