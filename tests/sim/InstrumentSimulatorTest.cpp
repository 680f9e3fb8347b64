#include <gtest/gtest.h>

#include "base/ObjType.h"
#include "sim/InstrumentSimulator.h"
#include "tests/link/PortTestSupport.h"
#include "tests/model/ProgramFixtures.h"
#include "tests/model/SetupFixtures.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using porttest::blockOf;
using porttest::Bytes;
using porttest::bytesOf;
using porttest::identityReply;
using porttest::identityRequest;
using porttest::timeoutMs;

// A simulator whose answers are recorded with the thread and the time they left on.
struct Recorded
{
    struct Sent
    {
        Bytes bytes;
        std::thread::id thread;
        double timeMs;
    };

    std::mutex lock;
    std::vector<Sent> sent;
    InstrumentSimulator sim{[this](const juce::MemoryBlock& m)
                            {
                                std::lock_guard<std::mutex> l(lock);
                                sent.push_back({bytesOf(m), std::this_thread::get_id(),
                                                juce::Time::getMillisecondCounterHiRes()});
                            }};

    void send(const Bytes& bytes)
    {
        const auto m = blockOf(bytes);
        sim.receive(m.getData(), m.getSize());
    }

    std::vector<Sent> getSent()
    {
        std::lock_guard<std::mutex> l(lock);
        return sent;
    }

    std::vector<Bytes> sentBytes()
    {
        std::vector<Bytes> list;
        for (auto& s : getSent()) list.push_back(s.bytes);
        return list;
    }
};
} // namespace

TEST(InstrumentSimulatorThreads, AnswersTheIdentityRequestOnItsOwnThread)
{
    Recorded r;
    r.send({0xF0, 0x7E});
    r.send({0x7F, 0x06});
    r.send({0x01, 0xF7});
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    const auto sent = r.getSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, identityReply);
    EXPECT_NE(sent[0].thread, std::this_thread::get_id());
    EXPECT_EQ(r.sim.getReceivedPieces().size(), 3u);
    ASSERT_EQ(r.sim.getReceivedMessages().size(), 1u);
    EXPECT_EQ(bytesOf(r.sim.getReceivedMessages()[0]), identityRequest);
}

TEST(InstrumentSimulatorThreads, IdentityRequestsForOtherDevicesOrMalformedAreNotAnswered)
{
    Recorded r;
    r.send({0xF0, 0x7E, 0x05, 0x06, 0x01, 0xF7});       // another device
    r.send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0x00, 0xF7}); // too long
    r.send({0xF0, 0x7E, 0x7F, 0x06, 0x02, 0xF7});       // a reply, not a request
    r.send({0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7});       // its own device number: answered
    ASSERT_TRUE(r.sim.waitForMessages(4, timeoutMs));
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    r.sim.sendUnrequested(blockOf({0xF8}));
    ASSERT_TRUE(r.sim.waitForSent(2, timeoutMs));
    EXPECT_EQ(r.sentBytes(), (std::vector<Bytes>{identityReply, {0xF8}}));
}

TEST(InstrumentSimulatorThreads, SilentSimulatorAnswersNothingButStillSendsWhatItIsTold)
{
    Recorded r;
    r.sim.setSilent(true);
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForMessages(1, timeoutMs));
    const Bytes marker{0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7};
    r.sim.sendUnrequested(blockOf(marker));
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    EXPECT_EQ(r.sentBytes(), (std::vector<Bytes>{marker}));
}

TEST(InstrumentSimulatorThreads, LateAnswersLeaveNoEarlierThanTheDelay)
{
    Recorded r;
    constexpr int delayMs = 40;
    r.sim.setReplyDelayMs(delayMs);
    const double before = juce::Time::getMillisecondCounterHiRes();
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    const auto sent = r.getSent();
    EXPECT_EQ(sent[0].bytes, identityReply);
    EXPECT_GE(sent[0].timeMs - before, delayMs);
}

// At a line's pace, each answer leaves no sooner than the line has carried
// it and the ones before it. Times are taken from the requests, since a
// loaded machine may deliver any answer late, the first too.
TEST(InstrumentSimulatorThreads, PacedAnswersLeaveNoSoonerThanTheLineCarriesTheOnesBefore)
{
    Recorded r;
    constexpr double bytesPerSecond = 1500.0;
    r.sim.setAnswerPace(bytesPerSecond);
    const double before = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < 3; ++i) r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForSent(3, timeoutMs));
    const auto sent = r.getSent();
    const double perAnswerMs = 1000.0 * static_cast<double>(identityReply.size()) / bytesPerSecond;
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_GE(sent[i].timeMs - before, perAnswerMs * static_cast<double>(i + 1) - 0.5) << i;
}

