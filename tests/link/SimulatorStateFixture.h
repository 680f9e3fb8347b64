#pragma once

#include "AppFolderFixture.h"
#include "PortTestSupport.h"
#include "TestSimulator.h"
#include "link/MidiCntrState.h"
#include "link/MidiPortSystem.h"
#include "sim/InstrumentSimulator.h"

#include <array>
#include <vector>

namespace simstate
{
using cqstest::sim;
using porttest::Bytes;
using porttest::simulatorOutPort;

// The seven controllers of one parameter edit on MIDI channel channel + 1.
inline std::vector<Bytes> qarMessages(int channel, std::array<int, 5> address, int value)
{
    const int status = 0xB0 + channel;
    const int v = value + 8192;
    return {{status, 110, address[0]}, {status, 111, address[1]}, {status, 112, address[2]},
            {status, 113, address[3]}, {status, 114, address[4]}, {status, 118, (v / 128) & 0x7F},
            {status, 119, v % 128}};
}

inline std::vector<Bytes> joined(std::vector<Bytes> a, const std::vector<Bytes>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A central state whose output is the simulator's port pair. What the
// simulator received is read up to a marker sent last, so every send made
// before has arrived.
class SimStateTest : public apptest::AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        sim().reset();
        state = porttest::stateSendingToSimulator();
        ASSERT_TRUE(state->midiOut->open);
    }

    void TearDown() override
    {
        state.reset();
        sim().reset();
    }

    // Every message the simulator took since the last call, the marker left out.
    std::vector<Bytes> received()
    {
        static const Bytes marker{0xF0, 0x7D, 0x01, 0xF7};
        state->midiOut->Send_SYSEX(porttest::blockOf(marker));
        for (size_t n = seen + 1;; ++n)
        {
            if (!sim().waitForMessages(n, porttest::timeoutMs)) return {{-1}};
            auto all = porttest::bytesOf(sim().getReceivedMessages());
            if (all.back() != marker) continue;
            std::vector<Bytes> got(all.begin() + static_cast<long>(seen), all.end() - 1);
            seen = all.size();
            return got;
        }
    }

    std::unique_ptr<MidiCntrState> state;
    size_t seen = 0;
};
} // namespace simstate
