/*
 * Runs the central state against the instrument simulator, so that requests, replies and dumps
 * cross real ports before anything is compared. A test usually plants an object in the simulator's
 * memory, fills the matching edit buffer with something else, sends a request, waits for its reply
 * and hands that to the importer. Equality afterwards therefore proves the transfer. Replies
 * arrive on another thread, so importing and access to the object-protocol client happen under the
 * state's lock. Traffic towards the simulator is delimited by marker messages, which also show
 * that earlier messages have arrived.
 */
#include "AppFolderFixture.h"
#include "Broadcasts.h"
#include "PortTestSupport.h"
#include "TestSimulator.h"
#include "link/MidiCntrState.h"
#include "link/MidiPortSystem.h"
#include "model/ProgramBlocks.h"
#include "protocol/FIFO_Class.h"
#include "protocol/SysExPacking.h"
#include "sim/InstrumentSimulator.h"

#include <gtest/gtest.h>

#include <thread>

using namespace porttest;
using cqstest::Broadcasts;
namespace PB = ProgramBlocks;

namespace
{
juce::MemoryBlock cut(const juce::MemoryBlock& m, long long pos, long long len)
{
    // The length is narrowed to int, so callers must keep it within that range.
    return BoundedBytes(m).copy(pos, static_cast<int>(len));
}

// The central state with the simulator's ports: requests leave through the
// state's own-SysEx sender, replies are collected on the simulator's input
// and handed to the importer as the input routing does, without their F0.
class DumpsThroughSimulatorThreads : public apptest::AppFolderTest
{
protected:
    void SetUp() override
    {
        apptest::AppFolderTest::SetUp();
        // The simulator is shared between tests, so memory left by an earlier one is cleared
        // before the ports are connected.
        sim().reset();
        state = porttest::stateSendingToSimulator();
        // Type 138 stands for programs and 155 for setups, as in the object keys used below. The
        // tests draw their images from these two banks.
        state->qn8.Preload_Factory_Objects(138);
        state->qn8.Preload_Factory_Objects(155);
        ASSERT_TRUE(state->MidiOutOpen());
        input = porttest::openSimulatorInput(answers);
        ASSERT_NE(input, nullptr);
    }

    void TearDown() override
    {
        // The input closes first, so that no reply can reach the collector while the rest is taken
        // down.
        input.reset();
        state.reset();
        sim().reset();
    }

    static InstrumentSimulator& sim() { return cqstest::simulator(); }
    QN8Class& model() { return state->qn8; }

    juce::MemoryBlock program(int n) { return model().programBank->store.GetItem(n); }

    // Sends a request and waits for one reply; false when none came.
    bool ask(const juce::MemoryBlock& request)
    {
        // Counted before sending, because the reply may arrive before waitFor is entered. Counting
        // afterwards could then wait for a second reply that never comes.
        const size_t before = answers.get().size();
        state->SEND_velm_SYSEX(request);
        return answers.waitFor(before + 1);
    }

    // Hands every reply not yet handed over to the importer.
    void importReplies()
    {
        // Works on a snapshot, while the index lives in the fixture: replies that come later are
        // left for the next call, and none is imported twice.
        const auto got = answers.getBytes();
        for (; imported < got.size(); ++imported)
        {
            const auto& b = got[imported];
            const juce::ScopedLock sl(state->stateLock);
            // Skips the leading F0, so a collected reply must hold at least one byte.
            model().Receive(blockOf(Bytes(b.begin() + 1, b.end())));
        }
    }

    // What the simulator received after the last marker and before one sent now.
    std::vector<Bytes> receivedBeforeMarker()
    {
        // Messages arrive in the order sent, so once the marker is in, whatever was sent before it
        // is in too. That is how a test can claim that nothing was sent without waiting out a
        // timeout.
        state->SEND_VLM_SYSEX(blockOf({0x33}));
        for (size_t n = consumed + 1;; ++n)
        {
            // Waits for one message more per round. A timeout returns an empty list and leaves the
            // consumed count where it was.
            if (!sim().waitForMessages(n, timeoutMs)) return {};
            auto got = bytesOf(sim().getReceivedMessages());
            if (got.back() == marker)
            {
                // Leaves out what earlier calls returned as well as the marker. Four requests and
                // a marker on a fresh fixture give four messages, and consumed becomes 5.
                std::vector<Bytes> fresh(got.begin() + static_cast<long>(consumed), got.end() - 1);
                consumed = got.size();
                return fresh;
            }
        }
    }

