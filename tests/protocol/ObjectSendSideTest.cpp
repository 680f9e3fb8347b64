/*
 * Tests the sending half of the object protocol and the queue that hands messages on. An object
 * goes out as an announcement with name and size, then chunks of packed data with a sum, then a
 * closing save; SPOOL_OBJECT writes these one after another into a single block and records where
 * each ends. SpoolClass keeps its own list of labelled messages, and Send passes on one per call
 * until the list is used up and cleared.
 */
#include "protocol/FIFO_Class.h"
#include "protocol/SpoolClass.h"
#include "protocol/SysExPacking.h"

#include "tests/link/PortTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using porttest::Bytes;
using porttest::bytesOf;

juce::MemoryBlock pattern(int n)
{
    juce::MemoryBlock m(static_cast<size_t>(n));
    // Since 37 is odd, 256 bytes in a row take each value once. Values from 0x80 up, such as byte
    // 4 with 4 * 37 + 11 = 159, cannot travel in SysEx unpacked.
    for (int i = 0; i < n; ++i) m[static_cast<size_t>(i)] = static_cast<char>((i * 37 + 11) & 0xFF);
    return m;
}

Bytes head(int command)
{
    return {0, 0, 0, 0, 0x5A, command, 0};
}

Bytes cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes nameBytes(const char* text)
{
    Bytes b(18, 0);
    for (size_t i = 0; text[i] != 0 && i < 16; ++i) b[i] = static_cast<juce::uint8>(text[i]);
    return b;
}

struct SpoolEntry
{
    int command, offset, length;
};

// Walks a spool by its end offsets and reads the command and, for chunks,
// offset and length of each message.
std::vector<SpoolEntry> entries(const juce::MemoryBlock& spool, const juce::Array<int>& ends)
{
    std::vector<SpoolEntry> v;
    int start = 0;
    // An end is one past its message's last byte and so the start of the next message. Offset and
    // length stay -1 where the command has no such field.
    for (int end : ends)
    {
        auto at = [&](int i)
        { return static_cast<int>(static_cast<juce::uint8>(spool[static_cast<size_t>(start + i)])); };
        const int command = at(5);
        int offset = -1, length = -1;
        if (command == 0x01)
        {
            offset = at(11) + 128 * at(12) + 16384 * at(13);
            length = at(14) + 128 * at(15) + 16384 * at(16);
        }
        else if (command == 0x06)
            length = at(11) + 128 * at(12) + 16384 * at(13);
        v.push_back({command, offset, length});
        start = end;
    }
    return v;
}
} // namespace

TEST(ObjectSendSide, MessageBodiesHaveTheirFixedLayouts)
{
    EXPECT_EQ(bytesOf(FIFO_Class::SAVE_OBJECT(138, 1100)), cat(head(0x21), {0x0A, 0x01, 0x4C, 0x08, 0xF7}));
    EXPECT_EQ(bytesOf(FIFO_Class::SAVE_OBJECT_as(155, 1025, "Big Pad")),
              cat(cat(head(0x22), {0x1B, 0x01, 0x01, 0x08}), cat(nameBytes("Big Pad"), {0xF7})));
    EXPECT_EQ(
        bytesOf(FIFO_Class::PREPARE_OBJECT(138, 1100, 16384, "Strings")),
        cat(cat(head(0x06), {0x0A, 0x01, 0x4C, 0x08, 0x00, 0x00, 0x01}), cat(nameBytes("Strings"), {0xF7})));

    FIFO_Class fifo;
    // Unlike the static builders, this call returns its body without the four leading bytes and
    // also sets ioiMode on the client.
    EXPECT_EQ(bytesOf(fifo.DELETE_OBJECT(133, 1030)),
              (Bytes{0x5A, 0x07, 0x00, 0x05, 0x01, 0x06, 0x08, 0xF7}));
    EXPECT_EQ(fifo.ioiMode, 783);
}

TEST(ObjectSendSide, NamesAreCutToSixteenAndAlgorithmsAreAnnouncedAsAlg)
{
    EXPECT_EQ(bytesOf(FIFO_Class::FixName("ABCDEFGHIJKLMNOPQRS")), nameBytes("ABCDEFGHIJKLMNOP"));
    // A character SysEx cannot carry goes out as a blank.
    EXPECT_EQ(bytesOf(FIFO_Class::FixName(juce::String::fromUTF8("A\xc3\xa9"
                                                                 "B"))),
              nameBytes("A B"));

    const auto alg = bytesOf(FIFO_Class::PREPARE_OBJECT(149, 3, 10, "Anything else"));
    EXPECT_EQ(Bytes(alg.begin() + 14, alg.begin() + 32), nameBytes("Alg"));
}

