/*
 * Drives the simulator with raw messages, then looks into its memory and counts its answers. The
 * wrapper's callback counts what the simulator sends back. Work may still be pending when receive
 * returns, so the tests wait for the number of messages handled before they check results.
 */
#include <gtest/gtest.h>

#include "sim/InstrumentSimulator.h"
#include "tests/link/PortTestSupport.h"
#include "tests/sim/SimTestSupport.h"

#include <mutex>
#include <vector>

namespace
{
using porttest::blockOf;
using porttest::Bytes;
using porttest::timeoutMs;
using simtest::storeRequest;

// An image as the simulator keeps it: 20 name bytes, then the object bytes.
juce::MemoryBlock image(const char* name, int objectBytes, int seed)
{
    // For example, image("Gig", 300, 7) is 320 bytes: the name, 17 spaces, then 7, 8, 9 and on,
    // wrapping at a byte. A name must fit in 20 bytes.
    juce::MemoryBlock m(20 + static_cast<size_t>(objectBytes));
    m.fillWith(' ');
    memcpy(m.getData(), name, strlen(name));
    for (int i = 0; i < objectBytes; ++i) m[20 + static_cast<size_t>(i)] = static_cast<char>(seed + i);
    return m;
}

struct Sim
{
    // The lock and the count come before the simulator, so they outlive it and its callback can
    // use them to the end.
    std::mutex lock;
    int sent = 0;
    InstrumentSimulator sim{[this](const juce::MemoryBlock&)
                            {
                                std::lock_guard<std::mutex> l(lock);
                                ++sent;
                            }};

    void send(const Bytes& bytes)
    {
        const auto m = blockOf(bytes);
        sim.receive(m.getData(), m.getSize());
    }
};
} // namespace

TEST(SimulatorStoreThreads, StoreRequestPutsTheEditBufferUnderTheNumberWithItsName)
{
    Sim s;
    s.sim.withMemory(
        [&](SimMemory& m)
        {
            m.programEdit[3] = image("Old Program", 600, 1);
            m.setupEdit = image("Old Setup", 300, 7);
        });
    s.send(storeRequest(2, 1100, 3, "Brass Stack"));
    s.send(storeRequest(11, 1025, 0, "Gig"));
    // A request without data in the edit buffer stores nothing.
    s.send(storeRequest(2, 1101, 5, "Empty"));
    // The refused third request counts as handled too.
    ASSERT_TRUE(s.sim.waitForMessages(3, timeoutMs));

    s.sim.withMemory(
        [&](SimMemory& m)
        {
            ASSERT_EQ(m.objects.count({138, 1100}), 1u);
            EXPECT_EQ(m.objects[std::make_pair(138, 1100)], image("Brass Stack", 600, 1));
            ASSERT_EQ(m.objects.count({155, 1025}), 1u);
            // The rest of the longer old name must be blanked, not left behind "Gig".
            EXPECT_EQ(m.objects[std::make_pair(155, 1025)], image("Gig", 300, 7));
            EXPECT_EQ(m.objects.count({138, 1101}), 0u);
        });
    EXPECT_EQ(s.sent, 0);
}

TEST(SimulatorStoreThreads, StallsAfterTheGivenNumberOfAnswers)
{
    Sim s;
    const Bytes identity{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    s.sim.setStallAfter(2);
    for (int i = 0; i < 4; ++i) s.send(identity);
    ASSERT_TRUE(s.sim.waitForMessages(4, timeoutMs));
    ASSERT_TRUE(s.sim.waitForSent(2, timeoutMs));
    // Four requests were handled but two answered, so this wait runs out its 100 ms.
    EXPECT_FALSE(s.sim.waitForSent(3, 100));

    // A negative number lifts the stall, and the third answer arrives.
    s.sim.setStallAfter(-1);
    s.send(identity);
    EXPECT_TRUE(s.sim.waitForSent(3, timeoutMs));
}
