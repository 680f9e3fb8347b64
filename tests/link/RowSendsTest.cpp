#include <gtest/gtest.h>

#include "SimulatorStateFixture.h"

using namespace simstate;

namespace
{
class RowSendsThreads : public SimStateTest
{
};
} // namespace

TEST_F(RowSendsThreads, PanGoesOutAsThePanControllerBeforeItsParameterEdit)
{
    state->Send_PARAM(9, -10);
    state->Send_PARAM(41, 64);
    state->Send_PARAM(41, -64);
    EXPECT_EQ(received(), joined(joined(joined({{0xB0, 10, 53}}, qarMessages(0, {1, 0, 1, 0, 22}, -10)),
                                        joined({{0xB2, 10, 127}}, qarMessages(2, {1, 0, 1, 0, 22}, 64))),
                                 joined({{0xB2, 10, 0}}, qarMessages(2, {1, 0, 1, 0, 22}, -64))));
}

// A row that is a field of a byte it shares (the Insert output, an Aux send
// or its pre/post switch) goes out as the whole byte of the channel's edit
// buffer, at the byte's address.
TEST_F(RowSendsThreads, ParameterRowsSendTheirAddressOnTheirChannel)
{
    struct Case
    {
        int k;
        std::array<int, 5> address;
        int shared; // the image byte the row shares, 0 for none
    };
    // Insert chain, Insert Out, AUX 1 chain, Aux 1 Level, AUX 2 chain, Aux 2
    // Level, Level; then the AUX 1 and AUX 2 Out (the pre/post switches)
    // once the line has carried the sends, whose addresses they share.
    const std::vector<std::vector<Case>> batches = {{{0, {1, 0, 5, 0, 1}, 0},
                                                     {1, {1, 0, 5, 0, 0}, 108},
                                                     {3, {1, 0, 5, 1, 1}, 0},
                                                     {4, {1, 0, 5, 0, 2}, 111},
                                                     {6, {1, 0, 5, 2, 1}, 0},
                                                     {7, {1, 0, 5, 0, 3}, 112},
                                                     {10, {1, 0, 1, 0, 20}, 0}},
                                                    {{5, {1, 0, 5, 0, 2}, 111}, {8, {1, 0, 5, 0, 3}, 112}}};
    const auto byteOf = [&](int pos)
    {
        const juce::ScopedLock sl(state->stateLock);
        return static_cast<int>(static_cast<juce::uint8>(state->qn8.editBuffers[5]->image.imageBytes[pos]));
    };
    size_t sent = 0;
    for (const auto& batch : batches)
    {
        std::vector<Bytes> expected;
        for (const auto& c : batch)
        {
            state->Send_PARAM(AutoParamTable::ChannelRow(5, c.k), 300 + c.k);
            expected =
                joined(expected, qarMessages(5, c.address, c.shared > 0 ? byteOf(c.shared) : 300 + c.k));
        }
        EXPECT_EQ(received(), expected);
        sent += batch.size();
    }
    EXPECT_EQ(sim().getQarEdits(5).size(), sent);
}

TEST_F(RowSendsThreads, SelectionRowsSendTheirShortCommands)
{
    state->Send_PARAM(27, 300);
    state->Send_PARAM(AutoParamTable::ChannelRow(15, 11), 2048);
    state->Send_PARAM(2304, 5);
    state->Send_PARAM(2304, 4999);
    EXPECT_EQ(received(), (std::vector<Bytes>{
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x01, 0x02, 0x2C, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x0F, 0x10, 0x00, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x11, 0x00, 0x05, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x11, 0x27, 0x07, 0xF7},
                          }));
    const auto channel1 = sim().getShortCommands(1);
    ASSERT_EQ(channel1.size(), 1u);
    EXPECT_EQ(channel1[0].number, 300);
    EXPECT_EQ(sim().getShortCommands()[2].number, 5);
}

TEST_F(RowSendsThreads, PlayingModeAndControllerRows)
{
    // Each mode waits for the line to carry the one before, which a newer
    // value of the same address would otherwise replace.
    state->Send_PARAM(2305, 3);
    state->Send_PARAM(2305, 0);
    state->Send_PARAM(2305, 2);
    EXPECT_EQ(received(), qarMessages(0, {12, 0, 0, 0, 11}, 2));
    state->Send_PARAM(2305, 1);
    state->Send_PARAM(256 + 128 + 74, 100);
    state->Send_PARAM(AutoParamTable::CcRow(15, 0), 0);
    EXPECT_EQ(received(), joined(qarMessages(0, {12, 0, 0, 0, 11}, 1), {{0xB1, 74, 100}, {0xBF, 0, 0}}));
}