TEST(InstrumentSimulatorThreads, HeldAnswersLeaveInTheirOrderOnceReleased)
{
    Recorded r;
    r.sim.holdReplies(true);
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForMessages(1, timeoutMs));
    const Bytes marker{0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7};
    r.sim.sendUnrequested(blockOf(marker));
    EXPECT_EQ(r.sim.getSentCount(), 0u);
    EXPECT_FALSE(r.sim.isIdle());

    r.sim.holdReplies(false);
    ASSERT_TRUE(r.sim.waitForSent(2, timeoutMs));
    EXPECT_EQ(r.sentBytes(), (std::vector<Bytes>{identityReply, marker}));
}

TEST(InstrumentSimulatorThreads, SelectCommandsCopyStoredObjectsIntoTheEditBuffers)
{
    Recorded r;
    const auto program = blockOf({1, 2, 3});
    const auto setup = blockOf({9, 8});
    r.sim.withMemory(
        [&](SimMemory& m)
        {
            m.objects[{InstrumentSimulator::programType, 300}] = program;
            m.objects[{InstrumentSimulator::setupType, 5}] = setup;
        });
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x03, 0x02, 0x2C, 0xF7}); // channel 3, program 300
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x04, 0x00, 0x07, 0xF7}); // channel 4, program 7: none
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x11, 0x00, 0x05, 0xF7});       // setup 5
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x40, 0x09, 0xF7});             // current channel 9
    r.send({0xF0, 0x07, 0x42, 0x01, 0x01, 0x40, 0x02, 0xF7});             // another device: ignored
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x40, 0x10, 0xF7});             // channel 16 does not exist
    ASSERT_TRUE(r.sim.waitForMessages(6, timeoutMs));
    r.sim.withMemory(
        [&](SimMemory& m)
        {
            EXPECT_EQ(m.programEdit[3], program);
            EXPECT_TRUE(m.programEdit[4].isEmpty());
            EXPECT_EQ(m.setupEdit, setup);
            EXPECT_EQ(m.currentChannel, 9);
        });
    EXPECT_EQ(r.sim.getSentCount(), 0u);
}

TEST(InstrumentSimulatorThreads, ResetRestoresThePowerOnState)
{
    Recorded r;
    r.sim.setSilent(true);
    r.sim.setReplyDelayMs(100000);
    r.sim.setObjectRefused(138, 12, true);
    r.sim.withMemory([](SimMemory& m) { m.master[3] = blockOf({1}); });
    r.send({0xF0, 0x01});
    ASSERT_TRUE(r.sim.isObjectRefused(138, 12));

    r.sim.reset();
    EXPECT_FALSE(r.sim.isObjectRefused(138, 12));
    EXPECT_TRUE(r.sim.getReceivedPieces().empty());
    r.sim.withMemory([](SimMemory& m) { EXPECT_TRUE(m.master[3].isEmpty()); });
    // The unfinished message is gone and the faults are off: a request is answered at once.
    r.send({0x7E, 0x7F, 0x06, 0x01, 0xF7});
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    EXPECT_EQ(r.sentBytes(), (std::vector<Bytes>{identityReply}));
    EXPECT_EQ(r.sim.getReceivedMessages().size(), 1u);
}

namespace
{
using Edit = InstrumentSimulator::QarEdit;

Bytes controllers(int channel, std::vector<std::pair<int, int>> list)
{
    Bytes b;
    for (auto [cc, v] : list) b.insert(b.end(), {0xB0 + channel, cc, v});
    return b;
}

Bytes qarBytes(int channel, int domain, int part, int block, int item, int param, int value)
{
    const int v = value + 8192;
    return controllers(channel, {{110, domain},
                                 {111, part},
                                 {112, block},
                                 {113, item},
                                 {114, param},
                                 {118, v / 128},
                                 {119, v % 128}});
}
} // namespace

