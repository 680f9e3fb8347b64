#pragma once

#include "sim/InstrumentSimulator.h"
#include "tests/link/PortTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace simtest
{
using porttest::Bytes;

// The seven controllers of one parameter edit on a channel.
inline Bytes qar(int channel, int domain, int part, int block, int item, int param, int value)
{
    const int v = value + 8192;
    Bytes b;
    for (const auto& [cc, data] : std::vector<std::pair<int, int>>{{110, domain},
                                                                   {111, part},
                                                                   {112, block},
                                                                   {113, item},
                                                                   {114, param},
                                                                   {118, (v >> 7) & 0x7F},
                                                                   {119, v & 0x7F}})
        b.insert(b.end(), {0xB0 | channel, cc, data});
    return b;
}

// The request that stores the edit buffer of a type as item id of a bank,
// under a name of 16 characters (padded with blanks).
inline Bytes storeRequest(int type, int id, int bank, const char* name)
{
    Bytes b{0xF0, 0x07, 0x42, 0x01, 0x00, type, id / 128, id % 128, bank, 0, 0, 0x11};
    for (int i = 0; i < 16; ++i) b.push_back(i < static_cast<int>(strlen(name)) ? name[i] : ' ');
    for (int v : {0, 0, 0xF7}) b.push_back(v);
    return b;
}

// A simulator whose answers are kept; each send waits until the simulator
// has handled what it sent.
struct Driven
{
    Driven() { sim.seedFactoryBanks(); }

    void send(const Bytes& bytes)
    {
        const auto m = porttest::blockOf(bytes);
        sim.receive(m.getData(), m.getSize());
        // The parser makes one message of a SysEx and one of each controller.
        handled += bytes.front() == 0xF0 ? 1 : bytes.size() / 3;
        ASSERT_TRUE(sim.waitForMessages(handled, porttest::timeoutMs));
    }

    // Sends a request and gives the answer it brings.
    Bytes ask(const Bytes& request)
    {
        const size_t before = sim.getSentCount();
        send(request);
        if (!sim.waitForSent(before + 1, porttest::timeoutMs)) return {};
        std::lock_guard<std::mutex> l(lock);
        return answers.back();
    }

    juce::MemoryBlock program(int channel)
    {
        return sim.withMemory([channel](SimMemory& m)
                              { return m.programEdit[static_cast<size_t>(channel)]; });
    }
    juce::MemoryBlock setup()
    {
        return sim.withMemory([](SimMemory& m) { return m.setupEdit; });
    }

    std::mutex lock;
    std::vector<Bytes> answers;
    size_t handled = 0;
    InstrumentSimulator sim{[this](const juce::MemoryBlock& m)
                            {
                                std::lock_guard<std::mutex> l(lock);
                                answers.push_back(porttest::bytesOf(m));
                            }};
};
} // namespace simtest
