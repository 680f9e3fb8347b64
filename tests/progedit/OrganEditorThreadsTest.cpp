#include "OrganFixtures.h"
#include "TestSimulator.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "link/AppFolderFixture.h"
#include "link/DeviceQueue.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "model/ProgramBlocks.h"
#include "progedit/ProgramZB5Edit.h"
#include "sim/InstrumentSimulator.h"

using namespace progedit;

namespace
{
using APT = AutoParamTable;
using porttest::Bytes;

const juce::Array<int> mainArea{16, 64, 992, 704};

InstrumentSimulator& sim()
{
    return cqstest::simulator();
}

// The organ editor on a processor whose ports are the simulator's, which
// holds the factory banks: the drawbars' moves take the processor's road.
class OrganEditorThreads : public apptest::AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        sim().reset();
        sim().seedFactoryBanks();
        processor = std::make_unique<PlugQSAudioProcessor>();
        state().Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        state().Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state().MidiOutOpen());
        ASSERT_TRUE(state().midiInOpen);
        editor = std::make_unique<ProgramZB5Edit>(state(), *processor);
    }
    void TearDown() override
    {
        editor.reset();
        processor.reset();
        sim().reset();
    }

    MidiCntrState& state() { return processor->cntrState; }

    int tableValue(int row)
    {
        const juce::ScopedLock sl(state().stateLock);
        return state().autoParam.Value(row);
    }

    // The first organ program of the factory bank.
    int factoryOrgan()
    {
        const juce::ScopedLock sl(state().stateLock);
        const auto& bank = *state().qn8.programBank;
        for (int n = 1; n <= 2048; ++n)
            if (bank.exists(n) && bank.ZB5on(n, 0)) return n;
        return 0;
    }

    // The program is chosen on the channel, so that the instrument plays it
    // too; the editor is shown on it and its Common request answered.
    void showProgram(int ch, int program)
    {
        state().APPLY_CHANGE(APT::ChannelRow(ch, ParamRows::program), program, true);
        ASSERT_TRUE(pumpUntil([&] { return !sim().getShortCommands(ch).empty(); }));
        {
            const juce::ScopedLock sl(state().stateLock);
            state().qn8.editBuffers[ch]->ImportCode = -1;
        }
        receivedBefore = sim().getReceivedMessages().size();
        editor->RestoreMe(ch, mainArea);
        ASSERT_TRUE(editor->isShown);
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                const juce::ScopedLock sl(state().stateLock);
                return state().qn8.editBuffers[ch]->ImportCode == ObjProgramEditClass::importedCommon;
            }));
        state().qn8.editBuffers[ch]->dispatchPendingMessages();
    }

    std::vector<Bytes> receivedSinceShow()
    {
        const auto all = porttest::bytesOf(sim().getReceivedMessages());
        return {all.begin() + static_cast<long>(receivedBefore), all.end()};
    }

    bool instrumentReceives(const Bytes& message)
    {
        return pumpUntil(
            [&]
            {
                const auto all = receivedSinceShow();
                return std::find(all.begin(), all.end(), message) != all.end();
            });
    }

    // What the screen manager does with the changed rows while the organ
    // editor is on show: controller rows go to the drawbars.
    void drainToDrawbars()
    {
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
        state().TakeQueues(states, params);
        for (auto word : params)
            if (const int row = DeviceCodes::ParamEntryRow(word);
                state().autoParam.Group(row) == APT::groupController)
                editor->drawbars->Parameter_Change(row, DeviceCodes::ParamEntryValue(word));
    }

    std::unique_ptr<PlugQSAudioProcessor> processor;
    std::unique_ptr<ProgramZB5Edit> editor;
    size_t receivedBefore = 0;
};
} // namespace

// A factory organ program opens in the organ editor: one Common request to
// the instrument, its name and type on the display, its registration on the
// drawbars and in their rows.
TEST_F(OrganEditorThreads, AFactoryOrganProgramOpensInIt)
{
    const int program = factoryOrgan();
    ASSERT_GT(program, 0);
    const int ch = 4;
    showProgram(ch, program);

    std::vector<Bytes> requests;
    for (const auto& m : receivedSinceShow())
        if (m.size() == 13 && m[5] == OwnSysEx::BUFR_PROGRAM) requests.push_back(m);
    EXPECT_EQ(requests, (std::vector<Bytes>{
                            {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, ch, 0x00, 0x00, 0x00, 0xF7}}));

    const auto& bank = *state().qn8.programBank;
    EXPECT_EQ(editor->display.objName, bank.GETNAME(program, 0));
    EXPECT_EQ(editor->display.line3, "ZB5");
    EXPECT_EQ(editor->display.line1, "ORGAN");
    EXPECT_EQ(state().currentPanel, PanelId::organEditor);
    for (int j = 0; j < B3drawers::count; ++j)
    {
        SCOPED_TRACE(j);
        int expected = 0;
        for (int k = bank.VP_Item_Count_VP(program, 0) - 1; k >= 0; --k)
            if (bank.VP_vp_midi_cc(program, 0, k) == B3drawers::controllers[static_cast<size_t>(j)])
                expected = juce::jlimit(0, 127, bank.VP_vp_value(program, 0, k) & 0xFF);
        EXPECT_EQ(editor->drawbars->drawbars[j]->value, expected);
        EXPECT_EQ(tableValue(drawbarRow(ch, j)), expected);
    }
}

// A drawbar pulled on channel 5 leaves as its controller on MIDI channel 5,
// as the controllers panel's faders do, and comes back to the drawbar
// through the screens' queue.
TEST_F(OrganEditorThreads, ADrawbarMoveSendsItsController)
{
    showProgram(4, factoryOrgan());
    auto& eight = *editor->drawbars->drawbars[2];
    dragDrawbar(eight, 44);
    eight.dispatchPendingMessages();
    EXPECT_TRUE(instrumentReceives({0xB4, 0x16, 0x64}));
    EXPECT_EQ(tableValue(790), 100);
    EXPECT_EQ(eight.value, 100);

    eight.ValueChanged(0, "0");
    drainToDrawbars();
    EXPECT_EQ(eight.value, 100);
}

// The instrument's controllers move the drawbars of the shown channel only.
TEST_F(OrganEditorThreads, TheDrawbarsFollowTheInstrumentsControllers)
{
    showProgram(4, factoryOrgan());
    auto& sixteen = *editor->drawbars->drawbars[0];
    auto& eight = *editor->drawbars->drawbars[2];

    sim().sendUnrequested(porttest::blockOf({0xB4, 0x16, 0x28}));
    sim().sendUnrequested(porttest::blockOf({0xB4, 0x0C, 0x05}));
    ASSERT_TRUE(
        pumpUntil([&] { return tableValue(drawbarRow(4, 2)) == 40 && tableValue(drawbarRow(4, 0)) == 5; }));
    drainToDrawbars();
    EXPECT_EQ(eight.value, 40);
    EXPECT_EQ(sixteen.value, 5);

    sim().sendUnrequested(porttest::blockOf({0xB5, 0x16, 0x7F}));
    ASSERT_TRUE(pumpUntil([&] { return tableValue(drawbarRow(5, 2)) == 127; }));
    drainToDrawbars();
    EXPECT_EQ(eight.value, 40);
}
