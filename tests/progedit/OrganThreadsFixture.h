#pragma once

#include "OrganFixtures.h"
#include "app/PlugQSAudioProcessor.h"
#include "link/AppFolderFixture.h"
#include "link/DeviceQueue.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "link/SimulatorStateFixture.h"
#include "progedit/ProgramZB5Edit.h"
#include "sim/InstrumentSimulator.h"

namespace progedit
{
using APT = AutoParamTable;
using porttest::Bytes;

inline const juce::Array<int> organMainArea{16, 64, 992, 704};

using simstate::sim;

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
        editor->RestoreMe(ch, organMainArea);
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
} // namespace progedit
