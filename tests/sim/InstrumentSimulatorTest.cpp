#include <gtest/gtest.h>

#include "sim/InstrumentSimulator.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<int>;
constexpr int timeoutMs = 10000;

Bytes bytesOf(const juce::MemoryBlock& m)
{
    Bytes b;
    for (size_t i = 0; i < m.getSize(); ++i) b.push_back(static_cast<juce::uint8>(m[i]));
    return b;
}

juce::MemoryBlock blockOf(const Bytes& bytes)
{
    juce::MemoryBlock m;
    for (int b : bytes)
    {
        const auto byte = static_cast<juce::uint8>(b);
        m.append(&byte, 1);
    }
    return m;
}

const Bytes identityRequest{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
const Bytes identityReply{0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x42, 0x00,
                          0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7};

// A simulator whose answers are recorded with the thread and the time they left on.
struct Recorded
{
    struct Sent
    {
        Bytes bytes;
        std::thread::id thread;
        double timeMs;
    };

    std::mutex lock;
    std::vector<Sent> sent;
    InstrumentSimulator sim{[this](const juce::MemoryBlock& m)
                            {
                                std::lock_guard<std::mutex> l(lock);
                                sent.push_back({bytesOf(m), std::this_thread::get_id(),
                                                juce::Time::getMillisecondCounterHiRes()});
                            }};

    void send(const Bytes& bytes)
    {
        const auto m = blockOf(bytes);
        sim.receive(m.getData(), m.getSize());
    }

    std::vector<Sent> getSent()
    {
        std::lock_guard<std::mutex> l(lock);
        return sent;
    }

    std::vector<Bytes> sentBytes()
    {
        std::vector<Bytes> list;
        for (auto& s : getSent()) list.push_back(s.bytes);
        return list;
    }
};
} // namespace

TEST(InstrumentSimulatorThreads, AnswersTheIdentityRequestOnItsOwnThread)
{
    Recorded r;
    r.send({0xF0, 0x7E});
    r.send({0x7F, 0x06});
    r.send({0x01, 0xF7});
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    const auto sent = r.getSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, identityReply);
    EXPECT_NE(sent[0].thread, std::this_thread::get_id());
    EXPECT_EQ(r.sim.getReceivedPieces().size(), 3u);
    ASSERT_EQ(r.sim.getReceivedMessages().size(), 1u);
    EXPECT_EQ(bytesOf(r.sim.getReceivedMessages()[0]), identityRequest);
}

TEST(InstrumentSimulatorThreads, IdentityRequestsForOtherDevicesOrMalformedAreNotAnswered)
{
    Recorded r;
    r.send({0xF0, 0x7E, 0x05, 0x06, 0x01, 0xF7});       // another device
    r.send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0x00, 0xF7}); // too long
    r.send({0xF0, 0x7E, 0x7F, 0x06, 0x02, 0xF7});       // a reply, not a request
    r.send({0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7});       // its own device number: answered
    ASSERT_TRUE(r.sim.waitForMessages(4, timeoutMs));
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    r.sim.sendUnrequested(blockOf({0xF8}));
    ASSERT_TRUE(r.sim.waitForSent(2, timeoutMs));
    EXPECT_EQ(r.sentBytes(), (std::vector<Bytes>{identityReply, {0xF8}}));
}

TEST(InstrumentSimulatorThreads, SilentSimulatorAnswersNothingButStillSendsWhatItIsTold)
{
    Recorded r;
    r.sim.setSilent(true);
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForMessages(1, timeoutMs));
    const Bytes marker{0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7};
    r.sim.sendUnrequested(blockOf(marker));
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    EXPECT_EQ(r.sentBytes(), (std::vector<Bytes>{marker}));
}

TEST(InstrumentSimulatorThreads, LateAnswersLeaveNoEarlierThanTheDelay)
{
    Recorded r;
    constexpr int delayMs = 40;
    r.sim.setReplyDelayMs(delayMs);
    const double before = juce::Time::getMillisecondCounterHiRes();
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    const auto sent = r.getSent();
    EXPECT_EQ(sent[0].bytes, identityReply);
    EXPECT_GE(sent[0].timeMs - before, delayMs);
}

TEST(InstrumentSimulatorThreads, SelectCommandsCopyStoredObjectsIntoTheEditBuffers)
{
    Recorded r;
    const auto program = blockOf({1, 2, 3});
    const auto setup = blockOf({9, 8});
    r.sim.withMemory(
        [&](SimMemory& m)
        {
            m.objects[{InstrumentSimulator::programType, 300}] = program;
            m.objects[{InstrumentSimulator::setupType, 5}] = setup;
        });
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x03, 0x02, 0x2C, 0xF7}); // channel 3, program 300
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x04, 0x00, 0x07, 0xF7}); // channel 4, program 7: none
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x11, 0x00, 0x05, 0xF7});       // setup 5
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x40, 0x09, 0xF7});             // current channel 9
    r.send({0xF0, 0x07, 0x42, 0x01, 0x01, 0x40, 0x02, 0xF7});             // another device: ignored
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x40, 0x10, 0xF7});             // channel 16 does not exist
    ASSERT_TRUE(r.sim.waitForMessages(6, timeoutMs));
    r.sim.withMemory(
        [&](SimMemory& m)
        {
            EXPECT_EQ(m.programEdit[3], program);
            EXPECT_TRUE(m.programEdit[4].isEmpty());
            EXPECT_EQ(m.setupEdit, setup);
            EXPECT_EQ(m.currentChannel, 9);
        });
    EXPECT_EQ(r.sim.getSentCount(), 0u);
}

TEST(InstrumentSimulatorThreads, ResetRestoresThePowerOnState)
{
    Recorded r;
    r.sim.setSilent(true);
    r.sim.setReplyDelayMs(100000);
    r.sim.setObjectRefused(138, 12, true);
    r.sim.withMemory([](SimMemory& m) { m.master[3] = blockOf({1}); });
    r.send({0xF0, 0x01});
    ASSERT_TRUE(r.sim.isObjectRefused(138, 12));

    r.sim.reset();
    EXPECT_FALSE(r.sim.isObjectRefused(138, 12));
    EXPECT_TRUE(r.sim.getReceivedPieces().empty());
    r.sim.withMemory([](SimMemory& m) { EXPECT_TRUE(m.master[3].isEmpty()); });
    // The unfinished message is gone and the faults are off: a request is answered at once.
    r.send({0x7E, 0x7F, 0x06, 0x01, 0xF7});
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    EXPECT_EQ(r.sentBytes(), (std::vector<Bytes>{identityReply}));
    EXPECT_EQ(r.sim.getReceivedMessages().size(), 1u);
}
