#pragma once

#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "app/PlugQSAudioProcessor.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace simproc
{
using cqstest::Bytes;
using cqstest::sim;

// What the simulator received from a central state, read up to a marker the
// state sends last, so every send made before it has arrived and an empty
// answer means nothing was sent.
class SimulatorReader
{
public:
    // Every message since the last call, the marker left out.
    std::vector<Bytes> received(MidiCntrState& state)
    {
        static const Bytes marker{0xF0, 0x7D, 0x01, 0xF7};
        state.midiOut->Send_SYSEX(porttest::blockOf(marker));
        for (size_t n = seen + 1;; ++n)
        {
            if (!sim().waitForMessages(n, porttest::timeoutMs)) return {{-1}};
            auto all = porttest::bytesOf(sim().getReceivedMessages());
            if (all.back() != marker) continue;
            std::vector<Bytes> got(all.begin() + static_cast<long>(seen), all.end() - 1);
            seen = all.size();
            return got;
        }
    }

    // Pumps the message loop until the simulator has something new.
    bool pumpUntilSent() const
    {
        return pumpUntil([&] { return sim().getReceivedMessages().size() > seen; });
    }

    size_t seen = 0;
};

// Opens the simulator's port pair as the state's MIDI output and input.
inline void OpenSimulatorPorts(MidiCntrState& state)
{
    state.Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
    state.Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
}

// A processor whose MIDI ports are the simulator's pair.
class SimulatorProcessorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        sim().reset();
        processor = std::make_unique<PlugQSAudioProcessor>();
        OpenSimulatorPorts(state());
        ASSERT_TRUE(state().MidiOutOpen());
        ASSERT_TRUE(state().midiInOpen);
        take();
    }

    void TearDown() override
    {
        processor.reset();
        sim().reset();
    }

    MidiCntrState& state() { return processor->cntrState; }

    int value(int row)
    {
        const juce::ScopedLock sl(state().stateLock);
        return state().autoParam.Value(row);
    }

    std::vector<Bytes> received() { return reader.received(state()); }
    bool pumpUntilSent() const { return reader.pumpUntilSent(); }

    // Both device-to-screen queues, as the screen manager takes them.
    void take() { state().TakeQueues(states, params); }

    cqstest::TempAppFolder folder{"playing_sim"};
    std::unique_ptr<PlugQSAudioProcessor> processor;
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    SimulatorReader reader;
};

// The notes a stream leaves sounding: (status channel, note) of every
// note-on without a later note-off on the same channel.
inline std::map<std::pair<int, int>, int> soundingNotes(const std::vector<Bytes>& messages)
{
    std::map<std::pair<int, int>, int> sounding;
    for (const auto& m : messages)
    {
        if (m.size() != 3) continue;
        const int kind = m[0] & 0xF0;
        const std::pair<int, int> note{m[0] & 0x0F, m[1]};
        if (kind == 0x90 && m[2] > 0)
            ++sounding[note];
        else if ((kind == 0x80 || kind == 0x90) && sounding.count(note) > 0 && --sounding[note] == 0)
            sounding.erase(note);
    }
    return sounding;
}
} // namespace simproc
