/*
 * Checks what the state does with a universal SysEx identity reply: how it names the instrument,
 * which flags it sets, which on-line or off-line code it queues and which port pair it stores
 * during a scan. Most tests build a reply from bytes, hand it straight to DeviceInq and then
 * compare the public fields, the drained queue, the settings and the bytes the simulator received.
 * The end-to-end tests call getPOLL instead and let the answer come back through an opened input,
 * so DeviceInq runs on the input's thread. They wait on the router before they read the state, and
 * they read it under stateLock.
 */
#include <gtest/gtest.h>

#include "SimulatorStateFixture.h"
#include "TestSimulator.h"
#include "link/SettingsIni.h"

#include <condition_variable>
#include <mutex>

using namespace simstate;

namespace
{
using porttest::identityRequest;
using Reply = juce::Array<juce::uint8>;

// Narrows each value to one byte, so only 0 to 255 come through unchanged. An empty list gives an
// empty reply.
Reply replyOf(const Bytes& bytes)
{
    Reply r;
    for (int b : bytes) r.add(static_cast<juce::uint8>(b));
    return r;
}

// Builds a complete 15-byte reply with the family code at indexes 6 and 7 and the member code at 8
// and 9, low byte first. For example (0x42, 0, 1, 0) gives F0 7E 00 06 02 07 42 00 01 00, four
// zero bytes and F7.
Reply identityReplyOf(int familyLow, int familyHigh, int memberLow, int memberHigh)
{
    return replyOf({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, familyLow, familyHigh, memberLow, memberHigh, 0x00,
                    0x00, 0x00, 0x00, 0xF7});
}

// Routes universal SysEx of the General Information kind into the identification, as a
// router that looks no further than bytes 1 and 3 would.
class IdentityRouter : public MidiInPortCallback
{
public:
    explicit IdentityRouter(MidiCntrState& s) : state(s) {}

    void handleIncomingMidiMessage(MidiInPort*, const juce::MidiMessage& message) override
    {
        Reply bytes;
        bytes.addArray(message.getRawData(), message.getRawDataSize());
        // The size test comes first because index 3 is read. Byte 4, which tells a request (1)
        // from a reply (2), is not looked at here, so DeviceInq gets both and has to tell them
        // apart itself.
        if (bytes.size() > 3 && bytes[1] == 0x7E && bytes[3] == 0x06) state.DeviceInq(bytes);
        {
            // Every message is counted, routed or not, and only after DeviceInq has returned. A
            // thread released by waitFor therefore sees the finished effect of the message.
            std::lock_guard<std::mutex> l(lock);
            ++handled;
        }
        changed.notify_all();
    }

    // Returns true once at least count messages have been handled, including those that came
    // before the call, because the condition is tested before sleeping. It returns false when
    // porttest::timeoutMs runs out.
    bool waitFor(int count)
    {
        std::unique_lock<std::mutex> l(lock);
        return changed.wait_for(l, std::chrono::milliseconds(porttest::timeoutMs),
                                [&] { return handled >= count; });
    }

private:
    MidiCntrState& state;
    std::mutex lock;
    std::condition_variable changed;
    int handled = 0;
};

class IdentificationThreads : public SimStateTest
{
protected:
    // Empties both queues but returns only the state codes; parameter entries are thrown away.
    // Tests also call it just to discard codes left from earlier steps, so that the next call
    // shows only what the step under test queued.
    juce::Array<juce::uint32> takeStates()
    {
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
        state->TakeQueues(states, params);
        return states;
    }

    void openInput(const juce::String& name)
    {
        // The router has to exist before the port is opened, because the port receives a raw
        // pointer to it. A failed assertion below leaves only this helper, not the calling test.
        router = std::make_unique<IdentityRouter>(*state);
        input =
            MidiPortSystem::openInputDevice(MidiPortSystem::getInputDevices().indexOf(name), router.get());
        ASSERT_NE(input, nullptr);
        input->start();
    }

