/*
 * Checks how a parameter edit becomes MIDI. An edit leaves as seven controllers on its channel:
 * 110 to 114 carry domain, part, block, item and param, and 118 and 119 the two halves of the
 * value. EditParameter first passes through adjustments for parameters that share an image byte or
 * need another value on the wire, and these can write the channel's local edit buffer. The tests
 * compare the bytes received, the edits the simulator decoded from them and the local image. Edits
 * count channels from 0, the channel message helpers at the end from 1.
 */
#include <gtest/gtest.h>

#include "SimulatorStateFixture.h"

using namespace simstate;
using Edit = InstrumentSimulator::QarEdit;

namespace
{
// Has to reach past byte 112, the highest one the exception cases set and read in the local image.
constexpr size_t imageSize = 400;

class ParameterSendsThreads : public SimStateTest
{
protected:
    // A program image in the channel's edit buffer, every byte the given one.
    void loadImage(int channel, juce::uint8 fill = 0)
    {
        juce::MemoryBlock image(imageSize);
        image.fillWith(fill);
        state->qn8.editBuffers[channel]->SetProgram(image);
    }

    // The cast matters because the image holds plain chars: where char is signed, 0xA5 would
    // otherwise read as a negative number and never equal the expected value.
    int imageByte(int channel, int k)
    {
        return static_cast<juce::uint8>(
            state->qn8.editBuffers[channel]->image.imageBytes[static_cast<size_t>(k)]);
    }

    void setImageByte(int channel, int k, int v)
    {
        state->qn8.editBuffers[channel]->image.imageBytes[static_cast<size_t>(k)] = static_cast<char>(v);
    }
};
} // namespace

TEST_F(ParameterSendsThreads, EditParameterSendsTheSevenControllersOfTheAddress)
{
    // The simulator's buffer needs room for the Level byte, which is read back at the end.
    sim().withMemory([](SimMemory& m) { m.programEdit[0].setSize(imageSize, true); });
    // The arguments run code, domain, one that is 0 here, channel, part, block, item, param and
    // value.
    state->EditParameter(0, 1, 0, 0, 0, 1, 0, 20, -10);
    // The value is sent with 8192 added, split into two 7-bit halves. -10 becomes 8182, which is
    // 63 times 128 plus 118, hence 0x3F and 0x76.
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xB0, 0x6E, 0x01},
                                              {0xB0, 0x6F, 0x00},
                                              {0xB0, 0x70, 0x01},
                                              {0xB0, 0x71, 0x00},
                                              {0xB0, 0x72, 0x14},
                                              {0xB0, 0x76, 0x3F},
                                              {0xB0, 0x77, 0x76}}));
    EXPECT_EQ(state->lastQarAddress, (QarAddress{0, 1, 0, 1, 0, 20}));
    EXPECT_EQ(sim().getQarEdits(0), (std::vector<Edit>{{0, 1, 0, 1, 0, 20, -10}}));
    // The simulator took the Level into its own edit buffer; the local image is left alone.
    EXPECT_EQ(
        sim().withMemory(
            [](SimMemory& m)
            { return static_cast<juce::uint8>(m.programEdit[0][InstrumentSimulator::programLevelByte]); }),
        0xF6);
}

TEST_F(ParameterSendsThreads, AddressAndValueFieldsTravelOnTheirChannel)
{
    sim().withMemory([](SimMemory& m) { m.programEdit[2].setSize(imageSize, true); });
    state->SEND_NRPN_ANY(2, 1, 0, 1, 0, 22, 64);
    // The third argument, 7 here, appears in none of the messages. The other fields show that
    // large numbers travel unchanged, and 8191 is the highest value that fits.
    state->EditParameter(0, 2, 7, 15, 31, 4, 3, 127, 8191);
    state->EditParameter(0, 0, 0, 5, 0, 0, 0, 0, -8192);
    // Out of range the value wraps into the two data bytes.
    state->SEND_NRPN_ANY(1, 1, 0, 0, 0, 0, 8192);

    // 8192 plus the offset is 16384, one more than 14 bits hold. Both halves become 0, which is
    // also how -8192 is sent, so that is what the last edit is expected to look like.
    EXPECT_EQ(received(),
              joined(joined(qarMessages(2, {1, 0, 1, 0, 22}, 64), qarMessages(15, {2, 31, 4, 3, 127}, 8191)),
                     joined(qarMessages(5, {0, 0, 0, 0, 0}, -8192), qarMessages(1, {1, 0, 0, 0, 0}, -8192))));
    EXPECT_EQ(sim().getQarEdits(15), (std::vector<Edit>{{15, 2, 31, 4, 3, 127, 8191}}));
    EXPECT_EQ(
        sim().withMemory([](SimMemory& m)
                         { return static_cast<int>(m.programEdit[2][InstrumentSimulator::programPanByte]); }),
        64);
}

