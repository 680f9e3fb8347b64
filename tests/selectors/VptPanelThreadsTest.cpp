#include "VptFixtures.h"
#include "base/OwnSysEx.h"
#include "link/SimulatorStateFixture.h"
#include "protocol/SysExPacking.h"
#include "selectors/VinfoPclass.h"

namespace
{
using namespace vpt;
using simstate::sim;

// The panel on a central state whose output is the simulator's.
class VptPanelThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        load(*state, channel, tableProgram());
        panel = std::make_unique<VinfoPclass>(*state);
        panel->ShowMe(channel, 16, 64, 992, 704);
    }
    void TearDown() override
    {
        panel.reset();
        SimStateTest::TearDown();
    }

    static constexpr int channel = 6;
    std::unique_ptr<VinfoPclass> panel;
};
} // namespace

// An entry value set through the overlay leaves for the instrument as an
// edit of block 9, item the entry, on the panel's channel, and is written
// into the edit buffer, where the table shows it.
TEST_F(VptPanelThreads, AnEditReachesTheInstrumentAndTheEditBuffer)
{
    panel->Select(1, 5);
    ASSERT_EQ(take(panel->events).size(), 0u);
    panel->valueEditor->dispatchPendingMessages();
    ASSERT_EQ(take(panel->events).size(), 1u);

    // What the overlay does with the value the user sets.
    panel->valueEditor->setValue(64, true, true);
    ASSERT_TRUE(pumpUntil([&] { return !sim().getQarEdits(channel).empty(); }));
    EXPECT_EQ(sim().getQarEdits(channel).back(), (InstrumentSimulator::QarEdit{channel, 1, 0, 9, 1, 1, 64}));
    ASSERT_TRUE(pumpUntil([&] { return entryBytes(*state, channel, 1).first == 64; }));
    EXPECT_EQ(panel->grid->getCaption(1, 5), "64");

    panel->Select(1, 4);
    panel->valueEditor->dispatchPendingMessages();
    panel->valueEditor->setValue(30, true, true);
    ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits(channel).size() == 2; }));
    EXPECT_EQ(sim().getQarEdits(channel).back(), (InstrumentSimulator::QarEdit{channel, 1, 0, 9, 1, 2, 30}));
    ASSERT_TRUE(pumpUntil([&] { return entryBytes(*state, channel, 1).second == 30; }));
}

// The hidden WRITE sends the INFO block of the channel's edit buffer, never
// an empty one.
TEST_F(VptPanelThreads, WriteSendsTheChannelsInfo)
{
    received();
    auto& write = *panel->buttons[1];
    ASSERT_EQ(write.id, VinfoPclass::idWrite);
    write.Action();
    write.dispatchPendingMessages();
    const auto messages = received();
    ASSERT_EQ(messages.size(), 1u);
    const auto& m = messages[0];
    ASSERT_GT(m.size(), 13u);
    EXPECT_EQ(porttest::Bytes(m.begin(), m.begin() + 12),
              (porttest::Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, channel, 0x04, 0x00, 0x03}));
    juce::MemoryBlock info;
    {
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[channel]->GetINFO(info, false);
    }
    ASSERT_GE(info.getSize(), 20u);
    // The unpacked tail may carry the pad bits of the last wire byte.
    const auto data = zivclass::DATA_UN_PACK(porttest::blockOf(porttest::Bytes(m.begin() + 12, m.end())));
    ASSERT_GE(data.getSize(), info.getSize());
    EXPECT_LE(data.getSize(), info.getSize() + 1);
    EXPECT_EQ(juce::MemoryBlock(data.getData(), info.getSize()), info);
}
