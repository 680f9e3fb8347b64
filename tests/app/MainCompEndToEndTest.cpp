#include "TestSimulator.h"
#include "app/ScreensFixture.h"
#include "base/EventCodes.h"
#include "base/OwnSysEx.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

// The screen manager on ports that are the instrument simulator's: what
// happens on the instrument reaches the screens, and what the screens choose
// reaches the instrument.
namespace
{
using APT = AutoParamTable;

InstrumentSimulator& sim()
{
    return cqstest::simulator();
}

struct ScreensThreads : cqstest::ScreensFixture
{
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

    bool received(const porttest::Bytes& message) const
    {
        const auto all = porttest::bytesOf(sim().getReceivedMessages());
        return std::find(all.begin(), all.end(), message) != all.end();
    }
};
} // namespace

// A program changed on the instrument's channel 6 shows on the mixer strip
// above the program selector and reaches the program selector.
TEST_F(ScreensThreads, AProgramChangeOnTheInstrumentShowsOnTheScreens)
{
    main->Change_MODE(1, false);
    ASSERT_TRUE(up(main->programSelector.get()));
    ASSERT_TRUE(main->mixerShown);
    const int row = APT::ChannelRow(5, ParamRows::program);
    const auto expected = "Parameter_Change(" + juce::String(row) + ", 12)";

    sim().sendUnrequested(porttest::blockOf({0xC5, 12}));
    ASSERT_TRUE(pumpUntil([&] { return main->programSelector->calls.contains(expected); }));
    EXPECT_EQ(main->mixer->header.slots[5]->numberText, "0012");
    EXPECT_EQ(main->mixer->header.slots[5]->nameLine1,
              NameSlot::FilterText(state.qn8.programBank->GETNAME(12, 0)).first);
    EXPECT_EQ(main->mixer->channels[5]->categorySlot.categoryText,
              DataMBHolderClass::CategoryPrg_M(state.qn8.programBank->getCategory_M(12, 0)));
}

// A program chosen in the program selector is selected on the instrument.
TEST_F(ScreensThreads, AProgramChosenOnTheScreensIsSelectedOnTheInstrument)
{
    main->Change_MODE(1, false);
    main->programSelector->events.add(
        MakeEventWord(EventCodes::selected, SelType::programs, SelType::programs, 5, 300));
    main->programSelector->sendChangeMessage();
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const auto commands = sim().getShortCommands(5);
            return std::any_of(commands.begin(), commands.end(),
                               [](const auto& c)
                               { return c.type == OwnSysEx::PROGRAM_SELECT && c.number == 300; });
        }));
    EXPECT_EQ(main->mixer->header.slots[5]->numberText, "0300");
}

// The wheels of the open keyboard panel play on the keyboard's channel.
TEST_F(ScreensThreads, TheKeyboardsWheelsPlayTheInstrument)
{
    main->show_PIANO(true);
    state.midiChannel = 4;
    main->keyboard->modWheel->SetValue(90, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xB3, 0x01, 90}); }));
    main->keyboard->pitchWheel->SetValue(127, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xE3, 0x00, 127}); }));
    main->keyboard->pitchWheel->SetValue(64, true);
    ASSERT_TRUE(pumpUntil([&] { return received({0xE3, 0x00, 64}); }));
}

// Notes and rows queued from another thread within one turn of the message
// loop all reach the screens.
TEST_F(ScreensThreads, ChangesQueuedFromAnotherThreadAllArrive)
{
    main->DISPLAY_Mixer(true);
    const int row = APT::ChannelRow(9, ParamRows::level);
    std::thread producer(
        [&]
        {
            for (int i = 0; i < 50; ++i) state.Internal_NoteOn(i % 16 + 1, 60, 127);
            state.Queue_Param(row, -40);
        });
    producer.join();
    // Both queues are drained together, so the meters are lit when the row
    // shows.
    ASSERT_TRUE(
        pumpUntil([&] { return main->mixer->channels[9]->controls[ParamRows::level]->value == -40; }));
    for (int n = 0; n < 16; ++n) EXPECT_GT(main->mixer->channels[n]->meter.level, 0) << n;
}