// Only a whole burst in its order is an edit; bursts of several channels may interleave.
TEST(InstrumentSimulatorThreads, AssemblesParameterEditsPerChannel)
{
    Recorded r;
    r.sim.withMemory([](SimMemory& m) { m.programEdit[2].setSize(100, true); });
    auto a = qarBytes(2, 1, 0, 1, 0, 20, -10);
    auto b = qarBytes(5, 1, 0, 1, 0, 22, 64);
    Bytes interleaved;
    for (size_t i = 0; i < a.size(); i += 3)
    {
        interleaved.insert(interleaved.end(), a.begin() + static_cast<long>(i),
                           a.begin() + static_cast<long>(i) + 3);
        interleaved.insert(interleaved.end(), b.begin() + static_cast<long>(i),
                           b.begin() + static_cast<long>(i) + 3);
    }
    r.send(interleaved);
    // Broken off by an address controller out of order, then restarted by 110.
    r.send(controllers(2, {{110, 1}, {111, 0}, {113, 0}, {110, 2}, {111, 3}, {112, 4}, {113, 5}, {114, 6}}));
    r.send(controllers(2, {{7, 100}, {118, 64}, {119, 1}}));
    // Value controllers without an address make no edit.
    r.send(controllers(3, {{118, 64}, {119, 0}}));
    // Running status and a piece cut in the middle.
    r.send({0xB4, 110, 12, 111});
    r.send({0, 112, 0, 113, 0, 114, 11, 118, 64, 119, 2});
    ASSERT_TRUE(r.sim.waitForMessages(14 + 8 + 3 + 2 + 7, timeoutMs));

    EXPECT_EQ(r.sim.getQarEdits(), (std::vector<Edit>{{2, 1, 0, 1, 0, 20, -10},
                                                      {5, 1, 0, 1, 0, 22, 64},
                                                      {2, 2, 3, 4, 5, 6, 1},
                                                      {4, 12, 0, 0, 0, 11, 2}}));
    EXPECT_EQ(r.sim.getQarEdits(4), (std::vector<Edit>{{4, 12, 0, 0, 0, 11, 2}}));
    EXPECT_TRUE(r.sim.getQarEdits(3).empty());
    r.sim.withMemory(
        [](SimMemory& m)
        {
            EXPECT_EQ(static_cast<juce::int8>(m.programEdit[2][InstrumentSimulator::programLevelByte]), -10);
            // No edit buffer on channel 5: the Pan has nowhere to go and nothing grows.
            EXPECT_TRUE(m.programEdit[5].isEmpty());
        });
}

// The edits the simulator keeps: Common bytes of the program, and bytes of the
// layers the program has; an edit of a layer it lacks, or of an address it
// does not model, changes nothing.
TEST(InstrumentSimulatorThreads, AppliesCommonAndLayerEditsToTheProgramEditBuffer)
{
    Recorded r;
    const juce::MemoryBlock image = ProgramFixtures::program({}); // two layers
    r.sim.withMemory([&](SimMemory& m) { m.programEdit[3] = image; });
    const int layer1 = 249 + 318;
    struct Case
    {
        std::array<int, 5> address; // domain, part, block, item, param
        int value, at;
    };
    const Case cases[] = {
        {{1, 0, 1, 0, 3}, 12, 62},         {{1, 0, 1, 0, 4}, 100, 63},
        {{1, 0, 1, 0, 6}, 2, 65},          {{1, 0, 1, 0, 19}, -7, 78},
        {{1, 0, 1, 0, 20}, -20, 80},       {{1, 0, 1, 0, 21}, 1, 82},
        {{1, 0, 1, 0, 22}, -64, 83},       {{2, 1, 11, 0, 1}, -6, layer1 + 208},
        {{2, 1, 1, 0, 3}, 36, layer1 + 2}, {{2, 0, 1, 0, 4}, 96, 249 + 3},
    };
    size_t count = 0;
    for (const auto& c : cases)
    {
        r.send(qarBytes(3, c.address[0], c.address[1], c.address[2], c.address[3], c.address[4], c.value));
        count += 7;
    }
    // Layer 2 does not exist; Common param 5 and a layer param off the model are only recorded.
    for (const auto& a : {std::array<int, 5>{2, 2, 11, 0, 1}, {1, 0, 1, 0, 5}, {2, 0, 11, 0, 2}})
    {
        r.send(qarBytes(3, a[0], a[1], a[2], a[3], a[4], 55));
        count += 7;
    }
    ASSERT_TRUE(r.sim.waitForMessages(count, timeoutMs));
    EXPECT_EQ(r.sim.getQarEdits(3).size(), std::size(cases) + 3);

    auto expected = image;
    for (const auto& c : cases) expected[static_cast<size_t>(c.at)] = static_cast<char>(c.value);
    r.sim.withMemory(
        [&](SimMemory& m)
        {
            EXPECT_EQ(m.programEdit[3].getSize(), image.getSize());
            EXPECT_EQ(bytesOf(m.programEdit[3]), bytesOf(expected));
        });
}

