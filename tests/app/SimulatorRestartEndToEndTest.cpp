#include "AppRun.h"
#include "ByteHelpers.h"
#include "TempAppFolder.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "link/AutoParamTable.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// A program and a setup written, the application started anew on the same
// folder (processor, screen manager and simulator made as the start makes
// them): both are recalled with the same bytes.
namespace
{
using cqstest::AppRun;

bool answered(AppRun& run)
{
    const juce::ScopedLock sl(run.state().stateLock);
    return run.state().deviceAnswered;
}

// The instrument's edit buffers: the sixteen programs' and the setup's.
std::vector<juce::MemoryBlock> editBuffers(AppRun& run)
{
    return run.sim().withMemory(
        [](SimMemory& m)
        {
            std::vector<juce::MemoryBlock> buffers(m.programEdit.begin(), m.programEdit.end());
            buffers.push_back(m.setupEdit);
            return buffers;
        });
}

// The test main's simulator steps aside for the runs, which bring their own.
struct SimulatorRestartThreads : testing::Test
{
    void SetUp() override { MidiPortSystem::removeVirtualDevice(cqstest::simulatorPair().get()); }
    void TearDown() override { MidiPortSystem::addVirtualDevice(cqstest::simulatorPair()); }

    cqstest::TempAppFolder folder{"sim_restart"};
};

constexpr int restartChannel = 2;
constexpr int userProgram = 1025, userSetup = 1025;
} // namespace

TEST_F(SimulatorRestartThreads, WrittenProgramAndSetupAreRecalledAfterARestart)
{
    juce::MemoryBlock program, setup;
    {
        AppRun first;
        auto& state = first.state();
        // An edit of the channel's program, then both written as the write dialog does.
        state.EditParameter(0, 1, 0, restartChannel, 0, 1, 0, 20, -7);
        state.Write_Obj(OwnSysEx::BUFR_PROGRAM, userProgram, restartChannel, 0, 0, "My Lead");
        state.Write_Obj(OwnSysEx::BUFR_SETUP, userSetup, 0, 0, 0, "My Gig");
        ASSERT_TRUE(pumpUntil([&] { return !first.stored(ObjType::setup, userSetup).isEmpty(); }));
        program = first.stored(ObjType::program, userProgram);
        setup = first.stored(ObjType::setup, userSetup);
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(static_cast<juce::int8>(program[80]), -7);
    }

    AppRun second;
    auto& state = second.state();
    // Chosen on the screens: the program on another channel, the setup.
    second.processor->PARAM_CHANGE(AutoParamTable::ChannelRow(restartChannel + 1, ParamRows::program),
                                   userProgram, true, false, false, false);
    second.processor->PARAM_CHANGE(ParamRows::setup, userSetup, true, false, false, false);
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return second.sim().withMemory(
                [&](SimMemory& m) {
                    return m.channelProgram[restartChannel + 1] == userProgram && m.currentSetup == userSetup;
                });
        }));
    second.sim().withMemory(
        [&](SimMemory& m)
        {
            EXPECT_EQ(m.programEdit[restartChannel + 1], program);
            EXPECT_EQ(m.setupEdit, setup);
        });
    EXPECT_TRUE(state.midiInOpen);
}

// A start asks the instrument who it is and changes nothing it holds: channel
// 16's Out Gain, set to -4 dB by the user, is -4 dB after a restart, and every
// other byte of the edit buffers is as it was.
TEST_F(SimulatorRestartThreads, AStartLeavesTheInstrumentsEditBuffersAsTheyWere)
{
    constexpr juce::uint8 lastChannel = 15;
    constexpr juce::uint8 outGain = 20;
    std::vector<juce::MemoryBlock> before;
    {
        AppRun first;
        ASSERT_TRUE(pumpUntil([&] { return answered(first); }));
        first.state().EditParameter(0, 1, 0, lastChannel, 0, 1, 0, outGain, -4);
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return first.sim().withMemory(
                    [](SimMemory& m)
                    {
                        const auto& edit = m.programEdit[lastChannel];
                        return edit.getSize() > InstrumentSimulator::programLevelByte &&
                               static_cast<juce::int8>(edit[InstrumentSimulator::programLevelByte]) == -4;
                    });
            }));
        before = editBuffers(first);
    }

    AppRun second;
    ASSERT_TRUE(pumpUntil([&] { return answered(second); }));
    // The line keeps the order: once a second answer is in, the instrument
    // has taken everything the start sent before its request.
    second.state().getPOLL();
    ASSERT_TRUE(pumpUntil([&] { return answered(second); }));
    const auto after = editBuffers(second);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(cqstest::bytesOf(after[i]), cqstest::bytesOf(before[i])) << "edit buffer " << i;
}