    // Where a program image's arpeggiator image begins: after its VPT block.
    static long long arpeggiatorOf(const juce::MemoryBlock& image)
    {
        const BoundedBytes b(image);
        const long long info = PB::infoStart(b);
        const long long vpt = info + PB::walkInfo(b, info).length;
        // The VPT block is a 4-byte head and 4 bytes per entry, so three entries put the
        // arpeggiator 16 bytes after its start.
        return vpt + 4 + 4LL * PB::vptEntries(b, vpt);
    }

    // A factory program whose arpeggiator is a step sequencer.
    int programWithStepSequencer()
    {
        // Byte 41 of the arpeggiator image is 1 for a step sequencer. The result 0 means that none
        // was found, which the caller must check.
        for (int n = 1; n <= 2048; ++n)
            if (model().programBank->store.ItemExists(n) &&
                BoundedBytes(program(n)).s8(arpeggiatorOf(program(n)) + 41) == 1)
                return n;
        return 0;
    }

    // A factory program with at least this many layers, not an organ.
    int programWithLayers(int layers)
    {
        // Starts at 2 because program 1 serves as the differing content of the edit buffer. As
        // above, 0 means not found.
        for (int n = 2; n <= 2048; ++n)
            if (model().programBank->store.ItemExists(n) &&
                BoundedBytes(program(n)).s8(PB::layerCountPos) >= layers &&
                BoundedBytes(program(n)).u8(PB::zb5Pos) != PB::organMark)
                return n;
        return 0;
    }

    // Declared before the input that fills it, so it is destroyed after it.
    Collector answers;
    // Number of replies already handed to the importer.
    size_t imported = 0;
    // Number of simulator messages already looked at, markers included.
    size_t consumed = 0;
    std::unique_ptr<MidiInPort> input;
    std::unique_ptr<MidiCntrState> state;
};
} // namespace

TEST_F(DumpsThroughSimulatorThreads, RequestsLeaveWithTheirExactBytes)
{
    state->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_LAYER(0, 3, 5));
    state->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_COMM(300, 0));
    state->SEND_velm_SYSEX(FIFO_Class::ASK_FX_CHAINBOX(0, 2, 3, 1));
    state->SEND_velm_SYSEX(FIFO_Class::ASK_MASTER_VOLP());
    // A stored id travels as two 7-bit bytes, high one first: 300 = 2 * 128 + 44 becomes 02 2C,
    // and byte 8 is then 0x20. With id 0 the edit buffer is meant, and byte 8 carries the channel,
    // as the 03 in the first message shows.
    EXPECT_EQ(
        receivedBeforeMarker(),
        (std::vector<Bytes>{{0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, 0x03, 0x01, 0x05, 0x00, 0xF7},
                            {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x02, 0x2C, 0x20, 0x00, 0x00, 0x00, 0xF7},
                            {0xF0, 0x07, 0x42, 0x01, 0x00, 0x0D, 0x00, 0x00, 0x02, 0x13, 0x01, 0x00, 0xF7},
                            {0xF0, 0x07, 0x42, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7}}));
}

