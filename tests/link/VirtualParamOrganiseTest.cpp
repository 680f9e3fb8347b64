#include "StateTestSupport.h"

using namespace ProgramFixtures;
using namespace statetest;

namespace
{
constexpr int ch = 2;

int ccRow(int cc)
{
    return AutoParamTable::CcRow(ch, cc);
}

std::vector<int> list(const VP_HolderClass& vp, int (VP_HolderClass::*get)(int, int) const, int count)
{
    std::vector<int> v;
    for (int k = 0; k < count; ++k) v.push_back((vp.*get)(ch, k));
    return v;
}

class VirtualParamOrganise : public StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        fillBank(state->qn8.fxChainBank->store, 156, 4,
                 {{1, chainItem(chainWith({{13, 0, "Chain Reso"}, {40, 0, "Chain Only"}, {41, 0, "x"}}))},
                  {3, chainItem(chainWith({{50, 0, "Aux Two Text"}, {51, 0, "y"}, {52, 0, "z"}}))}});
    }

    void load(const Program& p)
    {
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[ch]->SetProgram(program(p));
    }

    void mark(int cc, int value, const juce::String& caption)
    {
        state->autoParam.SetValue(ccRow(cc), value);
        state->autoParam.SetName(ccRow(cc), caption);
    }

    void expectRow(int cc, int value, const juce::String& caption)
    {
        EXPECT_EQ(state->autoParam.Value(ccRow(cc)), value) << "CC " << cc;
        EXPECT_EQ(state->autoParam.Name(ccRow(cc)), caption) << "CC " << cc;
    }
};
} // namespace

// Each assigned controller lands in its subsystem's list and writes its
// value and INFO text into the channel's row; the first claim of a CC wins,
// and bank select, the mod wheel, unlisted subsystems and "no CC" are passed by.
TEST_F(VirtualParamOrganise, AssignedControllersAreListedPerSubsystemAndWrittenIntoTheirRows)
{
    Program p;
    p.info = {{12, 0, "Cutoff"}, {22, 0, "Drive"}, {13, 0, "Program Reso"}};
    p.vpt = {
        {1, 12, 64, 20},  // Synth, text from the program INFO
        {2, 40, 255, 21}, // Aux 1, value 255 reads -1, text from the Insert chain
        {1, 22, 10, 25},  // Synth claims CC 25 first
        {2, 13, 11, 25},  // so this one is dropped
        {4, 13, 7, 26},   // Prg Insert; the program's own text comes first
        {3, 50, 5, 27},   // Aux 2, text from the Aux 2 chain
        {4, 29, 127, 1},  // the mod wheel is never listed
        {1, 29, 3, 32},   // nor bank select
        {0, 29, 9, 30},   // Global: no list
        {5, 29, 9, 31},   // Layer Insert 1: no list
        {3, 64, 0, 255},  // no CC
    };
    load(p);
    for (int cc : {1, 30, 31, 32}) mark(cc, 99, "Before");
    const int otherCount = state->vpHolder.countPRG[ch + 1];
    const juce::String otherCaption = state->autoParam.Name(AutoParamTable::CcRow(ch + 1, 20));

    state->Prepare_VP_mods(ch, 1, 0, 3);

    const auto& vp = state->vpHolder;
    EXPECT_EQ(vp.countPRG[ch], 2);
    EXPECT_EQ(list(vp, &VP_HolderClass::get_vpPRG, 2), std::vector<int>({20, 25}));
    EXPECT_EQ(vp.countAX1[ch], 1);
    EXPECT_EQ(vp.get_vpAX1(ch, 0), 21);
    EXPECT_EQ(vp.countINS[ch], 1);
    EXPECT_EQ(vp.get_vpINS(ch, 0), 26);
    EXPECT_EQ(vp.countAX2[ch], 1);
    EXPECT_EQ(vp.get_vpAX2(ch, 0), 27);

    expectRow(20, 64, "Cutoff");
    expectRow(21, -1, "Chain Only");
    expectRow(25, 10, "Drive");
    expectRow(26, 7, "Program Reso");
    expectRow(27, 5, "Aux Two Text");
    for (int cc : {1, 30, 31, 32}) expectRow(cc, 99, "Before");

    // Other channels are untouched.
    EXPECT_EQ(vp.countPRG[ch + 1], otherCount);
    EXPECT_EQ(state->autoParam.Name(AutoParamTable::CcRow(ch + 1, 20)), otherCaption);
    EXPECT_EQ(state->GetCapDescription(ccRow(20)), "Cutoff");
}

// A rebuild starts the lists afresh; rows no longer assigned keep what they
// showed, and a chain number that names no stored chain gives no texts.
TEST_F(VirtualParamOrganise, RebuildStartsTheListsAgainAndForgetsTheOldChain)
{
    Program p;
    p.info = {{12, 0, "Cutoff"}, {22, 0, "Drive"}, {23, 0, "Tone"}};
    p.vpt = {{1, 12, 64, 20}, {4, 40, 3, 21}, {1, 22, 10, 25}, {1, 23, 11, 26}};
    load(p);
    state->Prepare_VP_mods(ch, 1, 0, 0);
    EXPECT_EQ(state->vpHolder.countPRG[ch], 3);
    expectRow(21, 3, "Chain Only");

    Program q;
    q.info = {{12, 0, "Bright"}, {22, 0, "a"}, {23, 0, "b"}};
    q.vpt = {{1, 12, 50, 22}, {4, 40, 4, 21}, {3, 13, 1, 23}, {3, 13, 1, 24}};
    load(q);
    state->Prepare_VP_mods(ch, 2, 0, 0);

    EXPECT_EQ(state->vpHolder.countPRG[ch], 1);
    EXPECT_EQ(state->vpHolder.get_vpPRG(ch, 0), 22);
    EXPECT_EQ(state->vpHolder.countINS[ch], 1);
    EXPECT_EQ(state->vpHolder.countAX2[ch], 2);
    expectRow(22, 50, "Bright");
    expectRow(21, 4, "");        // Insert chain 2 is an empty slot
    expectRow(20, 64, "Cutoff"); // kept from the last program
}

// A program without INFO or VPT lists nothing; a channel outside 0-15 is
// ignored.
TEST_F(VirtualParamOrganise, NothingAssignedAndChannelsOutsideTheRange)
{
    Program p;
    p.vpt = {{1, 12, 64, 20}, {1, 13, 64, 21}, {1, 22, 64, 22}, {1, 23, 64, 23}};
    load(p); // no INFO: the VPT is not read either
    mark(20, 5, "Kept");
    state->Prepare_VP_mods(ch, 1, 1, 1);
    EXPECT_EQ(state->vpHolder.countPRG[ch], 0);
    EXPECT_EQ(state->vpHolder.countINS[ch], 0);
    expectRow(20, 5, "Kept");

    state->Prepare_VP_mods(-1, 1, 1, 1);
    state->Prepare_VP_mods(16, 1, 1, 1);
    state->Organize_VP(16);
    EXPECT_EQ(state->autoParam.size(), AutoParamTable::numRows);
}