    void TearDown() override
    {
        // The input is stopped and closed before the base class tears down, since its callbacks
        // reach the router and, through it, the state. Tests that never open an input arrive here
        // with a null pointer.
        if (input != nullptr) input->stop();
        input.reset();
        SimStateTest::TearDown();
    }

    juce::String settingsText() const { return AppFiles::SettingsFile().loadFileAsString(); }

    // Declared before input so that it is destroyed after it: members go in reverse order, and the
    // port still points at the router.
    std::unique_ptr<IdentityRouter> router;
    std::unique_ptr<MidiInPort> input;
};
} // namespace

TEST_F(IdentificationThreads, NameTable)
{
    struct Case
    {
        int familyLow, familyHigh, memberLow, memberHigh;
        const char* name;
        bool unknown;
    };
    // Name and flag follow separate rules. In these rows the flag depends on the low member byte
    // alone: 1 gives false, while 0, 2 and 3 give true. For family 0x00, 0x40 the high member byte
    // picks the name, and the unlisted 12 gives the unknown text although the flag stays false.
    // For 0x42 and 0x41 a low member byte other than 1 gives that text. Family 0x10 leaves the
    // name alone.
    const Case cases[] = {
        {0x00, 0x40, 1, 10, "VELMORAN QN8M", false},
        {0x00, 0x40, 1, 11, "VELMORAN TD6", false},
        {0x00, 0x40, 1, 15, "VELMORAN QN8R", false},
        {0x00, 0x40, 1, 16, "VELMORAN TD7", false},
        {0x00, 0x40, 1, 19, "VELMORAN LUMEN", false},
        {0x00, 0x40, 1, 64, "VELMORAN QN8", false},
        {0x00, 0x40, 1, 12, "Connected - Device Unknown", false},
        {0x00, 0x40, 3, 10, "VELMORAN QN8M", true},
        {0x42, 0x00, 1, 0, "VELMORAN CADRA QS", false},
        {0x41, 0x00, 1, 0, "VELMORAN CADRA", false},
        {0x42, 0x00, 2, 0, "Connected - Device Unknown", true},
        {0x41, 0x00, 0, 0, "Connected - Device Unknown", true},
        {0x42, 0x40, 1, 10, "VELMORAN CADRA QS", false},
        {0x10, 0x00, 1, 0, "before", false},
        {0x10, 0x00, 2, 0, "before", true},
    };
    for (const auto& c : cases)
    {
        // Name and flag are reset for every row, so an expected "before" means that the reply left
        // the name untouched.
        state->deviceName = "before";
        state->deviceUnknown = false;
        state->DeviceInq(identityReplyOf(c.familyLow, c.familyHigh, c.memberLow, c.memberHigh));
        EXPECT_EQ(state->deviceName, c.name) << c.familyLow << " " << c.memberHigh;
        EXPECT_EQ(state->deviceUnknown, c.unknown) << c.familyLow << " " << c.memberHigh;
        EXPECT_TRUE(state->deviceAnswered);
    }
}