// The editor's road: ask for every part of channel 4's program, import each
// reply; the edit buffer then holds the instrument's program.
TEST_F(DumpsThroughSimulatorThreads, AProgramReadPartByPartEqualsTheInstrumentsProgram)
{
    const int theirs = programWithLayers(3);
    ASSERT_GT(theirs, 1);
    const auto instrument = program(theirs);
    // Channels count from 0 here, so index 3 is channel 4.
    sim().withMemory([&](SimMemory& m) { m.programEdit[3] = instrument; });
    auto& buffer = *model().editBuffers[3];
    // Starts from another program, so that the comparisons at the end can't pass without the
    // imports.
    buffer.SetProgram(program(1));
    Broadcasts seen(buffer);

    ASSERT_TRUE(ask(FIFO_Class::ASK_PROGRAM_COMM(0, 3)));
    importReplies();
    // The Common alone comes back, 184 bytes without F0.
    EXPECT_EQ(answers.getBytes().back().size(), 185u);
    // The Common is announced as 32, a layer as its own index and the arpeggiator as 36.
    EXPECT_EQ(seen.pump(), (std::vector<int>{32}));

    const int layers = BoundedBytes(instrument).s8(PB::layerCountPos);
    for (int k = 0; k < layers; ++k)
    {
        ASSERT_TRUE(ask(FIFO_Class::ASK_PROGRAM_LAYER(0, 3, k)));
        importReplies();
        EXPECT_EQ(seen.pump(), (std::vector<int>{k}));
    }
    // The three replies are imported in one go. ImportCode keeps the code of the last, so the
    // arpeggiator has to be requested last for the 36 below.
    ASSERT_TRUE(ask(FIFO_Class::ASK_PROGRAM_INFO(0, 3)));
    ASSERT_TRUE(ask(FIFO_Class::ASK_PROGRAM_ZB5(0, 3)));
    ASSERT_TRUE(ask(FIFO_Class::ASK_PROGRAM_ARP(0, 3)));
    importReplies();
    EXPECT_EQ(buffer.ImportCode, 36);

    // Byte for byte: the Common in the image, each layer sub-object, the arpeggiator part.
    EXPECT_EQ(bytesOf(cut(buffer.image.imageBytes, PB::commonPos, PB::commonSize)),
              bytesOf(cut(instrument, PB::commonPos, PB::commonSize)));
    for (int k = 0; k < layers; ++k)
    {
        juce::MemoryBlock layer;
        buffer.layers[k]->GetLayer(layer);
        EXPECT_EQ(bytesOf(layer), bytesOf(cut(instrument, PB::layerPos(k), PB::layerSize))) << "layer " << k;
    }
    const BoundedBytes b(instrument);
    const long long info = PB::infoStart(b);
    const long long vpt = info + PB::walkInfo(b, info).length;
    const long long arp = vpt + 4 + 4LL * PB::vptEntries(b, vpt);
    // Makes sure there is an arpeggiator part at all; an empty one would make the comparison below
    // meaningless.
    ASSERT_LT(arp, b.size());
    // Four leading bytes, then the program's arpeggiator image, 00 02 first.
    ASSERT_EQ(static_cast<long long>(buffer.arpBlock.getSize()), 4 + b.size() - arp);
    EXPECT_EQ(bytesOf(cut(buffer.arpBlock, 4, b.size() - arp)),
              bytesOf(cut(instrument, arp, b.size() - arp)));
    EXPECT_EQ(bytesOf(buffer.arpBlock)[4], 0x00);
    EXPECT_EQ(bytesOf(buffer.arpBlock)[5], 0x02);
}

TEST_F(DumpsThroughSimulatorThreads, ARequestForAStoredProgramIsAnsweredButNotImported)
{
    const auto instrument = program(2);
    sim().withMemory([&](SimMemory& m) { m.objects[{138, 1100}] = instrument; });
    auto& buffer = *model().editBuffers[0];
    buffer.SetProgram(program(1));
    const auto before = bytesOf(buffer.image.imageBytes);
    // Channel 0 is named as well, yet the nonzero id decides that the stored object is meant.
    ASSERT_TRUE(ask(FIFO_Class::ASK_PROGRAM_COMM(1100, 0)));
    importReplies();
    // The 32 in byte 8 marks the reply as a stored object's. The importer must then leave the edit
    // buffer of channel 0 alone.
    EXPECT_EQ(answers.getBytes().back()[8], 32);
    EXPECT_EQ(bytesOf(buffer.image.imageBytes), before);
}

TEST_F(DumpsThroughSimulatorThreads, TheSetupEditBufferReadPartByPart)
{
    ASSERT_TRUE(model().setupBank->store.ItemExists(2));
    const auto instrument = model().setupBank->store.GetItem(2);
    sim().withMemory([&](SimMemory& m) { m.setupEdit = instrument; });
    auto& setup = *model().multiEdit;
    ObjMultiClass reference;
    reference.Set_Data(instrument);
    // The buffer holds another setup of as many zones: outside a refill the
    // parts land in place of the setup's own.
    for (int n = 3; n <= 128 && setup.read_ZONE_COUNT() != reference.read_ZONE_COUNT(); ++n)
        setup.Set_Data(model().setupBank->store.GetItem(n));
    ASSERT_EQ(setup.read_ZONE_COUNT(), reference.read_ZONE_COUNT());
    // Equal images would let the comparisons pass without any import.
    ASSERT_NE(setup.image.GetData(), instrument);
    Broadcasts seen(setup);

    ASSERT_TRUE(ask(FIFO_Class::ASK_SETUP_BASE(0)));
    ASSERT_TRUE(ask(FIFO_Class::ASK_SETUP_FX(0)));
    importReplies();
    // Base and FX are both imported before the pump, which must yield a single 17 for the pair.
    EXPECT_EQ(seen.pump(), (std::vector<int>{17}));
    juce::MemoryBlock got, want;
    setup.Get_Base(got);
    reference.Get_Base(want);
    EXPECT_EQ(bytesOf(got), bytesOf(want));
    EXPECT_EQ(bytesOf(setup.Common().image.GetChunk(0, 20)), bytesOf(cut(instrument, 0, 20)));
    setup.GetSFX(got);
    reference.GetSFX(want);
    EXPECT_EQ(bytesOf(got), bytesOf(want));

    const int zones = reference.read_ZONE_COUNT();
    ASSERT_GT(zones, 0);
    // Zones are requested one at a time, and the code broadcast for a zone is its index.
    for (int z = 0; z < zones; ++z)
    {
        ASSERT_TRUE(ask(FIFO_Class::ASK_SETUP_ZONE(0, z)));
        importReplies();
        EXPECT_EQ(seen.pump(), (std::vector<int>{z}));
        setup.ExportZONE(z, got);
        reference.ExportZONE(z, want);
        EXPECT_EQ(bytesOf(got), bytesOf(want)) << "zone " << z;
    }
}

