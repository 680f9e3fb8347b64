/*
 * Feeds raw MIDI bytes into the state's input callback and checks where each kind of message ends
 * up: note flags, parameter table rows, the two queues, edit buffers or the fifo of received
 * SysEx. take() and routed() empty what they read, so a test drains first and then sees just the
 * effect of its next feed. dump() turns the block printer's output into incoming SysEx for the
 * master VolP tests. The second fixture looks the other way, at what the state sends out in answer
 * to an identity reply.
 */
#include "SimulatorStateFixture.h"
#include "StateTestSupport.h"
#include "protocol/FIFO_Class.h"

using namespace statetest;
using porttest::Bytes;

namespace
{
using APT = AutoParamTable;

// The bytes are used as they stand, so a test can hand over fragments that are no complete
// message, such as a lone F7 or loose data bytes.
juce::MidiMessage midi(const Bytes& bytes)
{
    const auto block = porttest::blockOf(bytes);
    return juce::MidiMessage(block.getData(), static_cast<int>(block.getSize()));
}

// A dump as the instrument sends it.
Bytes dump(int type, int sub, int mode, const juce::MemoryBlock& data)
{
    juce::MemoryBlock placeholders;
    QN8Class::Dump_Print(0, type, 0, sub, 0, data, mode, placeholders);
    Bytes raw{0xF0, 0x07, 0x42, 0x01, 0x00};
    const auto body = porttest::bytesOf(placeholders);
    // The first four printed bytes give way to the five-byte header above; everything from index 4
    // on is kept as printed.
    raw.insert(raw.end(), body.begin() + 4, body.end());
    return raw;
}

class MidiInputRouting : public StateTest
{
protected:
    // Calls the input callback directly and without a source device, so the tests can check its
    // effects as soon as it returns.
    void feed(const Bytes& bytes) { state->handleIncomingMidiMessage(nullptr, midi(bytes)); }

    struct Taken
    {
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
    };
    // Empties both queues. Tests call it once up front to discard what is already queued, so that
    // later calls return only the entries caused by the feeds in between.
    Taken take()
    {
        Taken t;
        state->TakeQueues(t.states, t.params);
        return t;
    }

    // Messages come out without their leading F0 but with the closing F7. Reading empties the
    // fifo, so a second call with nothing new gives an empty list.
    std::vector<Bytes> routed()
    {
        std::vector<Bytes> v;
        for (const auto& m : state->qn8.fifo->TakeReceived()) v.push_back(porttest::bytesOf(m));
        return v;
    }

    int value(int row) { return state->autoParam.Value(row); }
};
} // namespace

TEST_F(MidiInputRouting, NotesOnlyTouchTheNoteFlags)
{
    feed({0x90, 60, 100});
    // The flags are kept per note number and not per channel: this note-on arrives with status
    // 0x93, yet the note-off with status 0x81 below clears the same flag. Velocity 1 still counts
    // as on.
    feed({0x93, 61, 1});
    feed({0x90, 62, 90});
    EXPECT_TRUE(state->noteFlags[60] && state->noteFlags[61] && state->noteFlags[62]);
    feed({0x90, 60, 0}); // velocity 0 is a note-off
    feed({0x81, 61, 64});
    EXPECT_FALSE(state->noteFlags[60] || state->noteFlags[61]);
    EXPECT_TRUE(state->noteFlags[62]);
    // Controller 123 is All Notes Off: it clears the remaining flag for note 62, but must neither
    // write its own table row nor queue anything.
    feed({0xB0, 123, 0});
    EXPECT_FALSE(state->noteFlags.contains(true));
    EXPECT_EQ(value(APT::CcRow(0, 123)), 0);
    const auto t = take();
    EXPECT_TRUE(t.states.isEmpty());
    EXPECT_TRUE(t.params.isEmpty());
}

