/*
 * Feeds runs of raw MIDI bytes to MidiStreamParser and compares the messages its callback
 * collects, in order, with the expected ones. Each test, and each piece size, takes a fresh
 * Parsed, since the parser carries an open SysEx or a running status from one feed to the next.
 */
#include <gtest/gtest.h>

#include "sim/MidiStreamParser.h"
#include "tests/link/PortTestSupport.h"

#include <vector>

namespace
{
using porttest::Bytes;
using porttest::sysEx;

struct Parsed
{
    std::vector<Bytes> messages;
    // The callback holds this, so a Parsed must stay where it was made, neither copied nor moved.
    MidiStreamParser parser{[this](const juce::MemoryBlock& m) { messages.push_back(porttest::bytesOf(m)); }};

    void feed(const Bytes& bytes)
    {
        std::vector<juce::uint8> raw(bytes.begin(), bytes.end());
        parser.feed(raw.data(), raw.size());
    }
};
} // namespace

TEST(MidiStreamParser, ReassemblesSysExFromPiecesOfAnySize)
{
    const Bytes message = sysEx(600);
    for (size_t pieceSize : {size_t(1), size_t(2), size_t(7), size_t(256), size_t(599), size_t(600)})
    {
        SCOPED_TRACE(pieceSize);
        Parsed p;
        for (size_t start = 0; start < message.size(); start += pieceSize)
            p.feed(Bytes(message.begin() + static_cast<long>(start),
                         message.begin() + static_cast<long>(std::min(message.size(), start + pieceSize))));
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0], message);
    }
}

TEST(MidiStreamParser, UnfinishedSysExIsDiscardedByTheNextStatusByte)
{
    Parsed p;
    p.feed({0xF0, 0x07, 0x42, 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    // The second F0 above dropped F0 07 42; here B0 drops F0 01 02 and still begins its own
    // message, hence a count of 2.
    p.feed({0xF0, 0x01, 0x02, 0xB0, 0x07, 0x64});
    EXPECT_EQ(p.messages, (std::vector<Bytes>{{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, {0xB0, 0x07, 0x64}}));
    EXPECT_EQ(p.parser.getDiscardedSysExCount(), 2);
}

TEST(MidiStreamParser, RealTimeBytesInsideSysExLeaveItWhole)
{
    Parsed p;
    p.feed({0xF0, 0x01, 0xF8, 0x02, 0xFE, 0xF7});
    // The real-time bytes come out first, because the SysEx is complete only at its F7.
    EXPECT_EQ(p.messages, (std::vector<Bytes>{{0xF8}, {0xFE}, {0xF0, 0x01, 0x02, 0xF7}}));
}

TEST(MidiStreamParser, ChannelMessagesWithRunningStatus)
{
    Parsed p;
    p.feed({0x05, 0xF7});                         // stray data and end bytes: nothing
    p.feed({0x90, 0x3C, 0x64, 0x3E, 0x00, 0xC1}); // note-on, running status, program change...
    p.feed({0x05, 0x06, 0xE2, 0x00});             // ...with running status; pitch wheel split
    p.feed({0x40});
    EXPECT_EQ(p.messages,
              (std::vector<Bytes>{
                  {0x90, 0x3C, 0x64}, {0x90, 0x3E, 0x00}, {0xC1, 0x05}, {0xC1, 0x06}, {0xE2, 0x00, 0x40}}));
}

TEST(MidiStreamParser, SysExEndCancelsRunningStatus)
{
    Parsed p;
    // Were B0 still running after F7, 07 10 would make a third message.
    p.feed({0xB0, 0x07, 0x64, 0xF0, 0x01, 0xF7, 0x07, 0x10});
    EXPECT_EQ(p.messages, (std::vector<Bytes>{{0xB0, 0x07, 0x64}, {0xF0, 0x01, 0xF7}}));
}
