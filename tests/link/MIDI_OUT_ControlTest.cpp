/*
 * Drives the MIDI output against a simulated instrument and against silent and echo devices, and
 * checks which bytes leave, in what order and how early. A test opens a port by its number, calls
 * the Send_ methods and compares the collected messages with an expected list. Messages arrive
 * some time after the call, so a marker sent last shows where the list ends. A call that must send
 * nothing is checked in the same way: the marker arrives and nothing extra stands before it.
 */
#include <gtest/gtest.h>

#include "PortTestSupport.h"
#include "TestSimulator.h"
#include "link/MIDI_OUT_Control.h"
#include "link/MidiPortSystem.h"
#include "sim/InstrumentSimulator.h"

#include <functional>

using namespace porttest;

namespace
{
// The output under test, with the simulator's input open so that its answers can be seen.
class MIDI_OUT_ControlThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests share one simulator, so messages left by an earlier test are dropped before
        // the input opens.
        sim().reset();
        input = porttest::openSimulatorInput(answers);
        ASSERT_NE(input, nullptr);
    }

    static InstrumentSimulator& sim() { return cqstest::simulator(); }

    // Everything the simulator got up to and including the marker, sent last.
    std::vector<Bytes> receivedUpToMarker()
    {
        out.Send_SYSEX(blockOf(marker));
        for (size_t n = 1;; ++n)
        {
            // Each round asks for one message more than the last, until the newest one is the
            // marker. A timeout returns an empty list, which matches no expectation here because
            // each of them contains the marker.
            if (!sim().waitForMessages(n, timeoutMs)) return {};
            auto got = bytesOf(sim().getReceivedMessages());
            if (got.back() == marker) return got;
        }
    }

    // Declared before input, which delivers into it, so that it outlives the port.
    Collector answers;
    std::unique_ptr<MidiInPort> input;
    MIDI_OUT_Control out;
};
} // namespace

TEST_F(MIDI_OUT_ControlThreads, ActivatePortOpensTheNthOutputAndNothingBelowOne)
{
    ScopedDevice first(std::make_shared<SilentMidiDevice>("Silent 1", false, true), 0);
    ScopedDevice second(std::make_shared<SilentMidiDevice>("Silent 2", false, true), 1);
    // The virtual devices follow the real outputs. With two real ones, Silent 1 is port 3, Silent
    // 2 is port 4 and the simulator is port 5; real + 4, here 6, lies past the end.
    const int real = juce::MidiOutput::getAvailableDevices().size();

    for (int port : {0, -1, real + 4})
    {
        out.Activate_Port(port);
        EXPECT_FALSE(out.open) << port;
        EXPECT_EQ(out.getPortName(), "");
    }

    out.Activate_Port(real + 2);
    ASSERT_TRUE(out.open);
    EXPECT_EQ(out.getPortName(), "Silent 2");
    out.Send_CC(1, 7, 1);
    ASSERT_TRUE(second.device->waitForReceived(1, timeoutMs));
    EXPECT_EQ(bytesOf(second.device->getReceived()), (std::vector<Bytes>{{0xB0, 0x07, 0x01}}));

    out.Activate_Port(real + 3);
    ASSERT_TRUE(out.open);
    EXPECT_EQ(out.getPortName(), SimulatorPort::portName);
    // The marker on its own shows that the controller sent while Silent 2 was open did not reach
    // the simulator as well.
    EXPECT_EQ(receivedUpToMarker(), (std::vector<Bytes>{marker}));
    EXPECT_TRUE(first.device->getReceived().empty());

    out.Activate_Port(0);
    EXPECT_FALSE(out.open);
}

TEST_F(MIDI_OUT_ControlThreads, NothingIsSentWhileNoPortIsOpen)
{
    const auto sendEverything = [this]
    {
        juce::MidiBuffer buffer;
        buffer.addEvent(juce::MidiMessage::controllerEvent(1, 7, 1), 0);
        out.Send_CC(1, 7, 100);
        out.Send_NoteOn(1, 60, 100);
        out.Send_NoteOff(1, 60);
        out.Send_PitchBend(1, 0);
        out.Send_AfterTouch(1, 60, 1);
        out.Send_ChannelPressure(1, 1);
        out.Send_PrCh(1, 1);
        out.SEND_MIDI(buffer);
        out.Send_BUFFER_AFTER(buffer, 0, 1000.0);
        out.Send_SYSEX(blockOf(identityRequest));
        out.Send_SYSEX(blockOf(sysEx(300)));
        out.Send_THRU(juce::MidiMessage::controllerEvent(1, 7, 1));
        out.Send_MESSAGE_AFTER(juce::MidiMessage::controllerEvent(1, 7, 1), 0, 0, 1000.0);
    };

    // Run once before a port was ever opened, and again below after one was opened and closed.
    sendEverything();
    out.Activate_Port(simulatorOutPort());
    out.Deactivate_Port(0);
    EXPECT_FALSE(out.open);
    sendEverything();

    // Opening the port afterwards shows that nothing was kept for later, since a held message
    // would arrive ahead of the marker.
    out.Activate_Port(simulatorOutPort());
    EXPECT_EQ(receivedUpToMarker(), (std::vector<Bytes>{marker}));
}