TEST_F(ParameterSendsThreads, SendQarBuildsTriplesAndSendsNothing)
{
    // Each triple is channel, controller and data, and seven of them make one edit.
    const auto triples = state->Send_QAR(4, 1, 0, 1, 0, 20, -10);
    EXPECT_EQ(
        std::vector<int>(triples.begin(), triples.end()),
        (std::vector<int>{4, 110, 1, 4, 111, 0, 4, 112, 1, 4, 113, 0, 4, 114, 20, 4, 118, 63, 4, 119, 118}));
    // The address is remembered when the triples are built, even though nothing is sent.
    EXPECT_EQ(state->lastQarAddress, (QarAddress{4, 1, 0, 1, 0, 20}));
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

// One edit and what should become of it. The cases fill the fields by position, so their order
// here must match the table. The code tells apart parameters that share one address, and sent is
// the value expected on the wire, which may differ from the value given.
struct ExceptionCase
{
    const char* what;
    int code, domain, part, block, item, param, value;
    int byte, before, after; // image byte, its value before and after; -1 for none
    int sent;
};

// The parameters whose value is adjusted before it leaves, on channel 4 (index 3).
TEST_F(ParameterSendsThreads, ExceptionsAdjustTheValueAndTheSharedByte)
{
    // Switches in one byte are sent as the whole byte, so that the neighbours keep their state.
    // Portamento on sets bit 1: 0x01 in byte 61 becomes 0x03, and 3 is sent although the value
    // given was 1. Bytes 111 and 112 hold a send level in the low seven bits and pre/post in the
    // top one, so level 0x25 over 0x80 gives 0xA5. An unlisted code for a shared byte ignores the
    // value and sends the byte as it stands.
    const ExceptionCase cases[] = {
        {"Mono on", 1, 1, 0, 1, 0, 2, 1, 61, 0x10, 0x11, 0x11},
        {"Portamento on", 2, 1, 0, 1, 0, 2, 1, 61, 0x01, 0x03, 0x03},
        {"Global on", 3, 1, 0, 1, 0, 2, 1, 61, 0x00, 0x04, 0x04},
        {"Attack on", 4, 1, 0, 1, 0, 2, 1, 61, 0x00, 0x08, 0x08},
        {"Legato on", 5, 1, 0, 1, 0, 2, 1, 61, 0x00, 0x10, 0x10},
        {"mode byte, other code", 7, 1, 0, 1, 0, 2, 1, 61, 0x05, 0x05, 0x05},
        {"Mono off keeps the others", 1, 1, 0, 1, 0, 2, 0, 61, 0x1F, 0x1E, 0x1E},
        {"mode byte, value 2 goes out as it is and lands whole", 1, 1, 0, 1, 0, 2, 2, 61, 0x10, 2, 2},
        {"Insert out on", 1, 1, 0, 5, 0, 0, 1, 108, 0x00, 0x01, 0x01},
        {"Aux 1 type on", 2, 1, 0, 5, 0, 0, 1, 108, 0x01, 0x03, 0x03},
        {"Aux 2 type on", 3, 1, 0, 5, 0, 0, 1, 108, 0x00, 0x04, 0x04},
        {"Aux 2 type off", 3, 1, 0, 5, 0, 0, 0, 108, 0x07, 0x03, 0x03},
        {"routing byte, other code", 4, 1, 0, 5, 0, 0, 1, 108, 0x02, 0x02, 0x02},
        {"Aux 1 send keeps pre/post", 1, 1, 0, 5, 0, 2, 0x25, 111, 0x80, 0xA5, 0xA5},
        {"Aux 1 pre/post, any part", 2, 1, 9, 5, 0, 2, 1, 111, 0x25, 0xA5, 0xA5},
        {"Aux 1 byte, other code", 3, 1, 0, 5, 0, 2, 50, 111, 0x11, 0x11, 0x11},
        {"Aux 2 send", 1, 1, 0, 5, 0, 3, 0x40, 112, 0x05, 0x40, 0x40},
        {"Aux 2 pre/post off", 2, 1, 0, 5, 0, 3, 0, 112, 0xC0, 0x40, 0x40},
        {"Pitch bend down negated", 6, 1, 0, 1, 0, 19, 5, -1, 0, 0, -5},
        {"param 19 with another code", 5, 1, 0, 1, 0, 19, 5, -1, 0, 0, 5},
        {"setup tempo value 1", 1, 5, 0, 5, 0, 24, 1, -1, 0, 0, 0},
        {"no exception for this address", 1, 1, 0, 1, 0, 20, -10, 61, 0x10, 0x10, -10},
    };

    // Each case waits for the line to carry its edit: a newer value of the
    // same address would otherwise replace it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh image for each case, so that bits set by an earlier one cannot leak into the
        // next.
        loadImage(3);
        if (c.byte >= 0) setImageByte(3, c.byte, c.before);
        state->EditParameter(static_cast<juce::uint8>(c.code), static_cast<juce::uint8>(c.domain), 0, 3,
                             static_cast<juce::uint8>(c.part), static_cast<juce::uint8>(c.block),
                             static_cast<juce::uint8>(c.item), static_cast<juce::uint8>(c.param), c.value);
        if (c.byte >= 0)
        {
            // Checked before anything is waited for: the image is already changed when
            // EditParameter returns.
            EXPECT_EQ(imageByte(3, c.byte), c.after);
        }
        EXPECT_EQ(received(), qarMessages(3, {c.domain, c.part, c.block, c.item, c.param}, c.sent));
    }
    // The simulator must have decoded one edit for each case, in the same order, because the loop
    // below pairs them by index.
    const auto edits = sim().getQarEdits(3);
    ASSERT_EQ(edits.size(), std::size(cases));
    for (size_t i = 0; i < edits.size(); ++i) EXPECT_EQ(edits[i].value, cases[i].sent) << cases[i].what;
}

