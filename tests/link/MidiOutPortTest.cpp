/*
 * Checks when and in what order a MidiOutPort hands queued messages to its device. Blocks are
 * queued with a start time and sample rate, or for sending at once, and leave through the
 * background thread or when the port is closed. Most tests queue everything before starting the
 * thread, so the expected order doesn't depend on how fast the test runs. The device records what
 * arrives, and the last test also compares arrival times with the time the line needs for the
 * bytes.
 */
#include <gtest/gtest.h>

#include "PortTestSupport.h"
#include "link/MidiOutPort.h"
#include "link/VirtualMidiDevice.h"

using namespace porttest;

namespace
{
// Messages differ only in their value, which serves as a label for reading the order of arrival;
// ccBytes() gives the matching bytes.
juce::MidiMessage cc(int value)
{
    return juce::MidiMessage::controllerEvent(1, 7, value);
}
Bytes ccBytes(int value)
{
    return {0xB0, 0x07, value};
}

// Each pair is a value and its position in samples. The sample rate passed when sending turns the
// position into milliseconds.
juce::MidiBuffer block(std::initializer_list<std::pair<int, int>> valueAtPosition)
{
    juce::MidiBuffer b;
    for (auto [value, position] : valueAtPosition) b.addEvent(cc(value), position);
    return b;
}

struct SilentPort
{
    // Must stay declared before the port: the port's initialiser uses it, and members are
    // destroyed in reverse order, so the device is still there when the closing port sends its
    // remaining messages.
    std::shared_ptr<SilentMidiDevice> device = std::make_shared<SilentMidiDevice>("Silent", false, true);
    MidiOutPort port{device->getDeviceInfo(), std::make_unique<VirtualMidiOutDevice>(device)};
};

// Far enough in the past that everything based on it is due.
double past()
{
    return juce::Time::getMillisecondCounterHiRes() - 1000.0;
}
} // namespace

TEST(MidiOutPortThreads, BlocksGoOutInTimeOrderAndEqualTimesKeepTheirOrder)
{
    SilentPort s;
    const double t0 = past();
    s.port.sendBlockOfMessages(block({{3, 20}}), t0, 1000.0);         // t0 + 20
    s.port.sendBlockOfMessages(block({{1, 0}, {4, 60}}), t0, 2000.0); // t0, t0 + 30
    s.port.sendBlockOfMessages(block({{2, 0}}), t0, 1000.0);          // t0, after the first
    s.port.sendBlockOfMessages(block({{5, 0}}), t0 + 30, 1000.0);     // t0 + 30, after the second
    s.port.sendBlockOfMessages(block({{0, 0}, {6, 5}}), t0 - 1, 0.0); // no rate: all at t0 - 1
    EXPECT_EQ(s.port.getNumPendingMessages(), 7);

    s.port.startBackgroundThread();
    // By due time the values fall into place as 0 and 6 at t0 - 1, 1 and 2 at t0, 3 at t0 + 20,
    // then 4 and 5 at t0 + 30.
    ASSERT_TRUE(s.device->waitForReceived(7, timeoutMs));
    EXPECT_EQ(bytesOf(s.device->getReceived()),
              (std::vector<Bytes>{ccBytes(0), ccBytes(6), ccBytes(1), ccBytes(2), ccBytes(3), ccBytes(4),
                                  ccBytes(5)}));
}

TEST(MidiOutPortThreads, StoppingKeepsTheWaitingBlocksForTheRestart)
{
    SilentPort s;
    s.port.startBackgroundThread();
    EXPECT_TRUE(s.port.isBackgroundThreadRunning());
    s.port.sendBlockOfMessages(block({{1, 0}}), past(), 1000.0);
    ASSERT_TRUE(s.device->waitForReceived(1, timeoutMs));

    s.port.stopBackgroundThread();
    EXPECT_FALSE(s.port.isBackgroundThreadRunning());
    // Both messages are already due, yet with the thread stopped they only wait: two stay pending
    // and the device still has just the first one.
    s.port.sendBlockOfMessages(block({{2, 0}, {3, 1}}), past(), 1000.0);
    EXPECT_EQ(s.port.getNumPendingMessages(), 2);
    EXPECT_EQ(s.device->getReceived().size(), 1u);

    s.port.startBackgroundThread();
    ASSERT_TRUE(s.device->waitForReceived(3, timeoutMs));
    EXPECT_EQ(bytesOf(s.device->getReceived()), (std::vector<Bytes>{ccBytes(1), ccBytes(2), ccBytes(3)}));
}

