#include "SimulatorStateFixture.h"
#include "StateTestSupport.h"
#include "TestSimulator.h"
#include "Waits.h"
#include "link/SettingsIni.h"

#include <functional>

using namespace statetest;
using cqstest::settle;
using simstate::sim;

namespace
{
using APT = AutoParamTable;

juce::MemoryBlock bytes(const juce::MidiMessage& m)
{
    return {m.getRawData(), static_cast<size_t>(m.getRawDataSize())};
}

// The whole central state as the application runs it: started, its ports
// opened from the settings onto the simulator, fed by the instrument on the
// MIDI input thread while the message thread drains the queues.
class StateRunThreads : public apptest::AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        sim().reset();
        inPort = MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1;
        outPort = simstate::simulatorOutPort();
        ASSERT_GT(inPort, 0);
        ASSERT_GT(outPort, 0);
    }

    void TearDown() override
    {
        drain.reset();
        state.reset();
        sim().reset();
    }

    // Pumps the message thread until the condition, read under the lock, holds.
    bool waitUntil(const std::function<bool()>& condition)
    {
        return cqstest::pumpUntil(
            [&]
            {
                const juce::ScopedLock sl(state->stateLock);
                return condition();
            });
    }

    int value(int row) const { return state->autoParam.Value(row); }
    bool holdsProgram(int ch, int n) const
    {
        return state->qn8.editBuffers[ch]->image.GetData() == state->qn8.programBank->store.GetItem(n);
    }

    int inPort = 0, outPort = 0;
    std::unique_ptr<MidiCntrState> state;
    std::unique_ptr<Drain> drain;
};
} // namespace

