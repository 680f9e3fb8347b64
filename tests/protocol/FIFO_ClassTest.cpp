/*
 * Tests the client side of a SysEx protocol in three layers: the bodies sent to the instrument,
 * the parsing of what it answers, and the read that joins the two. A read begins with StartRead;
 * TakeInfo then accepts the object's announcement and gives the first chunk request, and TakeLoad
 * appends a chunk and gives the next request until the object is complete. Both return a Step, and
 * a reply that does not fit the current object or offset leaves the read as it was. The helpers
 * build received messages by hand, so offsets, lengths and cut messages can be chosen freely.
 */
#include "protocol/FIFO_Class.h"

#include "protocol/SysExPacking.h"
#include "tests/link/PortTestSupport.h"

#include <gtest/gtest.h>

using namespace porttest;

namespace
{
// Placeholder bytes in front of every request body.
Bytes body(const Bytes& fields)
{
    // With these four bytes in front, an object body has 0x5A at index 4 and its command at index
    // 5, the same places as in a received message.
    Bytes b{0, 0, 0, 0};
    b.insert(b.end(), fields.begin(), fields.end());
    return b;
}

// A received object-protocol message, without F0.
Bytes received(int command, const Bytes& fields)
{
    // The fields start at index 7, and the positions used in the tests below follow from that.
    Bytes b{0x07, 0x42, 0x01, 0x00, 0x5A, command, 0x00};
    b.insert(b.end(), fields.begin(), fields.end());
    return b;
}

Bytes info(int type, int id, int size, const Bytes& name)
{
    // Numbers travel in 7-bit bytes, low part first: size 20000 becomes 32, 28, 1, since 32 + 28 *
    // 128 + 16384 = 20000. Type fills indexes 7-8, id 9-10 and size 11-13; a zero follows, and the
    // name starts at 15.
    Bytes b = received(FIFO_Class::IOI_INFO, {type & 0x7F, type >> 7, id & 0x7F, id >> 7, size & 0x7F,
                                              (size >> 7) & 0x7F, size >> 14, 0});
    b.insert(b.end(), name.begin(), name.end());
    b.push_back(0xF7);
    return b;
}

Bytes load(int type, int id, int offset, const juce::MemoryBlock& chunk, int length = -1)
{
    // A negative length stands for the chunk's real size. The length counts unpacked bytes, not
    // the packed ones that follow it.
    if (length < 0) length = static_cast<int>(chunk.getSize());
    Bytes b = received(FIFO_Class::IOI_LOAD,
                       {type & 0x7F, type >> 7, id & 0x7F, id >> 7, offset & 0x7F, (offset >> 7) & 0x7F,
                        offset >> 14, length & 0x7F, (length >> 7) & 0x7F, length >> 14});
    const auto packed = bytesOf(zivclass::DATA_PACK(chunk, false));
    b.insert(b.end(), packed.begin(), packed.end());
    // A sum the client does not check.
    b.insert(b.end(), {0x7F, 0x7F, 0xF7});
    return b;
}

juce::MemoryBlock object(int n)
{
    juce::MemoryBlock m(static_cast<size_t>(n));
    // The (i >> 8) term makes one 256-byte run differ from the next. With i * 31 alone byte 2048
    // would equal byte 0; here they are 8 and 0, so a chunk put at the wrong offset shows.
    for (int i = 0; i < n; ++i) m[i] = static_cast<char>((i * 31) ^ (i >> 8));
    return m;
}

juce::MemoryBlock partOf(const juce::MemoryBlock& m, int from, int n)
{
    // GetArray takes the end as one past the last byte, not a count.
    return FIFO_Class::GetArray(m, from, from + n);
}
} // namespace