TEST_F(DumpsThroughSimulatorThreads, TheMasterVolPBlockIsImported)
{
    juce::MemoryBlock volp(128, true);
    volp[4 * 8] = 0x0C;
    sim().withMemory([&](SimMemory& m) { m.master[3] = volp; });
    auto& master = *model().master;
    Broadcasts seen(master);
    ASSERT_TRUE(ask(FIFO_Class::ASK_MASTER_VOLP()));
    importReplies();
    EXPECT_EQ(bytesOf(master.volpBlock), bytesOf(volp));
    // This is block 3 of the simulator's master memory and is announced as 4, just as the MIDI
    // block, number 2, is announced as 3 further down.
    EXPECT_EQ(seen.pump(), (std::vector<int>{4}));
}

TEST_F(DumpsThroughSimulatorThreads, AStoredObjectReadWithTheObjectProtocol)
{
    juce::MemoryBlock stored = cut(program(1), 0, 20);
    juce::MemoryBlock bytes(5000);
    // The product repeats every 256 bytes; the shifted term changes every 512. Byte 0 is 0 while
    // byte 2048 is 4, so swapped or repeated 2048-byte chunks can't go unnoticed.
    for (int i = 0; i < 5000; ++i) bytes[i] = static_cast<char>(i * 7 + (i >> 9));
    stored.append(bytes.getData(), bytes.getSize());
    sim().withMemory([&](SimMemory& m) { m.objects[{138, 1100}] = stored; });

    auto& client = *model().fifo;
    juce::MemoryBlock next = FIFO_Class::OpenBody(138, 1100);
    {
        const juce::ScopedLock sl(state->stateLock);
        // The client must know what it is reading before the first reply is given to it. The lock
        // is needed because the importer works on the same client.
        client.StartRead(138, 1100, 1100, FIFO_Class::GET_ONE);
    }
    std::vector<int> dumpLengths;
    auto step = FIFO_Class::Step::request;
    while (step == FIFO_Class::Step::request)
    {
        // Ends the loop if the client keeps asking; this object needs far fewer than ten dumps.
        ASSERT_LT(dumpLengths.size(), 10u);
        const auto sent = bytesOf(next);
        if (sent[5] == FIFO_Class::IOI_DUMP)
            dumpLengths.push_back(sent[14] + 128 * sent[15] + 16384 * sent[16]);
        ASSERT_TRUE(ask(next));
        importReplies();
        const juce::ScopedLock sl(state->stateLock);
        const auto replies = client.TakeReceived();
        // Request and reply alternate strictly, so exactly one message may be waiting.
        ASSERT_EQ(replies.size(), 1);
        FIFO_Class::Info info;
        FIFO_Class::Load load;
        // An info reply opens the exchange and load replies carry the chunks. Either way the
        // client writes its following request into next, which the loop then sends.
        if (FIFO_Class::ReadInfo(replies[0], info))
            step = client.TakeInfo(info, next);
        else if (FIFO_Class::ReadLoad(replies[0], load))
        {
            // The chunk's sum: its packed bytes, mod 16384, low 7 bits first.
            const auto r = bytesOf(replies[0]);
            int sum = 0;
            // Packed data starts at byte 17 and ends before the last three bytes, which are the
            // two digits of the sum and the F7. A sum of 20000 leaves 3616, sent as 32 and 28.
            for (size_t i = 17; i + 3 < r.size(); ++i) sum += r[i];
            EXPECT_EQ(r[r.size() - 3] + 128 * r[r.size() - 2], sum % 16384);
            step = client.TakeLoad(load, next);
        }
        else
            FAIL() << "unexpected reply";
    }
    EXPECT_EQ(step, FIFO_Class::Step::complete);
    // The 20 leading bytes are delivered separately as the name, so the buffer holds just the 5000
    // that follow.
    EXPECT_EQ(client.objectBuffer, bytes);
    EXPECT_EQ(bytesOf(client.objectName), bytesOf(cut(stored, 0, 20)));
    EXPECT_EQ(dumpLengths, (std::vector<int>{2048, 2048, 904}));
}

