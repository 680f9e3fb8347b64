/*
 * Checks the timing side of the state and its filter for MIDI from the host. The first tests use a
 * bare state with no port open. The clock test opens an output on an echo device, whose arrival
 * times show that SEND_CLOCK applies the delay chosen by the sync mode and the sample rate index.
 */
#include "link/MidiCntrState.h"

#include "AppFolderFixture.h"
#include "PortTestSupport.h"

namespace
{
using porttest::Bytes;

class MidiCntrStateClockTest : public apptest::AppFolderTest
{
protected:
    MidiCntrState state;
};
} // namespace

TEST_F(MidiCntrStateClockTest, SyncDelayFollowsTheModeAndTheSampleRateIndex)
{
    state.syncOffsets = {5, 6, 7, 8, 9, 10, 11};
    struct Case
    {
        int mode, index, delay;
    };
    // Modes 0 and 99 read the user delays at the index, so index 3 gives 8. Mode 400 gives the
    // seventh delay, 11, for index 0 and 5 alike. Modes 401 to 403 have delays of their own for
    // each index. An index outside the list gives 0, and so do the modes just beyond these ranges:
    // 100, 399, 404 and -1.
    const Case cases[] = {
        {401, 0, 66}, {401, 5, 20}, {402, 3, 31}, {402, 0, 67}, {403, 0, 138}, {403, 5, 40}, {401, 6, 0},
        {401, -1, 0}, {0, 3, 8},    {99, 0, 5},   {0, 6, 11},   {0, 7, 0},     {0, -1, 0},   {400, 0, 11},
        {400, 5, 11}, {100, 0, 0},  {399, 0, 0},  {404, 0, 0},  {-1, 0, 0},
    };
    for (auto c : cases)
    {
        state.syncMode = c.mode;
        EXPECT_EQ(state.GetOffSet(c.index), c.delay) << "mode " << c.mode << " index " << c.index;
    }

    // Fewer than seven user delays: the missing ones count as 0.
    state.syncOffsets = {5, 6};
    state.syncMode = 400;
    // Mode 400 needs the seventh delay, which is now missing.
    EXPECT_EQ(state.GetOffSet(0), 0);
    state.syncMode = 0;
    EXPECT_EQ(state.GetOffSet(1), 6);
    EXPECT_EQ(state.GetOffSet(3), 0);
}

TEST_F(MidiCntrStateClockTest, HostMidiFilterPassesNotesAndTheModWheelAndKeepsNoteFlags)
{
    struct Case
    {
        juce::MidiMessage message;
        bool passes;
    };
    // Of the controllers only number 1 passes; 7 and 0 are held back, as are program changes.
    // Pitch wheel, pressure and clock pass.
    const Case cases[] = {
        {juce::MidiMessage::pitchWheel(1, 100), true},
        {juce::MidiMessage::controllerEvent(1, 1, 64), true},
        {juce::MidiMessage::controllerEvent(1, 7, 64), false},
        {juce::MidiMessage::controllerEvent(2, 0, 1), false},
        {juce::MidiMessage::programChange(1, 5), false},
        {juce::MidiMessage::programChange(16, 0), false},
        {juce::MidiMessage::channelPressureChange(1, 5), true},
        {juce::MidiMessage::midiClock(), true},
    };
    for (auto& c : cases)
        EXPECT_EQ(state.Filter_MM_From_Host(c.message), c.passes) << c.message.getDescription();

    EXPECT_TRUE(state.Filter_MM_From_Host(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(90))));
    EXPECT_TRUE(state.Filter_MM_From_Host(juce::MidiMessage::noteOn(2, 61, static_cast<juce::uint8>(1))));
    EXPECT_TRUE(state.noteFlags[60]);
    EXPECT_TRUE(state.noteFlags[61]);
    // A note-on with velocity 0 counts as a note-off and clears the flag, while velocity 1 above
    // still set one.
    EXPECT_TRUE(state.Filter_MM_From_Host(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(0))));
    EXPECT_TRUE(state.Filter_MM_From_Host(juce::MidiMessage::noteOff(2, 61)));
    EXPECT_FALSE(state.noteFlags[60]);
    EXPECT_FALSE(state.noteFlags[61]);

    // A malformed note number cannot grow the flags.
    const juce::uint8 raw[] = {0x90, 0xC8, 0x40};
    // 0xC8 is note 200, past the 128 flags. The message passes all the same, but the array must
    // keep its size; juce::Array::set appends when given an index past the end.
    EXPECT_TRUE(state.Filter_MM_From_Host(juce::MidiMessage(raw, 3)));
    EXPECT_EQ(state.noteFlags.size(), 128);
}

namespace
{
class MidiCntrStateClockThreads : public MidiCntrStateClockTest
{
protected:
    void SetUp() override
    {
        MidiCntrStateClockTest::SetUp();
        const int port = echo.open();
        state.midiOut = std::make_unique<MIDI_OUT_Control>();
        state.midiOut->Activate_Port(port);
        ASSERT_TRUE(state.MidiOutOpen());
    }

    // The output goes before the echo device it sends to.
    void TearDown() override { state.midiOut.reset(); }

    // Being a member of the derived class, it is destroyed before the state in the base class. The
    // output therefore cannot be left to the destructors.
    porttest::EchoLoop echo;
};
} // namespace

// A clock block leaves the sync delay after the call, its samples timed at
// the sample rate; with the clock off it is dropped.
TEST_F(MidiCntrStateClockThreads, ClockBlocksLeaveAfterTheSyncDelayOnlyWhileTheClockIsOn)
{
    juce::MidiBuffer block;
    block.addEvent(juce::MidiMessage::midiClock(), 0);
    block.addEvent(juce::MidiMessage::midiClock(), 4800);

    state.midiClockOn = false;
    state.SEND_CLOCK(block, 9600, 48000);
    // Sent after the dropped block, so its arrival as the only message shows that no clock went
    // out before it.
    state.midiOut->Send_CC(1, 7, 1);
    ASSERT_TRUE(echo.received.waitFor(1));
    EXPECT_EQ(echo.received.getBytes(), (std::vector<Bytes>{{0xB0, 7, 1}}));

    state.midiClockOn = true;
    // Mode 402 at rate index 1 selects the 64 ms expected below.
    state.syncMode = 402;
    state.sampleRateIndex = 1;
    const double start = juce::Time::getMillisecondCounterHiRes();
    state.SEND_CLOCK(block, 9600, 48000);
    ASSERT_TRUE(echo.received.waitFor(3));
    const auto got = echo.received.get();
    // Entry 0 is still the controller from the first half, so the two clocks are entries 1 and 2.
    EXPECT_EQ(got[1].bytes, (Bytes{0xF8}));
    EXPECT_EQ(got[2].bytes, (Bytes{0xF8}));
    // 64 ms, then 100 ms more for sample 4800 at 48000 Hz.
    EXPECT_GE(got[1].atMs - start, 64.0);
    EXPECT_GE(got[2].atMs - start, 164.0);
}