TEST(FIFO_Class, DumpRequestBodies)
{
    struct Case
    {
        juce::MemoryBlock got;
        Bytes fields;
    };
    // Unlike the object protocol, these bodies put the id's high part first: 300 = 2 * 128 + 44 is
    // 0x02, 0x2C. In the calls with a slot argument, the fourth byte is that slot while the id is
    // 0, and 32 once an id is given. ASK_PROGRAM_LAYER(1100, 3, 5) thus drops slot 3 but keeps
    // layer 5, while ASK_ALG(7, 2, 9) loses both. ASK_FX_CHAINBOX sends its box as 16 + 3 = 19.
    const std::vector<Case> cases = {
        {FIFO_Class::DUMP_REQUEST(300, 2, 32, 0, 0), {2, 0x02, 0x2C, 32, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_PROGRAM_COMM(300, 0), {2, 0x02, 0x2C, 32, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_PROGRAM_COMM(0, 7), {2, 0, 0, 7, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_PROGRAM_LAYER(0, 3, 5), {2, 0, 0, 3, 1, 5, 0, 0xF7}},
        {FIFO_Class::ASK_PROGRAM_LAYER(1100, 3, 5), {2, 0x08, 0x4C, 32, 1, 5, 0, 0xF7}},
        {FIFO_Class::ASK_PROGRAM_ZB5(0, 15), {2, 0, 0, 15, 2, 0, 0, 0xF7}},
        {FIFO_Class::ASK_SUMMARY_PROGRAM(5, 1), {2, 0, 5, 32, 3, 0, 0, 0xF7}},
        {FIFO_Class::ASK_PROGRAM_INFO(0, 4), {2, 0, 0, 4, 4, 0, 0, 0xF7}},
        {FIFO_Class::ASK_PROGRAM_ARP(0, 4), {2, 0, 0, 4, 6, 0, 0, 0xF7}},
        {FIFO_Class::ASK_MASTER_MIDI(), {4, 0, 0, 0, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_MASTER_FX(), {4, 0, 0, 0, 1, 0, 0, 0xF7}},
        {FIFO_Class::ASK_MASTER_EDIT(), {4, 0, 0, 0, 2, 0, 0, 0xF7}},
        {FIFO_Class::ASK_MASTER_VOLP(), {4, 0, 0, 0, 3, 0, 0, 0xF7}},
        {FIFO_Class::ASK_ALG(0, 2, 9), {5, 0, 0, 2, 1, 9, 0, 0xF7}},
        {FIFO_Class::ASK_ALG(7, 2, 9), {5, 0, 7, 32, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_SETUP_BASE(0), {11, 0, 0, 0, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_SETUP_FX(0), {11, 0, 0, 0, 1, 0, 0, 0xF7}},
        {FIFO_Class::ASK_SETUP_ZONE(0, 12), {11, 0, 0, 0, 2, 12, 0, 0xF7}},
        {FIFO_Class::ASK_SETUP_ZONE(1030, 12), {11, 0x08, 0x06, 32, 2, 12, 0, 0xF7}},
        {FIFO_Class::ASK_SUMMARY_SETUP(0), {11, 0, 0, 0, 3, 0, 0, 0xF7}},
        {FIFO_Class::ASK_FX_CHAIN(0, 2, 1), {13, 0, 0, 2, 0, 1, 0, 0xF7}},
        {FIFO_Class::ASK_FX_CHAIN(9, 2, 1), {13, 0, 9, 32, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_FX_CHAINBOX(0, 2, 3, 1), {13, 0, 0, 2, 19, 1, 0, 0xF7}},
        {FIFO_Class::ASK_FX_CHAINBOX(9, 2, 3, 1), {13, 0, 9, 32, 19, 0, 0, 0xF7}},
        {FIFO_Class::ASK_FX_PRESET(3, 0, 0), {12, 0, 3, 32, 2, 0, 0, 0xF7}},
        {FIFO_Class::ASK_SONG(3), {8, 0, 3, 32, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_PATTERN_SHIFT(3), {9, 0, 3, 32, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_PATTERN_VEL(3), {10, 0, 3, 32, 0, 0, 0, 0xF7}},
        {FIFO_Class::ASK_PATTERN_INT(3), {14, 0, 3, 32, 0, 0, 0, 0xF7}},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(bytesOf(cases[i].got), body(cases[i].fields)) << i;

    // Kinds without an edit buffer: no request for id 0.
    for (const auto& empty :
         {FIFO_Class::ASK_FX_PRESET(0, 1, 1), FIFO_Class::ASK_SONG(0), FIFO_Class::ASK_PATTERN_SHIFT(0),
          FIFO_Class::ASK_PATTERN_VEL(0), FIFO_Class::ASK_PATTERN_INT(0)})
        EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(bytesOf(FIFO_Class::WRITE_MASTER()), (Bytes{4, 0, 0, 0, 0, 0, 0x11, 0xF7}));
}

TEST(FIFO_Class, ObjectProtocolBodies)
{
    // Program 1100: 138 = 0A 01, 1100 = 4C 08.
    EXPECT_EQ(bytesOf(FIFO_Class::OpenBody(138, 1100)), body({0x5A, 0x20, 0, 0x0A, 0x01, 0x4C, 0x08, 0xF7}));
    // 16384 is 00 00 01 and 2048 is 00 10 00, low part first. The whole body is 18 bytes long,
    // with the offset at index 11 and the length at 14, where the chunk test below reads them
    // back.
    EXPECT_EQ(bytesOf(FIFO_Class::DumpBody(155, 3, 16384, 2048)),
              body({0x5A, 0x00, 0, 0x1B, 0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0xF7}));
}

TEST(FIFO_Class, InfoNamesAndShortInfos)
{
    Bytes name{'B', 'r', 'i', 'g', 'h', 't', 0x00, 0x13, 0x14, 'X'};
    name.resize(20, ' ');
    FIFO_Class::Info got;
    ASSERT_TRUE(FIFO_Class::ReadInfo(blockOf(info(138, 1100, 20000, name)), got));
    EXPECT_EQ(got.type, 138);
    EXPECT_EQ(got.id, 1100);
    EXPECT_EQ(got.size, 20000);
    // Of the low codes tried here, 0x00 and 0x13 turn into blanks and 0x14 stays. They are
    // replaced, not removed, so the name keeps its 20 characters.
    EXPECT_EQ(got.name, juce::String("Bright  ") + juce::String::charToString(0x14) + "X          ");
    EXPECT_EQ(got.nameBlock.getSize(), 20u);

    // Name bytes the message does not hold read as blanks, the closing F7 is no name byte.
    ASSERT_TRUE(FIFO_Class::ReadInfo(blockOf(info(138, 5, 7, {'O', 'r', 'g'})), got));
    EXPECT_EQ(got.name, "Org                 ");
    auto bare = info(138, 5, 7, {});
    // Fourteen bytes end with the last size byte at index 13, the least ReadInfo accepts; with one
    // byte less the size would be incomplete.
    bare.resize(14);
    ASSERT_EQ(bare.size(), 14u);
    ASSERT_TRUE(FIFO_Class::ReadInfo(blockOf(bare), got));
    EXPECT_EQ(got.size, 7);
    EXPECT_EQ(got.name, juce::String::repeatedString(" ", 20));

    // Too short for the size field, or not an INFO.
    bare.pop_back();
    EXPECT_FALSE(FIFO_Class::ReadInfo(blockOf(bare), got));
    EXPECT_FALSE(FIFO_Class::ReadInfo(blockOf(received(FIFO_Class::IOI_NACK, {3, 0xF7})), got));
    EXPECT_FALSE(FIFO_Class::ReadInfo({}, got));
}

TEST(FIFO_Class, LoadFieldsAndShortLoads)
{
    const auto chunk = object(100);
    FIFO_Class::Load got;
    ASSERT_TRUE(FIFO_Class::ReadLoad(blockOf(load(156, 8000, 20000, chunk)), got));
    EXPECT_EQ(got.type, 156);
    EXPECT_EQ(got.id, 8000);
    EXPECT_EQ(got.offset, 20000);
    EXPECT_EQ(got.length, 100);
    EXPECT_EQ(got.data, chunk);

    auto empty = load(156, 1, 0, {});
    // Twenty bytes make the smallest load: 17 up to the end of the length field, no data, two sum
    // bytes and F7.
    ASSERT_EQ(empty.size(), 20u);
    ASSERT_TRUE(FIFO_Class::ReadLoad(blockOf(empty), got));
    EXPECT_TRUE(got.data.isEmpty());
    empty.pop_back();
    EXPECT_FALSE(FIFO_Class::ReadLoad(blockOf(empty), got));
    EXPECT_EQ(FIFO_Class::CommandOf(blockOf({0x07, 0x42, 0x01, 0x00, 0x5A})), -1);
    // Index 4 may hold 0x5A or 0x5B. With 0x02 there, the 0x03 after it does not count as a
    // command, and a message that ends before index 5 has none.
    EXPECT_EQ(FIFO_Class::CommandOf(blockOf({0x07, 0x42, 0x01, 0x00, 0x5B, 0x03})), FIFO_Class::IOI_NACK);
    EXPECT_EQ(FIFO_Class::CommandOf(blockOf({0x07, 0x42, 0x01, 0x00, 0x02, 0x03})), -1);
}

// An IOI_NACK's reason: a bad type or ID, or no object found, says the slot
// is empty, and so does a refusal without a reason; any other reason is a
// refusal of an object the instrument holds.
TEST(FIFO_Class, ARefusalsReasonSaysWhetherTheSlotIsEmpty)
{
    const struct
    {
        const char* name;
        Bytes message;
        int reason;
        bool empty;
    } cases[] = {
        {"bad type or ID", {0x07, 0x42, 0x01, 0x00, 0x5A, 0x03, 0x00, 0x03, 0xF7}, 3, true},
        {"object not found", {0x07, 0x42, 0x01, 0x00, 0x5A, 0x03, 0x00, 0x04, 0xF7}, 4, true},
        {"object being edited", {0x07, 0x42, 0x01, 0x00, 0x5A, 0x03, 0x00, 0x09, 0xF7}, 9, false},
        {"no memory", {0x07, 0x42, 0x01, 0x00, 0x5A, 0x03, 0x00, 0x08, 0xF7}, 8, false},
        {"no reason", {0x07, 0x42, 0x01, 0x00, 0x5A, 0x03, 0x00, 0xF7}, -1, true},
        {"cut after the command", {0x07, 0x42, 0x01, 0x00, 0x5A, 0x03}, -1, true},
        {"no refusal", {0x07, 0x42, 0x01, 0x00, 0x5A, 0x02, 0x00, 0x09, 0xF7}, -1, true},
    };
    for (const auto& c : cases)
    {
        // The reason is at index 7; an F7 there ends the message and is no reason. A message that
        // is no refusal also gives -1, for which SaysEmpty is true, so SaysEmpty has a meaning
        // only once the command is known to be IOI_NACK.
        const int reason = FIFO_Class::NackReason(blockOf(c.message));
        EXPECT_EQ(reason, c.reason) << c.name;
        EXPECT_EQ(FIFO_Class::SaysEmpty(reason), c.empty) << c.name;
    }
}

TEST(FIFO_Class, ReceivedMessagesQueueInOrderUntilTaken)
{
    FIFO_Class client;
    for (int i = 0; i < 5; ++i) client.RECEIVE_DATA(blockOf(received(FIFO_Class::IOI_DACK, {i, 0xF7})));
    EXPECT_EQ(client.notifyCode, 2012);
    const auto taken = client.TakeReceived();
    ASSERT_EQ(taken.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bytesOf(taken[i])[7], i);
    EXPECT_TRUE(client.TakeReceived().isEmpty());

    // A new read forgets replies of an earlier one.
    client.RECEIVE_DATA(blockOf(received(FIFO_Class::IOI_DACK, {0xF7})));
    client.StartRead(138, 1, 2, FIFO_Class::GET_BANK);
    EXPECT_TRUE(client.TakeReceived().isEmpty());
}

// Reads objects of several sizes as the instrument would hand them out.
TEST(FIFO_Class, ReadsAnObjectInChunksOfUpTo2048Bytes)
{
    // The sizes lie on both sides of the chunk limit: 2048 takes one request and must not lead to
    // an empty second one, 2049 ends with a one-byte chunk, and 5000 is asked for as 2048, 2048
    // and 904.
    for (int size : {1, 2047, 2048, 2049, 5000})
    {
        SCOPED_TRACE(size);
        const auto whole = object(size);
        FIFO_Class client;
        client.StartRead(138, 1100, 1100, FIFO_Class::GET_ONE);
        juce::MemoryBlock next;
        FIFO_Class::Info i;
        ASSERT_TRUE(FIFO_Class::ReadInfo(blockOf(info(138, 1100, size, Bytes(20, 'a'))), i));
        ASSERT_EQ(client.TakeInfo(i, next), FIFO_Class::Step::request);

        std::vector<std::pair<int, int>> asked;
        FIFO_Class::Step step = FIFO_Class::Step::request;
        while (step == FIFO_Class::Step::request)
        {
            const auto b = bytesOf(next);
            ASSERT_EQ(b.size(), 18u);
            const int offset = b[11] + 128 * b[12] + 16384 * b[13];
            const int length = b[14] + 128 * b[15] + 16384 * b[16];
            asked.push_back({offset, length});
            FIFO_Class::Load l;
            ASSERT_TRUE(
                FIFO_Class::ReadLoad(blockOf(load(138, 1100, offset, partOf(whole, offset, length))), l));
            step = client.TakeLoad(l, next);
            // Ends the loop if the steps do not reach complete; the largest size needs only three
            // requests.
            ASSERT_LT(asked.size(), 10u);
        }
        ASSERT_EQ(step, FIFO_Class::Step::complete);
        EXPECT_EQ(client.objectBuffer, whole);
        for (size_t k = 0; k < asked.size(); ++k)
        {
            EXPECT_EQ(asked[k].first, static_cast<int>(k) * 2048);
            EXPECT_EQ(asked[k].second, std::min(2048, size - static_cast<int>(k) * 2048));
        }
    }
}

TEST(FIFO_Class, RepliesThatDoNotFitTheReadAreIgnored)
{
    const auto whole = object(3000);
    FIFO_Class client;
    juce::MemoryBlock next;
    FIFO_Class::Info i;
    ASSERT_TRUE(FIFO_Class::ReadInfo(blockOf(info(138, 7, 3000, {})), i));
    // Nothing is read while no transfer runs.
    EXPECT_EQ(client.TakeInfo(i, next), FIFO_Class::Step::ignored);

    client.StartRead(138, 7, 9, FIFO_Class::GET_BANK);
    FIFO_Class::Info other = i;
    other.id = 8;
    // The read covers ids 7 to 9 but waits for 7 first, so an announcement of 8 is out of turn.
    EXPECT_EQ(client.TakeInfo(other, next), FIFO_Class::Step::ignored);
    ASSERT_EQ(client.TakeInfo(i, next), FIFO_Class::Step::request);

    auto loadOf = [](int type, int id, int offset, const juce::MemoryBlock& chunk, int length = -1)
    {
        FIFO_Class::Load l;
        EXPECT_TRUE(FIFO_Class::ReadLoad(blockOf(load(type, id, offset, chunk, length)), l));
        return l;
    };
    // Another object, another offset, an empty chunk.
    EXPECT_EQ(client.TakeLoad(loadOf(138, 8, 0, partOf(whole, 0, 2048)), next), FIFO_Class::Step::ignored);
    EXPECT_EQ(client.TakeLoad(loadOf(155, 7, 0, partOf(whole, 0, 2048)), next), FIFO_Class::Step::ignored);
    EXPECT_EQ(client.TakeLoad(loadOf(138, 7, 100, partOf(whole, 100, 2048)), next),
              FIFO_Class::Step::ignored);
    // The offset is right, but an empty chunk would bring the read no further, so it does not lead
    // to another request.
    EXPECT_EQ(client.TakeLoad(loadOf(138, 7, 0, {}), next), FIFO_Class::Step::ignored);
    EXPECT_TRUE(client.objectBuffer.isEmpty());

    ASSERT_EQ(client.TakeLoad(loadOf(138, 7, 0, partOf(whole, 0, 2048)), next), FIFO_Class::Step::request);
    // A chunk longer than the object still lacks adds only what it lacks.
    auto longer = partOf(whole, 2048, 952);
    // After 2048 of 3000 bytes 952 are lacking; these three extra ones must not reach
    // objectBuffer.
    longer.append("\x11\x22\x33", 3);
    ASSERT_EQ(client.TakeLoad(loadOf(138, 7, 2048, longer, 955), next), FIFO_Class::Step::complete);
    EXPECT_EQ(client.objectBuffer, whole);
    // A late chunk after the object is whole, or after the read stopped, changes nothing.
    EXPECT_EQ(client.TakeLoad(loadOf(138, 7, 3000, partOf(whole, 0, 10)), next), FIFO_Class::Step::ignored);
    // Stopping ends the transfer but keeps what was read: objectBuffer still holds the 3000 bytes
    // afterwards.
    client.STOP_RECEIVE();
    EXPECT_EQ(client.notifyCode, 13);
    EXPECT_FALSE(client.running);
    EXPECT_EQ(client.TakeLoad(loadOf(138, 7, 0, partOf(whole, 0, 10)), next), FIFO_Class::Step::ignored);
    EXPECT_EQ(client.objectBuffer, whole);
}

TEST(FIFO_Class, AFirstChunkHoldingTheWholeObjectIsTheObject)
{
    const auto whole = object(700);
    FIFO_Class client;
    client.StartRead(133, 2, 2, FIFO_Class::GET_ONE);
    juce::MemoryBlock next;
    FIFO_Class::Info i;
    // The announcement says 600 bytes, yet the first chunk brings 700 and is taken whole. A later
    // chunk is treated differently: in the test above it is cut to what the object still lacks.
    ASSERT_TRUE(FIFO_Class::ReadInfo(blockOf(info(133, 2, 600, {})), i));
    ASSERT_EQ(client.TakeInfo(i, next), FIFO_Class::Step::request);
    FIFO_Class::Load l;
    ASSERT_TRUE(FIFO_Class::ReadLoad(blockOf(load(133, 2, 0, whole)), l));
    EXPECT_EQ(client.TakeLoad(l, next), FIFO_Class::Step::complete);
    EXPECT_EQ(client.objectBuffer, whole);

    // An empty object is whole at once; nothing is asked.
    client.StartRead(133, 3, 3, FIFO_Class::GET_ONE);
    // objectBuffer held 700 bytes from the read before, so the new read must have emptied it by
    // the time TakeInfo returns.
    ASSERT_TRUE(FIFO_Class::ReadInfo(blockOf(info(133, 3, 0, {})), i));
    EXPECT_EQ(client.TakeInfo(i, next), FIFO_Class::Step::complete);
    EXPECT_TRUE(next.isEmpty());
    EXPECT_TRUE(client.objectBuffer.isEmpty());
}