TEST_F(DumpsThroughSimulatorThreads, AMissingOrRefusedObjectIsRefused)
{
    sim().withMemory([&](SimMemory& m) { m.objects[{155, 3}] = cut(program(1), 0, 100); });
    sim().setObjectRefused(155, 3, true);
    // Object 3 exists but is set to refuse, and object 4 was never stored. The client must see the
    // same refusal for both.
    for (int id : {3, 4})
    {
        ASSERT_TRUE(ask(FIFO_Class::OpenBody(155, id)));
        importReplies();
        const juce::ScopedLock sl(state->stateLock);
        const auto replies = model().fifo->TakeReceived();
        ASSERT_EQ(replies.size(), 1);
        EXPECT_EQ(FIFO_Class::CommandOf(replies[0]), FIFO_Class::IOI_NACK);
    }
}

TEST_F(DumpsThroughSimulatorThreads, ProgramPartsAreWrittenFromTheChannelsEditBuffer)
{
    // Programs of one layer count, so that the instrument's parts stay where they were.
    const auto instrument = program(1);
    int ours = 2;
    // The range is tested first, so the store isn't asked for a number past 2048. If no program
    // fits, ours ends at 2049 and the assertion below stops the test.
    while (ours <= 2048 && (!model().programBank->store.ItemExists(ours) ||
                            BoundedBytes(program(ours)).s8(PB::layerCountPos) !=
                                BoundedBytes(instrument).s8(PB::layerCountPos)))
        ++ours;
    ASSERT_LE(ours, 2048);
    const auto local = program(ours);
    // With equal names, the name check at the end would prove nothing.
    ASSERT_NE(bytesOf(cut(local, 0, 20)), bytesOf(cut(instrument, 0, 20)));
    sim().withMemory([&](SimMemory& m) { m.programEdit[4] = instrument; });
    model().editBuffers[4]->SetProgram(local);

    // The stored program the id names plays no part.
    state->Write_PROGRAM_INFOVPT(2047, 4, "ignored");
    const auto sent = receivedBeforeMarker();
    ASSERT_EQ(sent.size(), 3u);
    // Byte 9 names the part and byte 11 the mode. Part 4 is also what Send_PROGRAM_INFO sends, and
    // part 0 is the one a Common request asks for. The pairs are compared in sending order.
    const std::vector<std::pair<int, int>> subAndMode = {{4, 3}, {5, 3}, {0, 1}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(sent[i][5], 2);
        EXPECT_EQ(sent[i][8], 4);
        EXPECT_EQ(sent[i][9], subAndMode[i].first);
        EXPECT_EQ(sent[i][11], subAndMode[i].second);
    }

    // The instrument took INFO, VPT, Common and name: its edit buffer now
    // holds ours in everything but the layers.
    const auto held = sim().withMemory([](SimMemory& m) { return m.programEdit[4]; });
    EXPECT_EQ(bytesOf(cut(held, 0, 20)), bytesOf(cut(local, 0, 20)));
    EXPECT_EQ(bytesOf(cut(held, PB::commonPos, PB::commonSize)),
              bytesOf(cut(local, PB::commonPos, PB::commonSize)));
    juce::MemoryBlock ourInfo, theirInfo;
    model().editBuffers[4]->GetINFO(ourInfo, false);
    // Reads the instrument's image through the same class as ours, so both INFO parts are
    // extracted the same way.
    ObjProgramEditClass check;
    check.SetProgram(held);
    check.GetINFO(theirInfo, false);
    EXPECT_EQ(bytesOf(theirInfo), bytesOf(ourInfo));
}

TEST_F(DumpsThroughSimulatorThreads, NoDumpWithoutData)
{
    // An empty edit buffer: nothing to write.
    model().editBuffers[8]->SetProgram(juce::MemoryBlock());
    ASSERT_EQ(model().editBuffers[8]->image.GetSize(), 0);
    state->Write_PROGRAM_INFOVPT(1, 8, "x");
    state->Send_PROGRAM_INFO(0, 8, 3);
    // Out-of-range channels and a stored program id send nothing either.
    state->Write_PROGRAM_INFOVPT(1, 16, "x");
    state->Send_PROGRAM_INFO(0, -1, 3);
    // The buffer is filled first, so that the stored id 1 is the one reason left for sending
    // nothing.
    model().editBuffers[2]->SetProgram(program(1));
    state->Send_PROGRAM_INFO(1, 2, 3);
    EXPECT_TRUE(receivedBeforeMarker().empty());

    // The same call with id 0 does send, which shows that the silence above came from the
    // arguments.
    state->Send_PROGRAM_INFO(0, 2, 3);
    const auto sent = receivedBeforeMarker();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].begin() + 12),
              (Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x00, 0x03}));
    // Twelve header bytes and the F7 make 13, so anything longer carries data.
    EXPECT_GT(sent[0].size(), 13u);
}