TEST_F(MidiInputRouting, ControllersByNumber)
{
    take();
    // Controller 0 is swallowed: the stored bank stays 0 and nothing is queued. Controller 32
    // below is the one that sets the bank, equally without a queue entry.
    feed({0xB0, 0, 5});
    auto t = take();
    EXPECT_TRUE(t.states.isEmpty() && t.params.isEmpty());
    EXPECT_EQ(state->midiInBank[0], 0);

    feed({0xB0, 32, 2});
    t = take();
    EXPECT_TRUE(t.states.isEmpty() && t.params.isEmpty());
    EXPECT_EQ(state->midiInBank[0], 2);

    feed({0xB0, 1, 64});
    t = take();
    // A controller is packed as 0x0B000000 + (channel << 20) + (number << 7) + value, with
    // channels from 0. Controller 1 reaches this queue but not its table row, which stays 0.
    EXPECT_EQ(t.states, juce::Array<juce::uint32>({0x0B000000u + (1u << 7) + 64u}));
    EXPECT_TRUE(t.params.isEmpty());
    EXPECT_EQ(value(APT::CcRow(0, 1)), 0);

    feed({0xB1, 7, 100});
    t = take();
    // Row 391 belongs to controller 7 on channel 1, counted from 0. An ordinary controller like
    // this one lands in three places: the row, the parameter queue and the state queue.
    EXPECT_EQ(value(391), 100);
    EXPECT_EQ(t.params, juce::Array<juce::uint64>({DeviceCodes::ParamEntry(391, 100)}));
    EXPECT_EQ(t.states, juce::Array<juce::uint32>({0x0B000000u + (1u << 20) + (7u << 7) + 100u}));
}

// The bank from CC 32 and the program change make the number: the row takes
// it and the channel loads that program; program 0 without a bank loads
// nothing.
TEST_F(MidiInputRouting, ProgramChangesLoadTheBankedProgram)
{
    ASSERT_TRUE(state->qn8.programBank->exists(261));
    take();
    // Bank 2 and program 5 give 2 * 128 + 5 = 261, the number expected in the row, the bank lookup
    // and the queue entry below.
    feed({0xB2, 32, 2});
    feed({0xC2, 5});
    EXPECT_EQ(value(43), 261);
    EXPECT_EQ(state->get_MidiBankProgram(2), 261);
    EXPECT_EQ(state->qn8.editBuffers[2]->image.GetData(), state->qn8.programBank->store.GetItem(261));
    auto t = take();
    EXPECT_EQ(t.states, juce::Array<juce::uint32>({0x0C000000u + (2u << 20) + 261u}));
    EXPECT_TRUE(statetest::QueuedWithFollowedRows(t.params, *state, 2, DeviceCodes::ParamEntry(43, 261)));

    const auto before = state->qn8.editBuffers[3]->image.GetData();
    // No bank was sent on this channel, so the number is 0: row 59, 16 rows after the one for
    // channel 2, takes it, while the edit buffer must stay as it was.
    feed({0xC3, 0});
    EXPECT_EQ(value(59), 0);
    EXPECT_EQ(state->qn8.editBuffers[3]->image.GetData(), before);
}

TEST_F(MidiInputRouting, PitchBendGoesToTheScreensOnly)
{
    take();
    feed({0xE2, 0x64, 0x40}); // 8192 + 100 on channel 3
    const auto t = take();
    // The low byte comes first: 0x40 * 128 + 0x64 = 8292. Channels count from 1 in this entry, so
    // status 0xE2 gives 3, unlike the controller entries, which count from 0.
    EXPECT_EQ(t.states, juce::Array<juce::uint32>({0xE0000000u + (3u << 16) + 8292u}));
    EXPECT_TRUE(t.params.isEmpty());
}

