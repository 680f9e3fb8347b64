#include "StateTestSupport.h"
#include "Waits.h"

#include "link/SettingsIni.h"
#include "model/Factory_Banks_CQS.h"

#include <thread>

using namespace ProgramFixtures;
using namespace statetest;

namespace
{
using apptest::readAll;

juce::MemoryBlock factoryBank(int type)
{
    const auto bank = Factory_Banks_CQS::Bank(type);
    return {bank.data(), bank.size()};
}

class StartUp : public apptest::AppFolderTest
{
protected:
    std::unique_ptr<MidiCntrState> start() { return std::make_unique<MidiCntrState>(presets()); }
};
} // namespace

// Start-up fills the banks from the factory data, copies setup 1 into the
// setup edit buffer and program 1 into every channel, with its channel rows.
TEST_F(StartUp, FillsBanksSetupOneAndProgramOneOnEveryChannel)
{
    auto s = start();
    const auto& q = s->qn8;
    for (int type : {138, 155, 156, 133, 103, 163, 164, 168})
        EXPECT_EQ(q.StoreOfType(type)->bankBytes, factoryBank(type)) << type;
    for (int type : {112, 149, 158}) EXPECT_EQ(q.StoreOfType(type)->bankBytes.getSize(), 0u) << type;

    EXPECT_EQ(q.multiEdit->image.GetData(), q.setupBank->store.GetItem(1));
    const auto program1 = q.programBank->store.GetItem(1);
    ASSERT_GT(program1.getSize(), 100u);
    for (int ch = 0; ch < 16; ++ch)
    {
        SCOPED_TRACE(ch);
        const auto& edit = *q.editBuffers[ch];
        EXPECT_EQ(edit.image.GetData(), program1);
        EXPECT_EQ(s->loadedProgram[ch], 1);
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::ChannelRow(ch, 11)), 1);
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::ChannelRow(ch, 0)), edit.Common_Insert_FXC());
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::ChannelRow(ch, 3)), edit.Common_Aux_1_FXC());
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::ChannelRow(ch, 7)), edit.Common_Aux_2_Send());
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::ChannelRow(ch, 9)), edit.Common_OutPan());
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::ChannelRow(ch, 10)), edit.Common_OutGain());
    }
    EXPECT_EQ(s->midiChannel, 1);
    EXPECT_EQ(s->SettingsStrings.size(), 82);
    EXPECT_EQ(s->midiOut, nullptr);
    EXPECT_TRUE(s->paramQueue.isEmpty());
}

// A user bank file replaces the factory bank; program 1 of it goes to every
// channel, with its virtual parameters.
TEST_F(StartUp, UserBankFilesComeFirst)
{
    Program p;
    p.name = "User One";
    p.info = {{12, 0, "Bite"}, {13, 0, "Air"}};
    p.vpt = {{1, 12, 40, 70}, {1, 13, 41, 71}, {0, 12, 0, 72}, {1, 12, 0, 73}};
    const auto bank = asBlock(bankImage(138, {1, 2, 3}, {{1, programItem(p)}}));
    write(AppFiles::DataFileProgram(), bank);

    auto s = start();
    EXPECT_EQ(s->qn8.programBank->store.bankBytes, bank);
    for (int ch : {0, 15})
    {
        EXPECT_EQ(s->qn8.editBuffers[ch]->GETNAME().trimEnd(), "User One");
        EXPECT_EQ(s->GetCapDescription(AutoParamTable::CcRow(ch, 70)), "Bite");
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::CcRow(ch, 71)), 41);
        EXPECT_EQ(s->vpHolder.countPRG[ch], 3);
    }
    EXPECT_EQ(s->qn8.setupBank->store.bankBytes, factoryBank(155));
}

// Without a program 1 the edit buffers keep what they had, and the channel
// rows are filled from it all the same.
TEST_F(StartUp, WithoutProgramOneTheRowsComeFromTheUntouchedEditBuffers)
{
    Program p;
    p.name = "Second";
    write(AppFiles::DataFileProgram(), asBlock(bankImage(138, {1, 2, 3}, {{2, programItem(p)}})));
    auto s = start();
    for (int ch = 0; ch < 16; ++ch)
    {
        EXPECT_FALSE(s->qn8.editBuffers[ch]->exists());
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::ChannelRow(ch, 11)), 1);
        EXPECT_EQ(s->autoParam.Value(AutoParamTable::ChannelRow(ch, 9)), 0);
    }
}

// Shut-down writes the settings and the bank data files; the next start
// reads them back.
TEST_F(StartUp, ShutDownWritesSettingsAndBanksTheNextStartReads)
{
    juce::MemoryBlock programs;
    {
        auto s = start();
        s->SettingsStrings.set(4, "123");
        Program p;
        p.name = "Kept Over";
        ASSERT_TRUE(s->qn8.programBank->store.ReplaceItem(1, asBlock(programItem(p))));
        programs = s->qn8.programBank->store.bankBytes;
    }
    EXPECT_EQ(readAll(AppFiles::DataFileProgram()), programs);
    EXPECT_EQ(readAll(AppFiles::DataFileSetup()), factoryBank(155));
    EXPECT_EQ(readAll(AppFiles::DataFileFXChain()), factoryBank(156));
    EXPECT_EQ(readAll(AppFiles::DataFileKeyMap()), factoryBank(133));
    for (auto f : {AppFiles::DataFileSong(), AppFiles::DataFileAlg()}) EXPECT_FALSE(f.exists());

    auto again = start();
    EXPECT_EQ(again->SettingsStrings[4], "123");
    EXPECT_EQ(again->qn8.editBuffers[7]->GETNAME().trimEnd(), "Kept Over");
}

// Two instances on one home folder, as a host runs them side by side, each
// with a program of its own in the bank: whichever quits last, the bank file
// keeps both, and the one changed by both keeps the last one's.
TEST_F(StartUp, ShutDownOfTwoInstancesKeepsTheProgramsOfBoth)
{
    const auto item = [](const char* name)
    {
        Program p;
        p.name = name;
        return asBlock(programItem(p));
    };
    auto first = start();
    auto second = start();
    ASSERT_TRUE(first->qn8.programBank->store.ReplaceItem(1100, item("First only")));
    ASSERT_TRUE(first->qn8.programBank->store.ReplaceItem(1102, item("Both, first")));
    ASSERT_TRUE(second->qn8.programBank->store.ReplaceItem(1101, item("Second only")));
    ASSERT_TRUE(second->qn8.programBank->store.ReplaceItem(1102, item("Both, second")));
    first.reset();
    second.reset();

    const auto again = start();
    const auto& bank = again->qn8.programBank->store;
    EXPECT_EQ(bank.GetItem(1100), item("First only"));
    EXPECT_EQ(bank.GetItem(1101), item("Second only"));
    EXPECT_EQ(bank.GetItem(1102), item("Both, second"));
}

class StartUpThreads : public StartUp
{
};

// A settings write asked for on another thread (the identification on the
// MIDI input thread) is done by the message thread.
TEST_F(StartUpThreads, SettingsWriteOffTheMessageThreadIsDoneOnIt)
{
    auto s = start();
    const auto before = readAll(AppFiles::SettingsFile());
    {
        const juce::ScopedLock sl(s->stateLock);
        s->SettingsStrings.set(1, "7");
    }
    std::thread input([&] { s->ReadWriteIni(1); });
    input.join();
    EXPECT_EQ(readAll(AppFiles::SettingsFile()), before);
    cqstest::settle();
    EXPECT_EQ(SettingsIni::Load(AppFiles::SettingsFile())[1], "7");
}