TEST_F(DumpsThroughSimulatorThreads, AZoneDumpIsStoredByTheInstrumentAndReadBack)
{
    const auto setupImage = model().setupBank->store.GetItem(1);
    sim().withMemory([&](SimMemory& m) { m.setupEdit = setupImage; });
    ObjMultiClass reference;
    reference.Set_Data(setupImage);
    ASSERT_GT(reference.read_ZONE_COUNT(), 1);
    juce::MemoryBlock zone;
    reference.ExportZONE(1, zone);
    ASSERT_GT(zone.getSize(), 40u);
    // Flipping bits guarantees a difference from the planted setup. Reading back the old zone
    // would then fail the comparison.
    zone[30] = static_cast<char>(zone[30] ^ 0x3C);

    juce::MemoryBlock message;
    QN8Class::Dump_Print(0, 11, 0, 2, 1, zone, 1, message);
    state->SEND_velm_SYSEX(message);
    ASSERT_TRUE(ask(FIFO_Class::ASK_SETUP_ZONE(0, 1)));
    const auto reply = answers.getBytes().back();
    // The packed data starts after the 12 header bytes. The closing F7 is passed along too and
    // must add nothing to the unpacked result.
    juce::MemoryBlock data = zivclass::DATA_UN_PACK(blockOf(Bytes(reply.begin() + 12, reply.end())));
    EXPECT_EQ(bytesOf(data), bytesOf(zone));
}

TEST_F(DumpsThroughSimulatorThreads, FXChainRequestsAreAnsweredWithTheChainANameFirst)
{
    juce::MemoryBlock chain = cut(program(1), 0, 20);
    const auto body = apptest::patternBytes(300);
    chain.append(body.getData(), body.getSize());
    auto image = program(1);
    // Bytes 109 and 110 of the program name its chain, here number 7, the object planted below.
    image[109] = 0;
    image[110] = 7;
    sim().withMemory(
        [&](SimMemory& m)
        {
            m.objects[{156, 7}] = chain;
            m.programEdit[2] = image;
        });
    // Two ways to the same chain: through the program in channel 2's edit buffer, and directly by
    // the stored number 7.
    for (const auto& request : {FIFO_Class::ASK_FX_CHAIN(0, 2, 0), FIFO_Class::ASK_FX_CHAIN(7, 0, 0)})
    {
        ASSERT_TRUE(ask(request));
        const auto reply = answers.getBytes().back();
        ASSERT_GT(reply.size(), 33u);
        // The 20 name bytes travel as they are; packing starts behind them at byte 32.
        EXPECT_EQ(Bytes(reply.begin() + 12, reply.begin() + 32), bytesOf(cut(chain, 0, 20)));
        EXPECT_EQ(bytesOf(zivclass::DATA_UN_PACK(blockOf(Bytes(reply.begin() + 32, reply.end())))),
                  bytesOf(body));
    }
    // The chain bank keeps no chain dumps; the import only must not fail.
    importReplies();
}

// Replies handed over on another thread while the message thread drains:
// every one arrives, in order, however far the drain falls behind.
TEST_F(DumpsThroughSimulatorThreads, NoObjectProtocolReplyIsLostWhenTheDrainFallsBehind)
{
    constexpr int count = 2000;
    std::thread midi(
        [&]
        {
            for (int i = 0; i < count; ++i)
            {
                // The running number is split into two 7-bit bytes, low one first: 1999 becomes 79
                // and 15, since 15 * 128 + 79 = 1999.
                const Bytes m{0x07, 0x42, 0x01, 0x00, 0x5A, 0x02, 0x00, i & 0x7F, (i >> 7) & 0x7F, 0xF7};
                const juce::ScopedLock sl(state->stateLock);
                model().Receive(blockOf(m));
            }
        });
    std::vector<int> got;
    while (got.size() < static_cast<size_t>(count))
    {
        juce::Array<juce::MemoryBlock> taken;
        {
            // Held just long enough to take the queue. Decoding happens outside, so the feeding
            // thread can go on meanwhile.
            const juce::ScopedLock sl(state->stateLock);
            taken = model().fifo->TakeReceived();
        }
        for (const auto& m : taken) got.push_back(bytesOf(m)[7] + 128 * bytesOf(m)[8]);
        std::this_thread::yield();
    }
    // Must come before the first ASSERT: one that failed would return from the test, and
    // destroying a thread that is still joinable ends the whole program.
    midi.join();
    ASSERT_EQ(got.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], i);
    cqstest::settle();
}