// The reply changes nothing the instrument holds: nothing is sent back.
TEST_F(IdentificationThreads, ReplyNamesTheInstrumentAndGoesOnLineSendingNothing)
{
    state->deviceAnswered = false;
    takeStates();
    state->DeviceInq(
        replyOf({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x42, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7}));
    EXPECT_EQ(state->deviceName, "VELMORAN CADRA QS");
    EXPECT_FALSE(state->deviceUnknown);
    EXPECT_TRUE(state->deviceAnswered);
    EXPECT_EQ(takeStates(), juce::Array<juce::uint32>{DeviceCodes::online});
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

// A reply too short to carry the member code names nothing but stops the row sends; the
// rest of the handling still runs.
TEST_F(IdentificationThreads, ShortRepliesMarkTheDeviceUnknown)
{
    // The replies break off at different depths. The first has nothing after the 0x02, the second
    // adds 0x07, and the third also has the low family byte 0x42 at index 6. Only the third gets
    // far enough to choose a family, so only its name changes.
    const Bytes shortReplies[] = {
        {0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7},
        {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0xF7},
        {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x42, 0xF7},
    };
    const char* names[] = {"before", "before", "Connected - Device Unknown"};
    for (size_t i = 0; i < std::size(shortReplies); ++i)
    {
        state->deviceName = "before";
        state->deviceUnknown = false;
        state->deviceAnswered = false;
        takeStates();
        state->DeviceInq(replyOf(shortReplies[i]));
        EXPECT_TRUE(state->deviceUnknown) << i;
        EXPECT_EQ(state->deviceName, names[i]) << i;
        EXPECT_TRUE(state->deviceAnswered) << i;
        EXPECT_EQ(takeStates(), juce::Array<juce::uint32>{DeviceCodes::online}) << i;
    }
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

// An echo of the system's own request is not a reply: it must not mark the device
// answered, stop the row sends or fix a port pair during a scan.
TEST_F(IdentificationThreads, EchoOfTheRequestAndOtherMessagesAreIgnored)
{
    // A scan with a whole port pair is set up, so a message wrongly taken for a reply would store
    // 7 and 8 in the settings.
    state->scanActive = true;
    state->scanInPort = 7;
    state->scanOutPort = 8;
    const auto settingsBefore = state->SettingsStrings;
    const auto fileBefore = settingsText();
    takeStates();
    // The second entry carries a full family and member code, so only the 0x01 at byte 4 marks it
    // as no reply. The others have 0x03 there, end before byte 4, are empty, or have 0x7D instead
    // of 0x7E at byte 1.
    const Bytes ignored[] = {identityRequest,
                             {0xF0, 0x7E, 0x00, 0x06, 0x01, 0x07, 0x42, 0x00, 0x01, 0x00, 0xF7},
                             {0xF0, 0x7E, 0x00, 0x06, 0x03, 0xF7},
                             {0xF0, 0x7E, 0x00, 0x06},
                             {},
                             {0xF0, 0x7D, 0x00, 0x06, 0x02, 0xF7}};
    for (const auto& m : ignored) state->DeviceInq(replyOf(m));
    EXPECT_FALSE(state->deviceAnswered);
    EXPECT_FALSE(state->deviceUnknown);
    EXPECT_TRUE(state->deviceName.isEmpty());
    EXPECT_EQ(state->SettingsStrings, settingsBefore);
    EXPECT_EQ(settingsText(), fileBefore);
    EXPECT_TRUE(takeStates().isEmpty());
    EXPECT_EQ(received(), std::vector<Bytes>{});
    EXPECT_FALSE(MidiCntrState::IsIdentityReply(replyOf(identityRequest)));
    EXPECT_TRUE(MidiCntrState::IsIdentityReply(identityReplyOf(0x42, 0, 1, 0)));
}

// With scanActive set and both port numbers named, a reply stores them as text, here "3" and "4",
// and writes them out at once. Loading the file again checks the copy on disk apart from the one
// in memory.
TEST_F(IdentificationThreads, ReplyDuringAScanStoresThePortPair)
{
    state->scanActive = true;
    state->scanInPort = 3;
    state->scanOutPort = 4;
    state->DeviceInq(identityReplyOf(0x42, 0, 1, 0));
    EXPECT_EQ(state->SettingsStrings[SettingsIni::midiInPort], "3");
    EXPECT_EQ(state->SettingsStrings[SettingsIni::midiOutPort], "4");
    const auto onDisk = SettingsIni::Load(AppFiles::SettingsFile());
    EXPECT_EQ(onDisk[SettingsIni::midiInPort], "3");
    EXPECT_EQ(onDisk[SettingsIni::midiOutPort], "4");
}

// While the scan names no whole pair (it steps through the pairs, and a reply
// may be late for the pair just asked) a reply stores nothing.
TEST_F(IdentificationThreads, ReplyDuringAScanWithoutANamedPairStoresNothing)
{
    state->scanActive = true;
    const auto settingsBefore = state->SettingsStrings;
    const auto fileBefore = settingsText();
    // A port number of 0 stands for no port, so these pairs name neither side, only the input and
    // only the output.
    for (const auto& [in, out] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 4}})
    {
        state->scanInPort = in;
        state->scanOutPort = out;
        state->DeviceInq(identityReplyOf(0x42, 0, 1, 0));
        EXPECT_TRUE(state->deviceAnswered) << in << " " << out;
        EXPECT_EQ(state->SettingsStrings, settingsBefore) << in << " " << out;
        EXPECT_EQ(settingsText(), fileBefore) << in << " " << out;
    }
}