// Edits of settings that share a byte change only their own bit; 16-bit
// settings take both bytes; a flag byte sent whole replaces the byte.
TEST(InstrumentSimulatorThreads, AppliesFlagBitsAndWordsWhereTheyLie)
{
    Recorded r;
    auto image = ProgramFixtures::program({});
    image[61] = static_cast<char>(0b00100);
    image[120] = static_cast<char>(0xF0);
    r.sim.withMemory([&](SimMemory& m) { m.programEdit[6] = image; });
    const int layer0 = 249;
    struct Case
    {
        std::array<int, 5> address; // domain, part, block, item, param
        int value;
        std::vector<std::pair<int, int>> bytes; // what the image holds after it
    };
    const Case cases[] = {
        {{1, 0, 1, 0, 24}, 1, {{61, 0b00101}}},       // mono
        {{1, 0, 1, 0, 25}, 1, {{61, 0b00111}}},       // portamento
        {{1, 0, 1, 0, 26}, 1, {{61, 0b01111}}},       // attack
        {{1, 0, 1, 0, 27}, 1, {{61, 0b11111}}},       // legato
        {{1, 0, 1, 0, 28}, 0, {{61, 0b10111}}},       // crossfade, on the attack's bit
        {{1, 0, 1, 0, 24}, 0, {{61, 0b10110}}},       // mono off
        {{1, 0, 1, 0, 2}, 0b101, {{61, 0b101}}},      // the flag byte whole
        {{1, 0, 0, 0, 2}, 700, {{32, 2}, {33, 188}}}, // song
        {{1, 0, 5, 0, 0}, 0b110, {{108, 0b110}}},
        {{1, 0, 5, 0, 1}, 300, {{109, 1}, {110, 44}}},
        {{1, 0, 5, 0, 2}, 0x80 | 60, {{111, 0x80 | 60}}},
        {{1, 0, 5, 0, 3}, 25, {{112, 25}}},
        {{1, 0, 5, 0, 6}, 3, {{115, 3}}},
        {{1, 0, 5, 0, 7}, 4, {{116, 4}}},
        {{1, 0, 5, 1, 0}, 1, {{120, 0xF1}}},
        {{1, 0, 5, 1, 1}, 4000, {{121, 15}, {122, 160}}},
        {{1, 0, 5, 2, 0}, 1, {{132, 1}}},
        {{1, 0, 5, 2, 1}, 12, {{133, 0}, {134, 12}}},
        {{2, 0, 10, 0, 10}, 2049, {{layer0 + 142, 8}, {layer0 + 143, 1}}},
        {{2, 0, 10, 0, 7}, 17, {{layer0 + 138, 0}, {layer0 + 139, 17}}},
    };
    size_t count = 0;
    for (const auto& c : cases)
    {
        r.send(qarBytes(6, c.address[0], c.address[1], c.address[2], c.address[3], c.address[4], c.value));
        count += 7;
        ASSERT_TRUE(r.sim.waitForMessages(count, timeoutMs));
        r.sim.withMemory(
            [&](SimMemory& m)
            {
                for (auto [at, v] : c.bytes)
                    EXPECT_EQ(static_cast<juce::uint8>(m.programEdit[6][static_cast<size_t>(at)]), v)
                        << c.address[2] << "/" << c.address[3] << "/" << c.address[4] << " at " << at;
                EXPECT_EQ(m.programEdit[6].getSize(), image.getSize());
            });
    }
}

// The factory banks seed the memory: stored programs, setups and chains, and
// the first program and setup in the edit buffers.
TEST(InstrumentSimulatorThreads, SeedsItsMemoryWithTheFactoryBanks)
{
    Recorded r;
    r.sim.seedFactoryBanks();
    r.sim.withMemory(
        [](SimMemory& m)
        {
            const auto count = [&m](int type)
            {
                return std::count_if(m.objects.begin(), m.objects.end(),
                                     [type](const auto& o) { return o.first.first == type; });
            };
            EXPECT_GT(count(ObjType::program), 100);
            EXPECT_GT(count(ObjType::setup), 10);
            EXPECT_GT(count(ObjType::fxChain), 100);
            const auto& first = m.objects[{ObjType::program, 1}];
            EXPECT_GT(first.getSize(), 249u);
            for (const auto& edit : m.programEdit) EXPECT_EQ(edit, first);
            EXPECT_EQ(m.setupEdit, (m.objects[{ObjType::setup, 1}]));
            EXPECT_FALSE(m.setupEdit.isEmpty());
        });
    // The seeded instrument answers for what it holds.
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7});
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    EXPECT_EQ(r.sentBytes().size(), 1u);

    r.sim.reset();
    r.sim.withMemory([](SimMemory& m) { EXPECT_TRUE(m.objects.empty() && m.programEdit[0].isEmpty()); });
}