// The arpeggiator editor reads both of its blocks from byte 4 on: a program's
// arpeggiator dump and a zone's arpeggiator part, each requested and imported.
TEST_F(DumpsThroughSimulatorThreads, BothArpeggiatorBlocksHoldTheImageFromByteFour)
{
    const int theirs = programWithStepSequencer();
    ASSERT_GT(theirs, 0);
    const auto instrument = program(theirs);
    const long long arp = arpeggiatorOf(instrument);
    const int steps = BoundedBytes(instrument).u8(arp + 51);
    ASSERT_GT(steps, 0);
    sim().withMemory([&](SimMemory& m) { m.programEdit[6] = instrument; });
    auto& buffer = *model().editBuffers[6];
    Broadcasts seen(buffer);
    ASSERT_TRUE(ask(FIFO_Class::ASK_PROGRAM_ARP(0, 6)));
    importReplies();
    EXPECT_EQ(seen.pump(), (std::vector<int>{36}));
    const BoundedBytes block(buffer.arpBlock);
    EXPECT_EQ(block.s8(4 + 41), 1);
    EXPECT_EQ(block.u8(4 + 51), steps);
    for (int k = 0; k < steps; ++k)
    {
        // Notes start at byte 52 of the image. Beats start at 74 + 3 * steps, so with 8 steps they
        // fill bytes 98 to 105. The block has the same layout moved by four.
        EXPECT_EQ(block.u8(4 + 52 + k), BoundedBytes(instrument).u8(arp + 52 + k)) << "note " << k;
        EXPECT_EQ(block.u8(4 + 74 + 3 * steps + k), BoundedBytes(instrument).u8(arp + 74 + 3 * steps + k))
            << "beat " << k;
    }

    // A setup with a step-sequencer zone, read zone by zone.
    int setupNumber = 0, zone = -1;
    ObjMultiClass reference;
    for (int n = 1; n <= 1024 && zone < 0; ++n)
    {
        if (!model().setupBank->store.ItemExists(n)) continue;
        reference.Set_Data(model().setupBank->store.GetItem(n));
        // The first match ends both loops at once, so reference still holds the setup that was
        // found. The comparisons at the end rely on that.
        for (int z = 0; z < std::min(reference.read_ZONE_COUNT(), 16) && zone < 0; ++z)
            if (reference.Zone(z).read_ZONE_Arp_Mode() == 1) setupNumber = n, zone = z;
    }
    ASSERT_GE(zone, 0);
    const auto setupImage = model().setupBank->store.GetItem(setupNumber);
    sim().withMemory([&](SimMemory& m) { m.setupEdit = setupImage; });
    auto& setup = *model().multiEdit;
    // Loads a setup other than the one found, so the zone's arpeggiator must come from the reply.
    setup.Set_Data(model().setupBank->store.GetItem(setupNumber == 1 ? 2 : 1));
    Broadcasts zoneSeen(setup);
    ASSERT_TRUE(ask(FIFO_Class::ASK_SETUP_ZONE(0, zone)));
    importReplies();
    ASSERT_EQ(zoneSeen.pump(), (std::vector<int>{zone}));
    const auto& received = setup.Zone(zone);
    const auto zoneBlock = received.Get_ARP();
    const BoundedBytes z(zoneBlock);
    EXPECT_EQ(z.s8(4 + 41), 1);
    EXPECT_EQ(z.u8(4 + 51), received.read_ZONE_Arp_NumberSteps());
    EXPECT_EQ(z.u8(4 + 51), reference.Zone(zone).read_ZONE_Arp_NumberSteps());
    // Ties the accessors to the block: state is byte 6 and beats byte 13 of the image, again
    // counted from byte 4.
    EXPECT_EQ(z.u8(4 + 6), received.read_ZONE_Arp_State());
    EXPECT_EQ(z.u8(4 + 13), received.read_ZONE_Arp_Beats());
    EXPECT_EQ(bytesOf(zoneBlock), bytesOf(reference.Zone(zone).Get_ARP()));
}