TEST_F(IdentificationThreads, PollClearsTheAnswerQueuesOffLineAndSendsTheRequest)
{
    state->deviceAnswered = true;
    takeStates();
    state->getPOLL();
    EXPECT_FALSE(state->deviceAnswered);
    EXPECT_EQ(takeStates(), juce::Array<juce::uint32>{DeviceCodes::offline});
    EXPECT_EQ(received(), std::vector<Bytes>{identityRequest});

    // With the output closed the request cannot leave, yet the old answer must still be cleared
    // and the off-line code queued.
    state->midiOut->Deactivate_Port();
    state->deviceAnswered = true;
    state->getPOLL();
    EXPECT_FALSE(state->deviceAnswered);
    EXPECT_EQ(takeStates(), juce::Array<juce::uint32>{DeviceCodes::offline});
}

TEST_F(IdentificationThreads, SimulatorAnswersThePollEndToEnd)
{
    // The input is opened before the poll, so that a listener is already there when the answer
    // comes.
    openInput(SimulatorPort::portName);
    state->getPOLL();
    ASSERT_TRUE(router->waitFor(1));
    {
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_TRUE(state->deviceAnswered);
        EXPECT_EQ(state->deviceName, "VELMORAN CADRA QS");
        EXPECT_FALSE(state->deviceUnknown);
    }
    // Only the request went out; the instrument's edit buffers took nothing.
    EXPECT_EQ(received(), std::vector<Bytes>{identityRequest});
    EXPECT_TRUE(sim().getQarEdits().empty());
}

TEST_F(IdentificationThreads, AnotherInstrumentStopsRowSendsEndToEnd)
{
    // Set before the poll, because the simulator's answer carries this identity. The low member
    // byte 2 is the value that NameTable expects to be unknown.
    sim().setIdentity(0x42, 0x00, 0x02, 0x00);
    openInput(SimulatorPort::portName);
    state->getPOLL();
    ASSERT_TRUE(router->waitFor(1));
    {
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_TRUE(state->deviceUnknown);
        EXPECT_EQ(state->deviceName, "Connected - Device Unknown");
    }
    // Neither row may reach the instrument while deviceUnknown is set, so the request stays the
    // only message received.
    state->Send_PARAM(10, 3);
    state->Send_PARAM(27, 3);
    EXPECT_EQ(received(), std::vector<Bytes>{identityRequest});
}

TEST_F(IdentificationThreads, EchoedRequestIsIgnoredEndToEnd)
{
    auto echo = std::make_shared<EchoMidiDevice>("Identity Echo");
    MidiPortSystem::addVirtualDevice(echo);
    // Activate_Port counts from 1 while indexOf counts from 0. A name that is not found gives -1 +
    // 1 = 0, which opens nothing and is caught by the next assertion.
    state->midiOut->Activate_Port(MidiPortSystem::getOutputDevices().indexOf("Identity Echo") + 1);
    ASSERT_TRUE(state->midiOut->open);
    openInput("Identity Echo");
    const auto fileBefore = settingsText();
    state->scanActive = true;
    state->scanInPort = 9;
    state->scanOutPort = 9;
    state->getPOLL();
    ASSERT_TRUE(router->waitFor(1));
    {
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_FALSE(state->deviceAnswered);
        EXPECT_FALSE(state->deviceUnknown);
    }
    EXPECT_EQ(settingsText(), fileBefore);
    // Both ports are closed before the device they are attached to is removed.
    input->stop();
    input.reset();
    state->midiOut->Deactivate_Port();
    MidiPortSystem::removeVirtualDevice(echo.get());
}