// A zone's program and key range edits go into that zone of the setup edit
// buffer; an edit of a zone the setup lacks, or of another field, changes nothing.
TEST(InstrumentSimulatorThreads, AppliesZoneEditsToTheSetupEditBuffer)
{
    Recorded r;
    std::vector<fixtures::BuiltZone> zones;
    std::vector<juce::MemoryBlock> records;
    for (int program : {185, 200, 300})
    {
        fixtures::ZoneSpec spec;
        spec.program = program;
        zones.push_back(fixtures::buildZone(spec, true));
        records.push_back(zones.back().bytes);
    }
    const auto setup = fixtures::buildSetup(true, records);
    r.sim.withMemory([&](SimMemory& m) { m.setupEdit = setup; });
    const int zone1 = 462 + zones[0].at.length, zone2 = zone1 + zones[1].at.length;
    struct Case
    {
        std::array<int, 5> address; // domain, part, block, item, param
        int value;
        int at, width;
    };
    const Case cases[] = {
        {{5, 1, 0, 0, 15}, 36, zone1 + 18, 1},
        {{5, 1, 0, 0, 16}, 96, zone1 + 19, 1},
        {{5, 2, 0, 0, 14}, 1234, zone2 + zones[2].at.programPos, 2},
        {{5, 0, 0, 0, 16}, 59, 462 + 19, 1},
        {{5, 1, 0, 0, 17}, 7, zone1 + 20, 1},                        // note map
        {{5, 2, 1, 0, 3}, 120, zone2 + 32, 1},                       // velocity high
        {{5, 0, 0, 0, 34}, 12, 462 + zones[0].at.programPos + 2, 1}, // bend down, after the program
    };
    for (const auto& c : cases)
        r.send(qarBytes(0, c.address[0], c.address[1], c.address[2], c.address[3], c.address[4], c.value));
    // Zone 4 is not in the setup; block 1 param 15 and block 0 param 40 are
    // no zone fields.
    for (const auto& a : {std::array<int, 5>{5, 3, 0, 0, 15}, {5, 1, 1, 0, 15}, {5, 1, 0, 0, 40}})
        r.send(qarBytes(0, a[0], a[1], a[2], a[3], a[4], 77));
    ASSERT_TRUE(r.sim.waitForMessages(7 * (std::size(cases) + 3), timeoutMs));

    auto expected = setup;
    for (const auto& c : cases)
    {
        if (c.width == 2) expected[static_cast<size_t>(c.at)] = static_cast<char>(c.value >> 8);
        expected[static_cast<size_t>(c.at + c.width - 1)] = static_cast<char>(c.value & 0xFF);
    }
    r.sim.withMemory([&](SimMemory& m) { EXPECT_EQ(bytesOf(m.setupEdit), bytesOf(expected)); });
}

TEST(InstrumentSimulatorThreads, RecordsShortCommandsWithTheirFields)
{
    Recorded r;
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x03, 0x02, 0x2C, 0xF7});
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x11, 0x01, 0x01, 0xF7});
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x40, 0x0C, 0xF7});
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7});
    r.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, 0x03, 0xF7}); // too short: recorded without fields
    r.send({0xF0, 0x07, 0x42, 0x01, 0x05, 0x20, 0x03, 0x00, 0x01, 0xF7}); // another device
    ASSERT_TRUE(r.sim.waitForMessages(6, timeoutMs));

    const auto c = r.sim.getShortCommands();
    ASSERT_EQ(c.size(), 5u);
    const std::tuple<int, int, int> fields[] = {
        {0x20, 3, 300}, {0x11, -1, 129}, {0x40, 12, -1}, {0x33, -1, -1}, {0x20, -1, -1}};
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(std::make_tuple(c[i].type, c[i].channel, c[i].number), fields[i]) << i;
    EXPECT_EQ(bytesOf(c[3].bytes), (Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x33, 0xF7}));
    EXPECT_EQ(r.sim.getShortCommands(3).size(), 1u);
    EXPECT_EQ(r.sim.getShortCommands(12).size(), 1u);

    r.sim.reset();
    EXPECT_TRUE(r.sim.getShortCommands().empty());
}

TEST(InstrumentSimulatorThreads, IdentityCodesCanBeChangedUntilReset)
{
    Recorded r;
    r.sim.setIdentity(0x00, 0x40, 0x01, 0x0A);
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    r.sim.reset();
    r.send(identityRequest);
    ASSERT_TRUE(r.sim.waitForSent(1, timeoutMs));
    EXPECT_EQ(r.sentBytes(), (std::vector<Bytes>{{0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x00, 0x40, 0x01, 0x0A,
                                                  0x00, 0x00, 0x00, 0x00, 0xF7},
                                                 identityReply}));
}