// An arpeggiator dump sent to the instrument drops the same four bytes.
TEST_F(DumpsThroughSimulatorThreads, AnArpeggiatorDumpIsStoredWithoutItsLeadingBytes)
{
    const auto instrument = program(1);
    const long long arp = arpeggiatorOf(instrument);
    ASSERT_LT(arp, static_cast<long long>(instrument.getSize()));
    sim().withMemory([&](SimMemory& m) { m.programEdit[9] = instrument; });
    // Four zero bytes stand in front, followed by 120 bytes of image. Only those 120 may reach the
    // instrument's program.
    juce::MemoryBlock block(4, true);
    const auto image = apptest::patternBytes(120);
    block.append(image.getData(), image.getSize());
    juce::MemoryBlock message;
    QN8Class::Dump_Print(0, 2, 9, 6, 0, block, 1, message);
    state->SEND_velm_SYSEX(message);
    // The reply also shows that the dump sent before it has been handled, so the memory can be
    // read right after.
    ASSERT_TRUE(ask(FIFO_Class::ASK_PROGRAM_ARP(0, 9)));
    const auto held = sim().withMemory([](SimMemory& m) { return m.programEdit[9]; });
    // The new image replaces the old one to the end of the program, whatever its former length,
    // and the bytes before it stay untouched.
    EXPECT_EQ(bytesOf(cut(held, arp, static_cast<long long>(held.getSize()) - arp)), bytesOf(image));
    EXPECT_EQ(bytesOf(cut(held, 0, arp)), bytesOf(cut(instrument, 0, arp)));
    importReplies();
    // On the way back the importer puts four zero bytes in front again, which makes the block
    // equal to the one sent.
    EXPECT_EQ(bytesOf(model().editBuffers[9]->arpBlock), bytesOf(block));
}

// The setup editor's master MIDI request: the imported block gives the
// tempo that a setup tempo of 0 is sent as.
TEST_F(DumpsThroughSimulatorThreads, TheMasterMidiBlockGivesTheSetupTempo)
{
    juce::MemoryBlock midi(64, true);
    // High byte first: 13550 = 52 * 256 + 238.
    midi[23] = static_cast<char>(13550 >> 8);
    midi[24] = static_cast<char>(13550 & 0xFF);
    sim().withMemory([&](SimMemory& m) { m.master[2] = midi; });
    auto& master = *model().master;
    Broadcasts seen(master);
    ASSERT_TRUE(ask(FIFO_Class::ASK_MASTER_MIDI()));
    importReplies();
    EXPECT_EQ(seen.pump(), (std::vector<int>{3}));
    EXPECT_EQ(bytesOf(master.midiBlock), bytesOf(midi));

    // The second edit waits for the first to cross, which it would otherwise replace.
    state->EditParameter(1, 5, 0, 2, 0, 5, 0, 24, 0);
    // Called for its waiting alone; the returned messages aren't needed.
    receivedBeforeMarker();
    state->EditParameter(1, 5, 0, 2, 0, 5, 0, 24, 90);
    receivedBeforeMarker();
    using Edit = InstrumentSimulator::QarEdit;
    // Value 0 goes out as 135, which is 13550 / 100 without the fraction, while 90 goes out as 0.
    EXPECT_EQ(sim().getQarEdits(2), (std::vector<Edit>{{2, 5, 0, 5, 0, 24, 135}, {2, 5, 0, 5, 0, 24, 0}}));
}

// Requests for stored setups and programs are answered with the stored
// object's parts, and none of them is imported.
TEST_F(DumpsThroughSimulatorThreads, StoredObjectPartsAreAnsweredButNotImported)
{
    const auto stored = model().setupBank->store.GetItem(3);
    ObjMultiClass reference;
    reference.Set_Data(stored);
    ASSERT_GT(reference.read_ZONE_COUNT(), 1);
    sim().withMemory(
        [&](SimMemory& m)
        {
            m.objects[{155, 700}] = stored;
            m.objects[{138, 900}] = program(2);
        });
    auto& setup = *model().multiEdit;
    setup.Set_Data(model().setupBank->store.GetItem(1));
    Broadcasts seen(setup);
    const juce::MemoryBlock requests[] = {FIFO_Class::ASK_SETUP_BASE(700), FIFO_Class::ASK_SETUP_FX(700),
                                          FIFO_Class::ASK_SETUP_ZONE(700, 1),
                                          FIFO_Class::ASK_PROGRAM_ARP(900, 0)};
    for (const auto& request : requests)
    {
        ASSERT_TRUE(ask(request));
        EXPECT_EQ(answers.getBytes().back()[8], 32);
    }
    // Index 2 is the zone reply, because the requests are answered one by one and the collector
    // starts empty for this test.
    const auto zoneReply = answers.getBytes()[2];
    juce::MemoryBlock zone;
    reference.ExportZONE(1, zone);
    EXPECT_EQ(bytesOf(zivclass::DATA_UN_PACK(blockOf(Bytes(zoneReply.begin() + 12, zoneReply.end())))),
              bytesOf(zone));
    importReplies();
    // Not one of the four replies may cause a broadcast from the setup's edit buffer.
    EXPECT_TRUE(seen.pump().empty());
}