TEST(MidiOutPortThreads, ClosingSendsEverythingStillWaitingTimedMessagesIncluded)
{
    auto s = std::make_unique<SilentPort>();
    // About 2.8 hours ahead, so this message can only arrive during the test if closing sends it
    // without waiting for its time.
    const double later = juce::Time::getMillisecondCounterHiRes() + 1.0e7;
    s->port.sendBlockOfMessages(block({{9, 0}}), later, 1000.0);
    s->port.sendBlockOfMessages(block({{1, 0}, {2, 3}}), past(), 1000.0);
    s->port.sendBlockOfMessagesNow(block({{3, 0}}));
    EXPECT_EQ(s->port.getNumPendingMessages(), 4);
    EXPECT_TRUE(s->device->getReceived().empty());

    // Keeps the device alive past the reset, which destroys the port and the fixture's own
    // reference to the device.
    const auto device = s->device;
    s.reset();
    // There is no wait here, so closing must have handed everything over before the destructor
    // returned, although the background thread was never started. The future message comes last
    // even though it was queued first.
    EXPECT_EQ(bytesOf(device->getReceived()),
              (std::vector<Bytes>{ccBytes(1), ccBytes(2), ccBytes(3), ccBytes(9)}));
}

TEST(MidiOutPortThreads, MessagesSentNowFollowTheTimedOnesAlreadyDue)
{
    SilentPort s;
    const double later = juce::Time::getMillisecondCounterHiRes() + 1.0e7;
    s.port.sendBlockOfMessages(block({{9, 0}}), later, 1000.0);
    s.port.sendBlockOfMessages(block({{1, 0}}), past(), 1000.0);
    // The message at position 1 isn't delayed by it; both go behind the due message and ahead of
    // the future one, which is the single message left pending below.
    s.port.sendBlockOfMessagesNow(block({{3, 0}, {4, 1}}));
    s.port.startBackgroundThread();
    ASSERT_TRUE(s.device->waitForReceived(3, timeoutMs));
    EXPECT_EQ(bytesOf(s.device->getReceived()), (std::vector<Bytes>{ccBytes(1), ccBytes(3), ccBytes(4)}));
    EXPECT_EQ(s.port.getNumPendingMessages(), 1);
    s.port.stopBackgroundThread();
}

TEST(MidiOutPortThreads, ALongSysExLeavesInPiecesOfTheSizeAsked)
{
    SilentPort s;
    // One byte more than two full pieces, so the last piece is nothing but the closing F7.
    const Bytes message = sysEx(513);
    const auto m = blockOf(message);
    s.port.sendSysEx(m.getData(), static_cast<int>(m.getSize()), 256);
    s.port.startBackgroundThread();
    ASSERT_TRUE(s.device->waitForReceived(3, timeoutMs));

    const auto pieces = bytesOf(s.device->getReceived());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 256u);
    EXPECT_EQ(pieces[1].size(), 256u);
    EXPECT_EQ(pieces[2], Bytes{0xF7});
    Bytes joined;
    for (auto& p : pieces) joined.insert(joined.end(), p.begin(), p.end());
    EXPECT_EQ(joined, message);
}

// Handed over at once, on the background thread or on close, every message
// reaches the device no sooner than the line has carried the one before it.
TEST(MidiOutPortThreads, EveryMessageWaitsForTheLineToCarryTheOneBefore)
{
    for (const bool closing : {false, true})
    {
        SCOPED_TRACE(closing ? "on close" : "on the background thread");
        auto device = std::make_shared<TimedDevice>("Timed");
        auto port = std::make_unique<MidiOutPort>(device->getDeviceInfo(),
                                                  std::make_unique<VirtualMidiOutDevice>(device));
        const Bytes dump = sysEx(700);
        const auto d = blockOf(dump);
        juce::MidiBuffer burst;
        for (int v = 0; v < 20; ++v)
        {
            // Controllers, notes and one-byte clocks alternate, so the required gap changes from
            // message to message.
            burst.addEvent(juce::MidiMessage::controllerEvent(1 + v % 3, 7, v), 0);
            burst.addEvent(juce::MidiMessage::noteOn(1, 40 + v, juce::uint8(90)), 0);
            burst.addEvent(juce::MidiMessage::midiClock(), 0);
        }
        port->sendBlockOfMessagesNow(burst);
        port->sendSysEx(d.getData(), static_cast<int>(d.getSize()), 256);
        port->sendBlockOfMessagesNow(burst);
        // Read after queueing and before anything can leave, so the total measured at the end
        // can't come out too short.
        const double start = juce::Time::getMillisecondCounterHiRes();
        if (closing)
            port.reset();
        else
            port->startBackgroundThread();
        // Each burst holds 20 * 3 = 60 messages, and the 700-byte dump leaves in pieces of 256,
        // 256 and 188 bytes: 2 * 60 + 3 = 123.
        ASSERT_TRUE(device->waitForCount(123));

        const auto arrivals = device->get();
        EXPECT_EQ(arrivals.size(), 123u);
        EXPECT_EQ(shortGaps(arrivals), std::vector<std::string>{});
        // 2 x 20 x (3 + 3 + 1) bytes and the dump, less the last message's own time.
        EXPECT_GE(arrivals.back().atMs - start, MidiLine::wireMs(2 * 20 * 7 + 700 - 1));
    }
}