TEST_F(StateRunThreads, StartsIdentifiesFollowsTheInstrumentSelectsAndShutsDown)
{
    auto settings = SettingsIni::INI_Defaults();
    settings.set(SettingsIni::midiInPort, juce::String(inPort));
    settings.set(SettingsIni::midiOutPort, juce::String(outPort));
    writeText(AppFiles::SettingsFile(), SettingsIni::ArrayToString(settings));
    sim().withMemory([](SimMemory& m) { m.master[3] = volp({{5, 12}, {9, 0}}); });

    // Start-up, then the ports as the processor opens them.
    state = std::make_unique<MidiCntrState>();
    for (int ch = 0; ch < 16; ++ch) ASSERT_TRUE(holdsProgram(ch, 1)) << ch;
    ASSERT_TRUE(state->qn8.programBank->exists(12));
    ASSERT_TRUE(state->qn8.programBank->exists(132));
    ASSERT_TRUE(state->qn8.programBank->exists(300));
    EXPECT_EQ(state->qn8.multiEdit->image.GetData(), state->qn8.setupBank->store.GetItem(1));
    state->ActivatePorts();
    ASSERT_TRUE(state->midiInOpen);
    ASSERT_TRUE(state->MidiOutOpen());
    EXPECT_EQ(state->syncOffsets.size(), 7);
    drain = std::make_unique<Drain>(*state);

    // Identification, and the instrument's programs from its VolP block.
    state->getPOLL();
    ASSERT_TRUE(waitUntil([&] { return state->deviceAnswered; }));
    EXPECT_EQ(state->deviceName, "VELMORAN CADRA QS");
    EXPECT_FALSE(state->deviceUnknown);
    ASSERT_TRUE(waitUntil([&] { return value(APT::ChannelRow(5, 11)) == 12; }));
    EXPECT_TRUE(holdsProgram(5, 12));
    EXPECT_EQ(value(APT::ChannelRow(9, 11)), 1);
    settle();
    EXPECT_TRUE(drain->states.contains(DeviceCodes::offline));
    EXPECT_TRUE(drain->states.contains(DeviceCodes::online));
    EXPECT_TRUE(drain->params.contains(DeviceCodes::ParamEntry(APT::ChannelRow(5, 11), 12)));

    // Program changes and controllers played on the instrument.
    sim().sendUnrequested(bytes(juce::MidiMessage::controllerEvent(3, 32, 1)));
    sim().sendUnrequested(bytes(juce::MidiMessage::programChange(3, 4)));
    sim().sendUnrequested(bytes(juce::MidiMessage::controllerEvent(3, 74, 90)));
    sim().sendUnrequested(bytes(juce::MidiMessage::pitchWheel(1, 9000)));
    ASSERT_TRUE(waitUntil([&] { return value(APT::CcRow(2, 74)) == 90; }));
    EXPECT_EQ(value(APT::ChannelRow(2, 11)), 132);
    EXPECT_TRUE(holdsProgram(2, 132));
    ASSERT_TRUE(waitUntil([&] { return drain->states.contains(0xE0000000u + (1u << 16) + 9000u); }));
    EXPECT_TRUE(drain->params.contains(DeviceCodes::ParamEntry(APT::CcRow(2, 74), 90)));
    EXPECT_TRUE(drain->params.contains(DeviceCodes::ParamEntry(APT::ChannelRow(2, 11), 132)));
    EXPECT_TRUE(drain->states.contains(0x0C000000u + (2u << 20) + 132u));

    // Selections made on the screens go to the instrument.
    state->APPLY_CHANGE(APT::ChannelRow(0, 11), 300, true);
    EXPECT_TRUE(holdsProgram(0, 300));
    juce::MemoryBlock unused;
    state->APPLY_CHANGE(APT::systemRowsStart, 5, true);
    state->EDIT_Setup_Load(state->Get_CUR_SETUP(), unused);
    EXPECT_EQ(state->qn8.multiEdit->image.GetData(), state->qn8.setupBank->store.GetItem(5));
    ASSERT_TRUE(waitUntil([&] { return sim().getShortCommands().size() >= 2; }));
    const auto commands = sim().getShortCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].type, 0x20);
    EXPECT_EQ(commands[0].channel, 0);
    EXPECT_EQ(commands[0].number, 300);
    EXPECT_EQ(commands[1].type, 0x11);
    EXPECT_EQ(commands[1].number, 5);

    // A scan's answer stores the pair it found, written by the message thread.
    {
        const juce::ScopedLock sl(state->stateLock);
        state->scanActive = true;
        state->scanInPort = inPort;
        state->scanOutPort = outPort;
        state->SettingsStrings.set(SettingsIni::midiInPort, "-1");
    }
    state->getPOLL();
    ASSERT_TRUE(waitUntil([&] { return state->deviceAnswered; }));
    settle();
    EXPECT_EQ(SettingsIni::Load(AppFiles::SettingsFile())[SettingsIni::midiInPort], juce::String(inPort));

    // Shut-down writes the settings and the banks and closes the ports.
    const auto programs = state->qn8.programBank->store.bankBytes;
    drain.reset();
    state.reset();
    const auto saved = SettingsIni::Load(AppFiles::SettingsFile());
    EXPECT_EQ(saved[SettingsIni::midiInPort], juce::String(inPort));
    EXPECT_EQ(saved[SettingsIni::midiOutPort], juce::String(outPort));
    EXPECT_EQ(apptest::readAll(AppFiles::DataFileProgram()), programs);
    EXPECT_GT(AppFiles::DataFileSetup().getSize(), 0);
}

// Ports that the settings do not name stay closed; the state runs without
// them and closes nothing it did not open.
TEST_F(StateRunThreads, WithoutPortsNothingOpensAndSendsAreDropped)
{
    state = std::make_unique<MidiCntrState>();
    state->ActivatePorts();
    EXPECT_FALSE(state->midiInOpen);
    EXPECT_EQ(state->midiIn, nullptr);
    ASSERT_NE(state->midiOut, nullptr);
    EXPECT_FALSE(state->MidiOutOpen());
    state->APPLY_CHANGE(APT::ChannelRow(0, 11), 300, true);
    EXPECT_TRUE(holdsProgram(0, 300));

    state->Activate_MIDI_IN(inPort);
    state->Activate_MIDI_OUT(outPort);
    EXPECT_TRUE(state->midiInOpen);
    EXPECT_TRUE(state->MidiOutOpen());
    state->Activate_MIDI_IN(0);
    state->Activate_MIDI_OUT(0);
    EXPECT_FALSE(state->midiInOpen);
    EXPECT_FALSE(state->MidiOutOpen());
    EXPECT_TRUE(sim().getShortCommands().empty());
}