TEST_F(MIDI_OUT_ControlThreads, ChannelAndProgramLimits)
{
    out.Activate_Port(simulatorOutPort());
    // Channels above 16 or below 0 are dropped, and 0 counts as channel 1. Program change differs:
    // channel 17 goes out on 16 (0xCF), while program 128 is dropped. Controller number and value
    // keep their low seven bits, so 200 becomes 72 (0x48) and 300 becomes 44 (0x2C). Send_THRU
    // holds back controllers 98, 99, 6 and 38, which carry parameter numbers and data entry.
    const std::vector<std::pair<std::function<void()>, std::vector<Bytes>>> cases{
        {[&] { out.Send_CC(17, 7, 100); }, {}},
        {[&] { out.Send_CC(-1, 7, 100); }, {}},
        {[&] { out.Send_CC(0, 7, 100); }, {{0xB0, 0x07, 0x64}}},
        {[&] { out.Send_CC(16, 1, 2); }, {{0xBF, 0x01, 0x02}}},
        {[&] { out.Send_CC(3, 200, 300); }, {{0xB2, 0x48, 0x2C}}},
        {[&] { out.Send_NoteOn(2, 60, 100); }, {{0x91, 0x3C, 0x64}}},
        {[&] { out.Send_NoteOn(17, 60, 100); }, {}},
        {[&] { out.Send_NoteOff(2, 60); }, {{0x81, 0x3C, 0x00}}},
        {[&] { out.Send_NoteOff(-3, 60); }, {}},
        {[&] { out.Send_PitchBend(1, 8192); }, {{0xE0, 0x00, 0x40}}},
        {[&] { out.Send_PitchBend(18, 8192); }, {}},
        {[&] { out.Send_AfterTouch(1, 60, 50); }, {{0xA0, 0x3C, 0x32}}},
        {[&] { out.Send_AfterTouch(17, 60, 50); }, {}},
        {[&] { out.Send_ChannelPressure(1, 70); }, {{0xD0, 0x46}}},
        {[&] { out.Send_ChannelPressure(20, 70); }, {}},
        {[&] { out.Send_PrCh(1, 128); }, {}},
        {[&] { out.Send_PrCh(1, 127); }, {{0xC0, 0x7F}}},
        {[&] { out.Send_PrCh(17, 5); }, {{0xCF, 0x05}}},
        {[&] { out.Send_THRU(juce::MidiMessage::controllerEvent(1, 98, 1)); }, {}},
        {[&] { out.Send_THRU(juce::MidiMessage::controllerEvent(1, 99, 1)); }, {}},
        {[&] { out.Send_THRU(juce::MidiMessage::controllerEvent(1, 6, 1)); }, {}},
        {[&] { out.Send_THRU(juce::MidiMessage::controllerEvent(1, 38, 1)); }, {}},
        {[&] { out.Send_THRU(juce::MidiMessage::controllerEvent(1, 7, 5)); }, {{0xB0, 0x07, 0x05}}},
        {[&] { out.Send_THRU(juce::MidiMessage::noteOn(1, 1, juce::uint8(2))); }, {{0x90, 0x01, 0x02}}},
        {[&] { out.Send_MESSAGE_AFTER(juce::MidiMessage::programChange(1, 3), 0, 100000, 1000.0); },
         {{0xC0, 0x03}}},
    };

    // The cases share one port, so their bytes form a single list and the order is checked too.
    // The last case has 0 as its second argument and goes out at once, although 100000 at 1000 per
    // second would mean 100 s.
    std::vector<Bytes> expected;
    for (auto& [send, bytes] : cases)
    {
        send();
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    expected.push_back(marker);
    EXPECT_EQ(receivedUpToMarker(), expected);
}

// Delays and rates set the earliest time a message may leave; an echo port shows when it did.
TEST_F(MIDI_OUT_ControlThreads, DelayedMessagesLeaveNoEarlierThanTheirTime)
{
    EchoLoop echo;
    out.Activate_Port(echo.open());

    // Taken before the first send, so the measured times can only come out longer than the real
    // delay.
    const double start = juce::Time::getMillisecondCounterHiRes();
    juce::MidiBuffer later;
    later.addEvent(juce::MidiMessage::controllerEvent(1, 7, 2), 40); // 20 ms at 2000 per second
    // 10 ms plus 20 ms for sample 40 makes 30 ms. The next call reaches the same 30 ms as 20 plus
    // 10 at 1000 per second.
    out.Send_BUFFER_AFTER(later, 10, 2000.0);
    out.Send_MESSAGE_AFTER(juce::MidiMessage::controllerEvent(1, 7, 3), 20, 10, 1000.0);
    out.Send_CC(1, 7, 1);
    ASSERT_TRUE(echo.received.waitFor(3));

    int delayed = 0;
    for (auto& r : echo.received.get())
    {
        // The undelayed message has no earliest time, and it may arrive before or after the
        // others.
        if (r.bytes == Bytes{0xB0, 0x07, 0x01}) continue;
        ++delayed;
        EXPECT_GE(r.atMs - start, 30.0);
    }
    EXPECT_EQ(delayed, 2);
    // The echo device is local to this test while the output belongs to the fixture and lives
    // longer, so the port is closed here first.
    out.Deactivate_Port(0);
}

TEST_F(MIDI_OUT_ControlThreads, SysExUpTo256BytesGoesWholeLongerInPiecesOf256)
{
    out.Activate_Port(simulatorOutPort());
    const Bytes m256 = sysEx(256), m257 = sysEx(257), m513 = sysEx(513);
    out.Send_SYSEX(blockOf(m256));
    out.Send_SYSEX(blockOf(m257));
    out.Send_SYSEX(blockOf(m513));
    ASSERT_TRUE(sim().waitForMessages(3, timeoutMs));

    EXPECT_EQ(bytesOf(sim().getReceivedMessages()), (std::vector<Bytes>{m256, m257, m513}));
    std::vector<size_t> pieceSizes;
    for (auto& p : sim().getReceivedPieces()) pieceSizes.push_back(p.getSize());
    // 256 bytes go whole, 257 as 256 + 1 and 513 as 256 + 256 + 1, six pieces in all. The
    // simulator joins them again, so the messages above compare as whole ones.
    EXPECT_EQ(pieceSizes, (std::vector<size_t>{256, 256, 1, 256, 256, 1}));
    EXPECT_EQ(sim().getDiscardedSysExCount(), 0);
}

// A long SysEx joins the line behind the blocks still waiting for it: it neither drops nor
// overtakes them.
TEST_F(MIDI_OUT_ControlThreads, ALongSysExKeepsOrderWithWaitingBlocksAndDropsNothing)
{
    out.Activate_Port(simulatorOutPort());
    constexpr int edits = 100;
    std::vector<Bytes> expected;
    for (int e = 0; e < edits; ++e)
    {
        juce::MidiBuffer qar;
        for (int cc : {110, 111, 112, 113, 114, 118, 119})
        {
            qar.addEvent(juce::MidiMessage::controllerEvent(1, cc, e), 0);
            expected.push_back({0xB0, cc, e});
        }
        out.SEND_MIDI(qar);
    }
    // Sent on channel 2, so it cannot be mistaken for one of the edits, which are all on channel
    // 1.
    const Bytes delayed{0xB1, 0x07, 0x63};
    juce::MidiBuffer later;
    later.addEvent(juce::MidiMessage(delayed[0], delayed[1], delayed[2]), 0);
    out.Send_BUFFER_AFTER(later, 20, 1000.0);
    const Bytes longMessage = sysEx(300);
    out.Send_SYSEX(blockOf(longMessage));
    expected.push_back(longMessage);

    // 100 edits of seven controllers make 700 messages. The long one makes 701, and the delayed
    // one, which is not in the expected list, makes 702.
    ASSERT_TRUE(sim().waitForMessages(expected.size() + 1, timeoutMs));
    auto got = bytesOf(sim().getReceivedMessages());
    // The delayed block goes out at its time, which may fall before or after the long message.
    const auto at = std::find(got.begin(), got.end(), delayed);
    // Checked before the erase, because erasing the end iterator is undefined.
    ASSERT_NE(at, got.end());
    got.erase(at);
    EXPECT_EQ(got, expected);
}

TEST_F(MIDI_OUT_ControlThreads, TheIdentityRequestIsAnsweredOnTheInputThread)
{
    out.Activate_Port(simulatorOutPort());
    out.Send_SYSEX(blockOf(identityRequest));
    ASSERT_TRUE(answers.waitFor(1));
    const auto got = answers.get();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, identityReply);
    // The callback names the port that delivered the message and runs on a thread other than the
    // test's, so a receiver has to guard what it shares.
    EXPECT_EQ(got[0].source, input.get());
    EXPECT_NE(got[0].thread, std::this_thread::get_id());
}