TEST(ObjectSendSide, ChunkCarriesPackedDataAndItsSum)
{
    const auto data = pattern(100);
    const auto body = FIFO_Class::Format_Object(data, 2048, 138, 1025);
    const auto b = bytesOf(body);
    const auto packed = zivclass::DATA_PACK(data, false);
    // 17 bytes come before the data and three after it: the sum in two 7-bit bytes, low part
    // first, and F7. The length field says 100, the size before packing, while the sum runs over
    // the packed bytes.
    ASSERT_EQ(b.size(), 17 + packed.getSize() + 3);
    EXPECT_EQ(Bytes(b.begin() + 11, b.begin() + 17), (Bytes{0x00, 0x10, 0x00, 100, 0, 0}));

    int sum = 0;
    for (size_t i = 0; i < packed.getSize(); ++i) sum += static_cast<juce::uint8>(packed[i]);
    EXPECT_EQ(b[b.size() - 3], sum % 16384 % 128);
    EXPECT_EQ(b[b.size() - 2], sum % 16384 / 128);
    EXPECT_EQ(b.back(), 0xF7);

    const juce::MemoryBlock wire(body.begin() + 17, packed.getSize());
    const auto back = zivclass::DATA_UN_PACK(wire);
    EXPECT_EQ(bytesOf(back), bytesOf(data));
    for (size_t i = 4; i < b.size() - 1; ++i) EXPECT_LT(b[i], 0x80) << i;
}

TEST(ObjectSendSide, CheckSumWrapsAt16384)
{
    juce::MemoryBlock m(200);
    m.fillWith(0xFF);
    // 200 * 255 = 51000; less three times 16384 that leaves 1848, which fits into two 7-bit bytes.
    EXPECT_EQ(FIFO_Class::MakeCheckSum(m), 200 * 255 % 16384);
}

TEST(ObjectSendSide, SpoolCutsObjectsIntoKilobyteChunks)
{
    struct Case
    {
        int length;
        std::vector<std::pair<int, int>> chunks;
    };
    // Sending cuts at 1024 bytes, so 3000 leaves a last piece of 952. A length of exactly 2048
    // gets no empty chunk at its end, while an empty object still gets one chunk of length 0.
    const Case cases[] = {
        {3000, {{0, 1024}, {1024, 1024}, {2048, 952}}},
        {2048, {{0, 1024}, {1024, 1024}}},
        {500, {{0, 500}}},
        {0, {{0, 0}}},
    };
    for (const auto& c : cases)
    {
        // Old contents must go: if the 99 stayed in ends, the walk would find one entry too many.
        juce::MemoryBlock spool("stale", 5);
        juce::Array<int> ends{99};
        FIFO_Class::SPOOL_OBJECT(pattern(c.length), "Obj", 138, 1030, spool, ends);
        const auto e = entries(spool, ends);
        ASSERT_EQ(e.size(), c.chunks.size() + 2) << c.length;
        EXPECT_EQ(e.front().command, 0x06);
        EXPECT_EQ(e.front().length, c.length);
        for (size_t i = 0; i < c.chunks.size(); ++i)
        {
            EXPECT_EQ(e[i + 1].command, 0x01);
            EXPECT_EQ(e[i + 1].offset, c.chunks[i].first);
            EXPECT_EQ(e[i + 1].length, c.chunks[i].second);
        }
        EXPECT_EQ(e.back().command, 0x21);
        EXPECT_EQ(ends.getLast(), static_cast<int>(spool.getSize()));
    }
}

TEST(ObjectSendSide, SpoolQueuesHandsOnAndEnds)
{
    SpoolClass spool;
    spool.ADD({}, "nothing", 0);
    EXPECT_EQ(spool.count, 0);

    const auto ioi = FIFO_Class::SAVE_OBJECT(138, 1025);
    juce::MemoryBlock dump(20, true);
    for (int i = 0; i < 20; ++i) dump[static_cast<size_t>(i)] = static_cast<char>(i);
    spool.ADD(ioi, "save", 1);
    spool.ADD(dump, "dump", 2);
    spool.ADD(ioi, "again", 3);
    ASSERT_EQ(spool.count, 3);

    EXPECT_EQ(bytesOf(spool.Update(0)), bytesOf(ioi));
    // The object message, with 0x5A at index 4, comes back whole, but the 20-byte dump loses its
    // first 11 bytes.
    EXPECT_EQ(bytesOf(spool.Update(1)), (Bytes{11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_TRUE(spool.Update(3).isEmpty());

    spool.position = 0;
    spool.active = true;
    spool.pauseA = true;
    // While pauseA is set, Send moves nothing. Contin lifts the pause and sends at once, which
    // takes position to 1.
    spool.Send();
    EXPECT_EQ(spool.position, 0);
    spool.Contin();
    EXPECT_EQ(spool.position, 1);
    EXPECT_EQ(spool.currentLabel, "save");
    spool.Send();
    spool.Send();
    EXPECT_FALSE(spool.active);
    EXPECT_EQ(spool.count, 0);
    EXPECT_TRUE(spool.messages.isEmpty());

    spool.ADD(ioi, "one", 1);
    spool.Start();
    EXPECT_EQ(spool.currentLabel, "one");
    EXPECT_EQ(spool.count, 0);
    EXPECT_FALSE(spool.active);
}

TEST(ObjectSendSide, ErrorAnswerText)
{
    // The ID is built high part first: bytes 7 and 8 are 8 and 3, so 8 * 128 + 3 = 1027. The other
    // values are single bytes at 6 and 9 to 12, and an empty answer gives zeros.
    EXPECT_EQ(SpoolClass::QN8ERRORMESS(porttest::blockOf({0, 0, 0, 0, 0, 0, 5, 8, 3, 1, 2, 4, 6})),
              "Error  ID#1027 D: 5 M: 1 S: 2 I: 4 F: 6");
    EXPECT_EQ(SpoolClass::QN8ERRORMESS({}), "Error  ID#0 D: 0 M: 0 S: 0 I: 0 F: 0");
}