// Only whole F0 ... F7 messages are routed: real-time bytes pass without
// breaking a SysEx, another status byte or a new SysEx drops an unfinished
// one, and loose data bytes are ignored.
TEST_F(MidiInputRouting, OnlyWholeSysExIsRouted)
{
    state->receiveToFifo = true;
    feed({0xF0, 0x07, 0x42, 0x01, 0x00, 0x5A, 0x02, 0xF7});
    EXPECT_EQ(routed(), (std::vector<Bytes>{{0x07, 0x42, 0x01, 0x00, 0x5A, 0x02, 0xF7}}));

    // The controller in the middle drops the unfinished SysEx, so the late F7 closes nothing, yet
    // the controller itself still takes effect in its row.
    feed({0xF0, 0x07, 0x42, 0x01});
    feed({0xB0, 9, 33});
    feed({0xF7});
    EXPECT_EQ(routed(), std::vector<Bytes>{});
    EXPECT_EQ(value(APT::CcRow(0, 9)), 33);

    feed({0xF0, 0x07, 0x42});
    feed({0xF8});
    // An empty partial-SysEx callback must leave the collected bytes alone too, because the rest
    // of the message follows below and has to complete it. The F8 inside that rest is left out of
    // the result.
    state->handlePartialSysexMessage(nullptr, nullptr, 0, 0.0);
    EXPECT_EQ(routed(), std::vector<Bytes>{});
    feed({0x01, 0x00, 0x5A, 0xF8, 0x03, 0xF7});
    EXPECT_EQ(routed(), (std::vector<Bytes>{{0x07, 0x42, 0x01, 0x00, 0x5A, 0x03, 0xF7}}));

    feed({0xF0, 0x07, 0x42, 0x01, 0x00});
    feed({0xF0, 0x07, 0x42, 0x01, 0x00, 0x5A, 0x05, 0xF7});
    // This start is dropped by the channel pressure message, which makes 5A 06 F7 loose data, just
    // like 11 22 F7 after it. Only the message with 05 survives.
    feed({0xF0, 0x07, 0x42, 0x01, 0x00});
    feed({0xD0, 0x10}); // channel pressure
    feed({0x5A, 0x06, 0xF7});
    feed({0x11, 0x22, 0xF7});
    EXPECT_EQ(routed(), (std::vector<Bytes>{{0x07, 0x42, 0x01, 0x00, 0x5A, 0x05, 0xF7}}));
    EXPECT_TRUE(state->sysexBuffer.isEmpty());
}

// Own messages need 42 01 after the manufacturer byte; while a transfer
// routes to the object-protocol client, even dumps go there.
TEST_F(MidiInputRouting, OwnMessagesAreToldApartByTheirProductBytes)
{
    state->receiveToFifo = true;
    feed({0xF0, 0x07, 0x43, 0x01, 0x00, 0x5A, 0xF7});
    feed({0xF0, 0x07, 0x42, 0x02, 0x00, 0x5A, 0xF7});
    // Too short to hold both product bytes after the manufacturer byte, so it has to be rejected
    // without being routed.
    feed({0xF0, 0x42, 0xF7});
    EXPECT_EQ(routed(), std::vector<Bytes>{});
    // The first byte is 0x55 here and not 0x07, and the message is still routed: the two bytes
    // after it decide.
    feed({0xF0, 0x55, 0x42, 0x01, 0xF7});
    EXPECT_EQ(routed(), (std::vector<Bytes>{{0x55, 0x42, 0x01, 0xF7}}));

    const auto master = dump(4, 3, 1, volp({{5, 12}}));
    feed(master);
    EXPECT_EQ(routed().size(), 1u);
    // Row 11 of channel 5 keeps its value of 1 although the dump names program 12, because the
    // dump went to the fifo and was not imported.
    EXPECT_EQ(value(APT::ChannelRow(5, 11)), 1);
}

