#include "SimulatorStateFixture.h"
#include "StateTestSupport.h"

using namespace simstate;
using namespace ProgramFixtures;
using statetest::chainWith;
using statetest::volp;

namespace
{
using APT = AutoParamTable;

class SelectionSendsThreads : public SimStateTest
{
protected:
    int value(int row) { return state->autoParam.Value(row); }
    juce::String editName(int ch) { return state->qn8.editBuffers[ch]->GETNAME(); }
    juce::String bankName(int n) { return state->qn8.programBank->GETNAME(n, 0); }
    juce::Array<juce::uint64> params()
    {
        juce::Array<juce::uint32> s;
        juce::Array<juce::uint64> p;
        state->TakeQueues(s, p);
        return p;
    }
};
} // namespace

// The road of one selection: the program goes into the edit buffer and the
// table, out to the instrument, and one entry to the screens.
TEST_F(SelectionSendsThreads, ProgramSelectionLoadsSendsAndQueues)
{
    constexpr int ch = 1;
    ASSERT_TRUE(state->qn8.programBank->exists(300));
    ASSERT_TRUE(state->qn8.programBank->exists(12));
    params();
    state->APPLY_CHANGE(APT::ChannelRow(ch, 11), 300, true);

    EXPECT_EQ(editName(ch), bankName(300));
    EXPECT_EQ(value(APT::ChannelRow(ch, 11)), 300);
    EXPECT_EQ(state->loadedProgram[ch], 300);
    EXPECT_EQ(params(), juce::Array<juce::uint64>({DeviceCodes::ParamEntry(APT::ChannelRow(ch, 11), 300)}));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x01, 0x02, 0x2C, 0xF7}}));

    // Without the send flag nothing goes out, and the same program is not
    // loaded again, but the row and the screens still hear of it.
    state->qn8.editBuffers[ch]->SetProgram({});
    state->PARAM_A_CHANGE(APT::ChannelRow(ch, 11), 300, false, false, false, true);
    EXPECT_FALSE(state->qn8.editBuffers[ch]->exists());
    EXPECT_EQ(params().size(), 1);
    state->PARAM_A_CHANGE(APT::ChannelRow(ch, 11), 12, false, false, false, false);
    EXPECT_EQ(editName(ch), bankName(12));
    EXPECT_TRUE(params().isEmpty());
    EXPECT_EQ(received(), std::vector<Bytes>{});

    state->PARAM_A_CHANGE(-1, 5, true, false, false, true);
    state->PARAM_A_CHANGE(APT::numRows, 5, true, false, false, true);
    EXPECT_TRUE(params().isEmpty());
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

// A chain row prepares the virtual parameters with the new chain and the
// other chains already in the table, then stores the value.
TEST_F(SelectionSendsThreads, ChainRowPreparesWithTheNewChainThenStores)
{
    statetest::fillBank(state->qn8.fxChainBank->store, 156, 4,
                        {{3, statetest::chainItem(chainWith({{40, 0, "New Insert"}, {41, 0, "x"}}))},
                         {4, statetest::chainItem(chainWith({{50, 0, "Aux One"}, {51, 0, "y"}}))}});
    Program p;
    p.info = {{12, 0, "Own"}, {13, 0, "b"}};
    p.vpt = {{4, 40, 1, 80}, {2, 50, 2, 81}, {1, 12, 3, 82}, {1, 13, 4, 83}};
    constexpr int ch = 0;
    state->qn8.editBuffers[ch]->SetProgram(ProgramFixtures::program(p));
    state->autoParam.SetValue(APT::ChannelRow(ch, 3), 4);

    state->APPLY_CHANGE(APT::ChannelRow(ch, 0), 3, false);
    EXPECT_EQ(value(APT::ChannelRow(ch, 0)), 3);
    EXPECT_EQ(state->autoParam.Name(APT::CcRow(ch, 80)), "New Insert");
    EXPECT_EQ(state->autoParam.Name(APT::CcRow(ch, 81)), "Aux One");
    EXPECT_EQ(state->autoParam.Name(APT::CcRow(ch, 82)), "Own");
    EXPECT_EQ(state->Get_CUR_INSERT(ch), 3);
}

// A received VolP block loads the instrument's program of every channel that
// plays another one, queues the change and sends nothing; an entry of 0
// names no program and leaves its channel alone.
TEST_F(SelectionSendsThreads, MasterVolPLoadsTheInstrumentsProgramsWithoutSending)
{
    ASSERT_TRUE(state->qn8.programBank->exists(12));
    ASSERT_TRUE(state->qn8.programBank->exists(77));
    params();
    state->APPLY_CHANGE(APT::ChannelRow(5, 11), 11, false);
    params();
    state->qn8.master->import_VOLP(volp({{5, 12}, {6, 1}, {9, 77}}), false);

    state->Update_Master_VolP();

    EXPECT_EQ(editName(5), bankName(12));
    EXPECT_EQ(value(APT::ChannelRow(5, 11)), 12);
    EXPECT_EQ(value(APT::ChannelRow(9, 11)), 77);
    EXPECT_EQ(editName(9), bankName(77));
    for (int c : {0, 6, 15}) EXPECT_EQ(value(APT::ChannelRow(c, 11)), 1) << c;
    EXPECT_EQ(params(), juce::Array<juce::uint64>({DeviceCodes::ParamEntry(APT::ChannelRow(5, 11), 12),
                                                   DeviceCodes::ParamEntry(APT::ChannelRow(9, 11), 77)}));
    EXPECT_EQ(received(), std::vector<Bytes>{});
}