TEST_F(ParameterSendsThreads, SetupTempoOfZeroSendsTheMasterTempoOr120)
{
    state->EditParameter(1, 5, 0, 0, 0, 5, 0, 24, 0);
    EXPECT_EQ(received(), qarMessages(0, {5, 0, 5, 0, 24}, 120));
    auto& midi = state->qn8.master->midiBlock;
    ASSERT_GT(midi.getSize(), 24u);
    // The tempo is stored high byte first: 9550 is 37 times 256 plus 78.
    midi[23] = static_cast<char>(9550 >> 8); // 95.50 beats per minute, times 100
    midi[24] = static_cast<char>(9550 & 0xFF);
    state->EditParameter(1, 5, 0, 0, 0, 5, 0, 24, 0);
    // The hundredths are cut off, so 95.50 goes out as 95.
    EXPECT_EQ(received(), qarMessages(0, {5, 0, 5, 0, 24}, 95));
    // With code 2 the given 7 leaves as 0, and the master's tempo, still 95.50, is not used.
    state->EditParameter(2, 5, 0, 0, 0, 5, 0, 24, 7);
    EXPECT_EQ(received(), qarMessages(0, {5, 0, 5, 0, 24}, 0));
}

// A channel above 15 names no edit buffer and no MIDI channel.
TEST_F(ParameterSendsThreads, ChannelAboveFifteenWritesNoImageAndSendsNothing)
{
    for (int ch = 0; ch < 16; ++ch) loadImage(ch);
    // 16 and 17 would turn into channels 0 and 1 if only their low four bits were used, and 255 is
    // the highest number the argument can hold.
    for (int ch : {16, 17, 200, 255})
    {
        state->EditParameter(1, 1, 0, static_cast<juce::uint8>(ch), 0, 1, 0, 2, 1);
        state->SEND_NRPN_ANY(static_cast<juce::uint8>(ch), 1, 0, 1, 0, 20, 0);
        // With no edit buffer to look at, the value comes back as it was given.
        EXPECT_EQ(state->Check_QAR_Exceptions(1, static_cast<juce::uint8>(ch), 1, 0, 1, 0, 2, 1), 1);
    }
    // Byte 61 is the one this edit sets to 1 on a valid channel; all sixteen images are checked,
    // so a write to a wrong channel shows too.
    for (int ch = 0; ch < 16; ++ch) EXPECT_EQ(imageByte(ch, 61), 0) << ch;
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

TEST_F(ParameterSendsThreads, ClosedPortSendsNothingButTheImageIsStillUpdated)
{
    loadImage(3);
    state->midiOut->Deactivate_Port();
    state->EditParameter(1, 1, 0, 3, 0, 1, 0, 2, 1);
    state->SEND_NRPN_ANY(0, 1, 0, 1, 0, 20, 0);
    // The image is written before the port matters, so Mono is on here although no message left.
    EXPECT_EQ(imageByte(3, 61), 0x01);
    state->midiOut->Activate_Port(simulatorOutPort());
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

// A short image reads 0 in the shared byte and is not grown.
TEST_F(ParameterSendsThreads, ExceptionOnAnEmptyEditBufferSendsZero)
{
    state->qn8.editBuffers[0]->SetProgram({});
    // The channel is valid, so the whole shared byte is the result; it reads as 0 and the given 1
    // is lost. A channel above 15 returns the 1 instead.
    EXPECT_EQ(state->Check_QAR_Exceptions(1, 0, 1, 0, 1, 0, 2, 1), 0);
    EXPECT_EQ(state->qn8.editBuffers[0]->image.GetSize(), 0);
}

TEST_F(ParameterSendsThreads, GetQarGivesTheAddressOfEachChannelRow)
{
    struct Case
    {
        // Each channel has sixteen rows, so 2 * 16 + 4 is the fifth row of channel 2, and 250 is
        // the eleventh of channel 15.
        int row, channel;
        std::array<int, 6> address; // channel sent, domain, part, block, item, param
    };
    // Offsets 2 and 8 lead to domain 15 and are sent on channel 0, whatever the row's channel.
    // Offsets 4 and 5 share one address. Rows without a parameter, including -1 and 5000, keep the
    // channel and give an address of zeros.
    const Case cases[] = {
        {41, 2, {2, 1, 0, 1, 0, 22}},         {2 * 16 + 0, 2, {2, 1, 0, 5, 0, 1}},
        {2 * 16 + 1, 2, {2, 1, 0, 5, 0, 0}},  {2 * 16 + 2, 2, {0, 15, 0, 1, 0, 0}},
        {2 * 16 + 3, 2, {2, 1, 0, 5, 1, 1}},  {2 * 16 + 4, 2, {2, 1, 0, 5, 0, 2}},
        {2 * 16 + 5, 2, {2, 1, 0, 5, 0, 2}},  {2 * 16 + 6, 2, {2, 1, 0, 5, 2, 1}},
        {2 * 16 + 7, 2, {2, 1, 0, 5, 0, 3}},  {2 * 16 + 8, 2, {0, 15, 0, 1, 0, 5}},
        {250, 15, {15, 1, 0, 1, 0, 20}},      {2 * 16 + 11, 2, {2, 0, 0, 0, 0, 0}},
        {2 * 16 + 15, 2, {2, 0, 0, 0, 0, 0}}, {2304, 4, {4, 12, 0, 0, 0, 11}},
        {2305, 4, {4, 0, 0, 0, 0, 0}},        {300, 7, {7, 0, 0, 0, 0, 0}},
        {-1, 1, {1, 0, 0, 0, 0, 0}},          {5000, 1, {1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const auto t = state->GET_QAR(c.channel, c.row, 64);
        ASSERT_EQ(t.size(), 21) << c.row;
        // The value 64 becomes 8256 with the offset, which is 64 times 128 plus 64, so both halves
        // are 64.
        const int data[] = {c.address[1], c.address[2], c.address[3], c.address[4], c.address[5], 64, 64};
        const int controllers[] = {110, 111, 112, 113, 114, 118, 119};
        for (int i = 0; i < 7; ++i)
        {
            EXPECT_EQ(t[i * 3], c.address[0]) << c.row;
            EXPECT_EQ(t[i * 3 + 1], controllers[i]) << c.row;
            EXPECT_EQ(t[i * 3 + 2], data[i]) << c.row << " " << i;
        }
    }
}

TEST_F(ParameterSendsThreads, ChannelMessageHelpersSendToTheDeviceOnlyWhenAsked)
{
    // The first of the two flags decides whether the message goes to the device; the call after
    // this one has it off and leaves no bytes.
    state->Send_CC_Message(1, 1, 64, true, true);
    state->Send_CC_Message(2, 7, 100, false, true);
    state->Send_PC_Message(3, 5, true, false);
    state->Send_NoteOn_Message(1, 60, 100, true, true);
    // Notes outside 0 to 127 are dropped, not wrapped or clipped, for note on and note off alike.
    state->Send_NoteOn_Message(1, 128, 100, true, true);
    state->Send_NoteOn_Message(1, -1, 100, true, true);
    state->Send_NoteOff_Message(1, 60, true, false);
    state->Send_NoteOff_Message(1, 200, true, false);
    // Channel 16 is the last and gives status 0xEF. 8192 is the middle of the bend range and is
    // sent low half first, as 0x00 and 0x40.
    state->Send_PchBn_Message(16, 8192, true, false);
    state->Send_ChannelPressure_Message(4, 33, true, false);
    state->Send_AfterTouch_Message(5, 61, 44, true, false);
    // Sends two messages, the bank in controller 32 and then the program, because a bank choice
    // takes effect with the program change that follows it.
    state->SEND_BNPR(6, 2, 9, true, false);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xB0, 1, 64},
                                              {0xC2, 5},
                                              {0x90, 60, 100},
                                              {0x80, 60, 0},
                                              {0xEF, 0x00, 0x40},
                                              {0xD3, 33},
                                              {0xA4, 61, 44},
                                              {0xB5, 32, 2},
                                              {0xC5, 9}}));
}