// The programs of a VolP block are applied only when the block was imported,
// and an entry of 0 leaves its channel alone.
TEST_F(MidiInputRouting, MasterVolPIsAppliedOnlyAfterItsImport)
{
    ASSERT_TRUE(state->qn8.programBank->exists(12));
    take();
    const auto block = volp({{5, 12}});
    feed(dump(4, 3, 3, block)); // more to follow: not imported
    feed({0xF0, 0x07, 0x42, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7}); // our request
    feed(dump(4, 0, 1, block));                                                           // the MIDI block
    for (int c = 0; c < 16; ++c) EXPECT_EQ(value(APT::ChannelRow(c, 11)), 1) << c;
    EXPECT_TRUE(take().params.isEmpty());
    // None of the three messages above counts as an import, so the code is still 3. It moves to 4
    // only with the complete dump of sub 3 below.
    EXPECT_EQ(state->qn8.master->ImportCode, 3);

    feed(dump(4, 3, 1, block));
    EXPECT_EQ(state->qn8.master->ImportCode, 4);
    EXPECT_EQ(value(APT::ChannelRow(5, 11)), 12);
    EXPECT_EQ(state->qn8.editBuffers[5]->image.GetData(), state->qn8.programBank->store.GetItem(12));
    // Channels 4 and 6 sit right beside the changed one, so an entry applied one place off would
    // show here.
    for (int c : {0, 4, 6, 15}) EXPECT_EQ(value(APT::ChannelRow(c, 11)), 1) << c;
    EXPECT_TRUE(statetest::QueuedWithFollowedRows(take().params, *state, 5,
                                                  DeviceCodes::ParamEntry(APT::ChannelRow(5, 11), 12)));
}

TEST_F(MidiInputRouting, HostFilterAndControllerHelper)
{
    // SysEx is held back from the host, while controllers and real-time bytes pass. The filter
    // also handles what it lets through, as the row for controller 74 shows.
    EXPECT_FALSE(state->Filter_MIDI_to_HOST(midi({0xF0, 0x07, 0xF7})));
    EXPECT_TRUE(state->Filter_MIDI_to_HOST(midi({0xB4, 74, 9})));
    EXPECT_EQ(value(APT::CcRow(4, 74)), 9);
    EXPECT_TRUE(state->Filter_MIDI_to_HOST(midi({0xF8})));

    state->CC_MESSAGE(4, 75, 11, false);
    state->CC_MESSAGE(4, 32, 11, false);
    state->CC_MESSAGE(4, 1, 11, false);
    // Channel 16 is one past the last valid index of 15, so this call must be harmless.
    // Controllers 32 and 1 keep out of the table here just as they do on the input path.
    state->CC_MESSAGE(16, 75, 11, false);
    EXPECT_EQ(value(APT::CcRow(4, 75)), 11);
    EXPECT_EQ(value(APT::CcRow(4, 32)), 0);
    EXPECT_EQ(value(APT::CcRow(4, 1)), 0);
}

class MidiInputRoutingThreads : public simstate::SimStateTest
{
protected:
    void feed(const Bytes& bytes) { state->handleIncomingMidiMessage(nullptr, midi(bytes)); }

    static bool contains(const std::vector<Bytes>& all, const Bytes& m)
    {
        return std::find(all.begin(), all.end(), m) != all.end();
    }
};

// An identity reply names the instrument and asks for its VolP block; a
// request that comes back through a loop does neither.
TEST_F(MidiInputRoutingThreads, IdentityReplyAsksForTheMasterVolP)
{
    const Bytes volpRequest{0xF0, 0x07, 0x42, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7};
    // After 7E and the device number, 06 01 is an identity request and 06 02 a reply. Only the
    // reply may mark the device as answered.
    feed({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    EXPECT_FALSE(state->deviceAnswered);
    EXPECT_FALSE(contains(received(), volpRequest));

    feed({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x42, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7});
    EXPECT_TRUE(state->deviceAnswered);
    EXPECT_EQ(state->deviceName, "VELMORAN CADRA QS");
    EXPECT_TRUE(contains(received(), volpRequest));
}
