#pragma once

#include "TestSimulator.h"
#include "app/ScreensFixture.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/WidgetTestSupport.h"

#include <algorithm>

namespace cqstest
{
// The screen manager on ports that are the instrument simulator's, no port
// scan running: what the screens choose reaches the instrument, and what the
// instrument answers reaches the screens.
struct ScreensOnSimulator : ScreensFixture
{
    static InstrumentSimulator& sim() { return cqstest::simulator(); }

    void SetUp() override
    {
        sim().reset();
        ScreensFixture::SetUp();
        main->show_SCAN(false);
        state.Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        state.Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state.MidiOutOpen());
        ASSERT_TRUE(state.midiInOpen);
    }

    void TearDown() override
    {
        main.reset();
        state.Activate_MIDI_IN(0);
        state.Activate_MIDI_OUT(0);
        sim().reset();
    }

    // Every message sent so far has reached the instrument: a marker sent
    // after them, one no other message equals, has. The words still posted
    // go first (a click's word passes several panels before it sends). An
    // identity request would not do: one sent earlier and still on the line
    // (which a start's read keeps busy) would be taken for it.
    void everythingSentArrived()
    {
        handlePosted();
        static int serial = 0;
        ++serial;
        const porttest::Bytes marker{0xF0,
                                     0x7D,
                                     0x03,
                                     static_cast<juce::uint8>((serial >> 7) & 0x7F),
                                     static_cast<juce::uint8>(serial & 0x7F),
                                     0xF7};
        const auto count = [&]
        {
            const auto all = porttest::bytesOf(sim().getReceivedMessages());
            return std::count(all.begin(), all.end(), marker);
        };
        const auto before = count();
        state.midiOut->Send_SYSEX(porttest::blockOf(marker));
        ASSERT_TRUE(pumpUntil([&] { return count() > before; }));
    }

    bool received(const porttest::Bytes& message) const
    {
        const auto all = porttest::bytesOf(sim().getReceivedMessages());
        return std::find(all.begin(), all.end(), message) != all.end();
    }
};

// Program mode on the simulator filled with the factory banks: the keyboard
// plays `channel`, whose program browser is open and shows its program.
struct BrowserOnSimulator : ScreensOnSimulator
{
    static constexpr int channel = 2;

    void SetUp() override
    {
        ScreensOnSimulator::SetUp();
        sim().seedFactoryBanks();
        state.midiChannel = channel + 1;
        main->Change_MODE(1, false);
        ASSERT_TRUE(up(main->programSelector.get()));
        // Opened, the list reports the channel's program, which is shown.
        ASSERT_TRUE(pumpUntil([&] { return browser().lcd->number == state.Get_CUR_PROGRAM(channel); }));
    }

    iPrgSelClass& browser() { return *main->programSelector; }
};
} // namespace cqstest
