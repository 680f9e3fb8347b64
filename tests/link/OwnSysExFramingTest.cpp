/*
 * Checks the bytes that leave the state as SysEx messages, compared with what the simulator
 * received. There are two ways in: a bare body, which gets a head and a closing F7, and a block
 * that starts with four placeholder bytes, which the five-byte head replaces. Both keep data bytes
 * to 7 bits, and the COM_ commands are seen to leave in the same frame. The last tests need no
 * port: they check how names are turned into character codes.
 */
#include <gtest/gtest.h>

#include "SimulatorStateFixture.h"
#include "base/OwnSysEx.h"

using namespace simstate;
using porttest::blockOf;
using porttest::bytesOf;

namespace
{
// Adds nothing to SimStateTest; it gives these tests a suite name of their own.
class OwnSysExFramingThreads : public SimStateTest
{
};

// Twelve bytes that leave as thirteen, since four placeholders make way for a head of five.
Bytes placeholderRequest()
{
    // Four placeholders, then type, number high and low, bank, sub, index, mode, F7.
    return {0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x03, 0x01, 0x05, 0x00, 0xF7};
}
} // namespace

TEST_F(OwnSysExFramingThreads, HeadIsFiveBytesWithTheDeviceByte)
{
    EXPECT_EQ(bytesOf(state->QHEAD()), (Bytes{0xF0, 0x07, 0x42, 0x01, 0x00}));
}

TEST_F(OwnSysExFramingThreads, BodiesAndPlaceholderBlocksGoOutFramed)
{
    // The bare form: the caller gives neither head nor F7, and four bytes become ten.
    state->SEND_VLM_SYSEX(blockOf({0x20, 0x00, 0x00, 0x01}));
    state->SEND_velm_SYSEX(blockOf(placeholderRequest()));
    // The placeholders' values do not matter; the caller's byte 4 becomes the type.
    state->SEND_velm_SYSEX(blockOf({0x11, 0x22, 0x33, 0x44, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7}));
    // An empty body is still sent, as the head and F7 alone.
    state->SEND_VLM_SYSEX(juce::MemoryBlock());

    EXPECT_EQ(received(), (std::vector<Bytes>{
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x00, 0x00, 0x01, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, 0x03, 0x01, 0x05, 0x00, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0xF7},
                          }));
}

TEST_F(OwnSysExFramingThreads, ShortPlaceholderBlocksAreNotSentAndUnclosedOnesAreClosed)
{
    state->SEND_velm_SYSEX(juce::MemoryBlock());
    state->SEND_velm_SYSEX(blockOf({0x00, 0x00, 0x00}));
    // Four bytes are the shortest block that is sent: the placeholders are all there, and nothing
    // is left to follow the head. Three bytes or none send nothing.
    state->SEND_velm_SYSEX(blockOf({0x00, 0x00, 0x00, 0x00}));
    state->SEND_velm_SYSEX(blockOf({0x00, 0x00, 0x00, 0x00, 0x02, 0x05}));
    EXPECT_EQ(received(), (std::vector<Bytes>{
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x05, 0xF7},
                          }));
}

// A byte with its top bit set inside a SysEx would be taken as a status byte and cut
// the message short; every data byte leaves as its low 7 bits.
TEST_F(OwnSysExFramingThreads, DataBytesAboveSeventyFAreMaskedToSevenBits)
{
    // In a bare body F7 is data like the rest and leaves as 0x77; it does not end the message
    // early.
    state->SEND_VLM_SYSEX(blockOf({0x20, 0x85, 0xF7, 0xFF}));
    // Here the last F7 is the block's own end and stays as it is, while F0 before it is data and
    // becomes 0x70.
    state->SEND_velm_SYSEX(blockOf({0x00, 0x00, 0x00, 0x00, 0x02, 0x90, 0xF0, 0xF7}));
    state->Vlm_Sysex_Command(0xB3);
    EXPECT_EQ(received(), (std::vector<Bytes>{
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x05, 0x77, 0x7F, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x10, 0x70, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7},
                          }));
    // The simulator threw none of the three away, so the masked messages arrive whole.
    EXPECT_EQ(sim().getDiscardedSysExCount(), 0);
}