TEST_F(RowSendsThreads, RowsThatAreNeverSent)
{
    for (int ch : {0, 9})
        for (int k : {2, 12, 13, 14, 15})
            for (int v : {-1, 0, 1, 100}) state->Send_PARAM(AutoParamTable::ChannelRow(ch, k), v);
    for (int row = 2306; row < 2312; ++row) state->Send_PARAM(row, 1);
    for (int row : {-1, 2312, 100000}) state->Send_PARAM(row, 1);
    // The pre/post switches of a channel whose edit buffer holds no Common
    // have no byte to go out as.
    {
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[9]->SetProgram(juce::MemoryBlock(100, true));
    }
    for (int k : {5, 8}) state->Send_PARAM(AutoParamTable::ChannelRow(9, k), 1);
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

// Once a reply named another instrument, no row leaves until the program restarts.
TEST_F(RowSendsThreads, UnknownDeviceStopsEveryRowSend)
{
    state->deviceUnknown = true;
    for (int row : {9, 10, 27, 2304, 2305, 256 + 74}) state->Send_PARAM(row, 2);
    state->SEND_NRPN(10, 5, true, true);
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

TEST_F(RowSendsThreads, SendNrpnSendsTheRowNow)
{
    state->SEND_NRPN(10, -5, true, true);
    state->SEND_NRPN(10, 7, false, true);
    EXPECT_EQ(received(), qarMessages(0, {1, 0, 1, 0, 20}, -5));
}

// A delayed row leaves after what is sent at once after it.
TEST_F(RowSendsThreads, DelayedRowLeavesLater)
{
    state->Send_PARAM(256 + 7, 99, 300, 44100.0);
    EXPECT_EQ(received(), std::vector<Bytes>{});
    ASSERT_TRUE(sim().waitForMessages(seen + 1, porttest::timeoutMs));
    EXPECT_EQ(porttest::bytesOf(sim().getReceivedMessages().back()), (Bytes{0xB0, 7, 99}));
}

TEST_F(RowSendsThreads, ClosedPortSendsNoRow)
{
    state->midiOut->Deactivate_Port();
    for (int row : {9, 10, 27, 2304, 2305, 256 + 74}) state->Send_PARAM(row, 2);
    state->midiOut->Activate_Port(simulatorOutPort());
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

TEST_F(RowSendsThreads, KeyboardChannelBecomesTheInstrumentsInEveryMode)
{
    state->qn8.playingMode = 2;
    state->ChangeChannelsOnQN8(5);
    EXPECT_EQ(state->midiChannel, 6);
    state->ChangeChannelsOnQN8(16);
    state->ChangeChannelsOnQN8(-1);
    EXPECT_EQ(state->midiChannel, 6);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xF0, 0x07, 0x42, 0x01, 0x00, 0x40, 0x05, 0xF7}}));
    EXPECT_EQ(sim().withMemory([](SimMemory& m) { return m.currentChannel; }), 5);

    state->midiOut->Deactivate_Port();
    state->ChangeChannelsOnQN8(0);
    EXPECT_EQ(state->midiChannel, 1);
    state->midiOut->Activate_Port(simulatorOutPort());
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

TEST_F(RowSendsThreads, SimulatorTakesTheLevelAndPanRowsIntoItsEditBuffer)
{
    sim().withMemory([](SimMemory& m) { m.programEdit[4].setSize(300, true); });
    state->Send_PARAM(AutoParamTable::ChannelRow(4, 10), -23);
    state->Send_PARAM(AutoParamTable::ChannelRow(4, 9), 40);
    state->Send_PARAM(AutoParamTable::ChannelRow(4, 4), 90);
    received();
    const auto bytes = sim().withMemory(
        [](SimMemory& m)
        {
            const auto& image = m.programEdit[4];
            return std::pair<int, int>(static_cast<juce::int8>(image[InstrumentSimulator::programLevelByte]),
                                       static_cast<juce::int8>(image[InstrumentSimulator::programPanByte]));
        });
    EXPECT_EQ(bytes, (std::pair<int, int>(-23, 40)));
    EXPECT_EQ(sim().getQarEdits(4).size(), 3u);
}
