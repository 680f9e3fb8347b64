#include "AppRun.h"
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

// A program and a setup written, the application started anew on the same
// folder (processor, screen manager and simulator made as the start makes
// them): both are recalled with the same bytes.
namespace
{
using cqstest::AppRun;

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