TEST_F(OwnSysExFramingThreads, ChangeChannelOnlyInProgramModeAndGetChannel)
{
    state->qn8.playingMode = 1;
    state->COM_ChangeChannel(3);
    // In modes 2 and 3 the channel change is held back, so only channel 3 may show up below.
    state->qn8.playingMode = 2;
    state->COM_ChangeChannel(5);
    state->qn8.playingMode = 3;
    state->COM_ChangeChannel(6);
    state->COM_GetChannel();
    // Neither this call nor the next puts a message on the wire; the two expected messages come
    // from the calls before them.
    state->COM_Mode(2);
    state->Rec_Sound_Dump({1, 2, 3});

    EXPECT_EQ(received(), (std::vector<Bytes>{
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x40, 0x03, 0xF7},
                              {0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7},
                          }));
    const auto commands = sim().getShortCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].type, OwnSysEx::CHANGE_CHANNEL);
    EXPECT_EQ(commands[0].channel, 3);
    EXPECT_EQ(commands[1].type, OwnSysEx::GET_CHANNEL);
    // The request carries no channel byte, which the simulator records as -1.
    EXPECT_EQ(commands[1].channel, -1);
    EXPECT_EQ(sim().withMemory([](SimMemory& m) { return m.currentChannel; }), 3);
}

TEST_F(OwnSysExFramingThreads, NothingLeavesThroughAClosedPort)
{
    state->midiOut->Deactivate_Port();
    state->SEND_VLM_SYSEX(blockOf({0x20, 0x00, 0x00, 0x01}));
    state->SEND_velm_SYSEX(blockOf(placeholderRequest()));
    state->COM_ChangeChannel(1);
    state->COM_GetChannel();
    // Opening the port again before the check shows that the messages were dropped, not kept until
    // it came back.
    state->midiOut->Activate_Port(simulatorOutPort());
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

TEST(QN8ClassNames, FixAscNameIsSixteenCodesThenTwoZeros)
{
    Bytes pad{0x50, 0x61, 0x64};
    // Three letters and 13 blanks make the 16 codes.
    pad.insert(pad.end(), 13, 0x20);
    pad.insert(pad.end(), {0x00, 0x00});
    EXPECT_EQ(bytesOf(QN8Class::fixASCname("Pad")), pad);

    // Longer names are cut; control characters and those of 128 or more, which a
    // message cannot carry, become blanks.
    const juce::String odd = juce::String::charToString(0x10) + juce::String::charToString(0x98) +
                             juce::String::charToString(0xE9) + "x" + juce::String::charToString(0x7F) +
                             "ABCDEFGHIJKLMNOPQ";
    // The first five characters give three blanks, x (0x78) and another blank, which leaves room
    // for eleven letters, A to K; L to Q are cut.
    EXPECT_EQ(bytesOf(QN8Class::fixASCname(odd)),
              (Bytes{0x20, 0x20, 0x20, 0x78, 0x20, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A,
                     0x4B, 0x00, 0x00}));
    Bytes blank(16, 0x20);
    blank.insert(blank.end(), {0x00, 0x00});
    EXPECT_EQ(bytesOf(QN8Class::fixASCname({})), blank);
}

TEST(QN8ClassNames, FromAscKeepsPrintableAsciiOnly)
{
    // Pairs of a character and the code expected for it. 32 and 126 are the ends of the range that
    // is kept, and 31 and 127 are the first values outside it.
    const std::pair<int, int> cases[] = {{'A', 65}, {' ', 32}, {'~', 126}, {19, 32},  {20, 32},    {31, 32},
                                         {127, 32}, {159, 32}, {160, 32},  {200, 32}, {0x65E5, 32}};
    for (auto [c, code] : cases) EXPECT_EQ(QN8Class::fromASC(juce::String::charToString(c)), code) << c;
    // Only a string of exactly one character has a code; a longer or an empty one gives a blank.
    EXPECT_EQ(QN8Class::fromASC("AB"), 32);
    EXPECT_EQ(QN8Class::fromASC({}), 32);
}
