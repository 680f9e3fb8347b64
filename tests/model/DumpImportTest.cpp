/*
 * Feeds hand-built dump messages to the model's Receive and checks two results for each: what the
 * edit buffers, the setup or the master hold afterwards, and which numbers were broadcast. A
 * Broadcasts object is set up on the target before the message goes in, and each pump hands over
 * the numbers gathered since the previous one, so checks can follow one another in a single test.
 * Rejected messages must leave no broadcast behind. The last tests go the other way and check the
 * bytes that Dump_Print and the export methods produce from given data and stored items.
 */
#include "Broadcasts.h"
#include "ByteHelpers.h"
#include "TempAppFolder.h"
#include "model/QN8Class.h"
#include "protocol/FIFO_Class.h"
#include "protocol/SysExPacking.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using cqstest::Broadcasts;
using cqstest::Bytes;
using cqstest::bytesOf;

// Byte i is i * 13 + seed cut to 8 bits, so with seed 1 byte 20 is 261 - 256 = 5. Blocks with
// different seeds (modulo 256) differ at every position, and many values have the top bit set,
// which plain 7-bit data could not carry.
juce::MemoryBlock pattern(int n, int seed)
{
    juce::MemoryBlock m(static_cast<size_t>(n), true);
    for (int i = 0; i < n; ++i) m[i] = static_cast<char>(i * 13 + seed);
    return m;
}

// A dump as the importer gets it: without F0, the given data packed, F7.
juce::MemoryBlock dump(int type, int bank, int sub, int index, int mode, const juce::MemoryBlock& data,
                       const juce::MemoryBlock& name = {})
{
    // The head is 11 bytes: type at offset 4, then two zero bytes, then bank, sub, index and mode
    // at 7 to 10. The size checks in the tests count on this length.
    const juce::uint8 head[] = {0x07,
                                0x42,
                                0x01,
                                0x00,
                                static_cast<juce::uint8>(type),
                                0,
                                0,
                                static_cast<juce::uint8>(bank),
                                static_cast<juce::uint8>(sub),
                                static_cast<juce::uint8>(index),
                                static_cast<juce::uint8>(mode)};
    juce::MemoryBlock m(head, sizeof(head));
    // The name goes in raw, between head and packed data; the default empty block adds nothing.
    m.append(name.getData(), name.getSize());
    // Packing adds one byte for each started group of 7, and one closing byte comes on top. A
    // 318-byte layer gives 318 + 46 + 1 = 365 bytes, 376 with the head.
    const auto packed = zivclass::DATA_PACK(data, true);
    m.append(packed.getData(), packed.getSize());
    return m;
}

// Names are fixed 20-byte fields padded with spaces: "Dump Setup" becomes its 10 characters and 10
// spaces, and longer text is cut.
juce::MemoryBlock nameBlock(const char* text)
{
    juce::MemoryBlock m(20, true);
    for (int i = 0; i < 20; ++i) m[i] = ' ';
    for (int i = 0; text[i] != 0 && i < 20; ++i) m[i] = text[i];
    return m;
}

class DumpImport : public ::testing::Test
{
protected:
    // Loads item 1 into the buffers that the dumps are aimed at. A failed ASSERT here makes
    // GoogleTest skip the test body, so no test runs against a buffer that was not filled.
    void SetUp() override
    {
        model.Preload_Factory_Objects(138);
        model.Preload_Factory_Objects(155);
        ASSERT_TRUE(model.programBank->store.ItemExists(1));
        model.editBuffers[2]->SetProgram(model.programBank->store.GetItem(1));
        model.multiEdit->Set_Data(model.setupBank->store.GetItem(1));
        ASSERT_TRUE(ObjMultiClass::IsNewLayout(model.multiEdit->image.imageBytes));
    }

    // The bank byte of a program dump counts channels from zero, so bank 2 lands in this buffer.
    ObjProgramEditClass& channel3() { return *model.editBuffers[2]; }

    // Must stay declared before the model: members are built in this order and destroyed in
    // reverse, so the folder exists for the model's whole life.
    cqstest::TempAppFolder folder{"cqs_dumps"};
    QN8Class model;
};
} // namespace

TEST_F(DumpImport, ALayerReplacesItsLayerSubObjectAndBroadcastsItsNumber)
{
    Broadcasts seen(channel3());
    const auto layer = pattern(318, 1);
    const auto message = dump(2, 2, 1, 5, 1, layer);
    ASSERT_EQ(message.getSize(), 376u);

    model.Receive(message);
    juce::MemoryBlock got;
    channel3().layers[5]->GetLayer(got);
    EXPECT_EQ(bytesOf(got), bytesOf(layer));
    EXPECT_EQ(seen.pump(), (std::vector<int>{5}));
    // Other channels are untouched.
    model.editBuffers[3]->layers[5]->GetLayer(got);
    EXPECT_NE(bytesOf(got), bytesOf(layer));
}

TEST_F(DumpImport, DumpsThatAreNotForAnEditBufferOrHaveTheWrongFormAreDropped)
{
    // The accepted form is type 2, bank 2, sub 1, index 5, mode 1 with exactly 318 data bytes, as
    // in the test above. The messages below depart from it in their head fields or in their
    // length.
    Broadcasts seen(channel3());
    const auto layer = pattern(318, 2);
    auto cutShort = dump(2, 2, 1, 5, 1, layer);
    // One byte less or more in the packed part, 375 or 377 bytes in place of 376, is enough to
    // have the layer refused.
    cutShort.removeSection(300, 1);
    auto tooLong = dump(2, 2, 1, 5, 1, layer);
    tooLong.insert("\x01", 1, 300);
    const std::vector<juce::MemoryBlock> dropped = {
        dump(2, 2, 1, 5, 3, layer),  // more parts to follow
        dump(2, 32, 1, 5, 1, layer), // a stored program
        dump(2, 16, 1, 5, 1, layer), // no such channel
        dump(2, 2, 1, 40, 1, layer), // no such layer
        dump(2, 2, 3, 0, 1, layer),  // summary
        dump(2, 2, 5, 0, 1, layer),  // VPT
        dump(5, 2, 1, 5, 1, layer),  // algorithm
        dump(0x5B, 2, 1, 5, 1, layer), cutShort, tooLong,
    };
    juce::MemoryBlock before;
    channel3().layers[5]->GetLayer(before);
    for (const auto& m : dropped) model.Receive(m);
    juce::MemoryBlock after;
    channel3().layers[5]->GetLayer(after);
    EXPECT_EQ(bytesOf(after), bytesOf(before));
    EXPECT_TRUE(seen.pump().empty());
}

TEST_F(DumpImport, ShortMessagesAreDroppedWithoutReadingPastTheirEnd)
{
    Broadcasts seen(channel3());
    // Own messages cut anywhere up to the head, some with the object-protocol
    // type where a longer message would carry it.
    const Bytes full{0x07, 0x42, 0x01, 0x00, 0x5A, 0x05, 0x00, 0x02, 0x00, 0x00, 0x01, 0x01, 0xF7};
    // Sends lengths 0 to 13. Lengths 7 to 13 are kept, which is 7 messages or 13 - 6; those of 5
    // and 6 bytes already carry 0x5A at offset 4 but are not.
    for (size_t n = 0; n <= full.size(); ++n)
    {
        juce::MemoryBlock m;
        for (size_t i = 0; i < n; ++i)
        {
            const auto b = static_cast<juce::uint8>(full[i]);
            m.append(&b, 1);
        }
        model.Receive(m);
    }
    // Only the messages of 7 bytes and more reach the object-protocol client.
    EXPECT_EQ(model.fifo->receivedMessages.size(), static_cast<int>(full.size()) - 6);
    // A 12-byte dump head without data imports nothing.
    const auto head = dump(2, 2, 4, 0, 1, {});
    ASSERT_EQ(head.getSize(), 12u);
    model.Receive(head);
    EXPECT_TRUE(seen.pump().empty());
}

TEST_F(DumpImport, CommonInfoOrganAndArpeggiatorParts)
{
    Broadcasts seen(channel3());
    const auto imageBefore = bytesOf(channel3().image.imageBytes);
    const auto common = pattern(133, 5);
    const auto commonDump = dump(2, 2, 0, 0, 1, common, nameBlock("Ignored Name"));
    ASSERT_EQ(commonDump.getSize(), 184u);

    model.Receive(commonDump);
    // The 133 data bytes replace image bytes 25 to 157. The name field at offsets 0 to 19 keeps
    // its old content, although the dump carries another name.
    auto expected = imageBefore;
    for (int j = 0; j < 133; ++j) expected[static_cast<size_t>(25 + j)] = static_cast<juce::uint8>(common[j]);
    EXPECT_EQ(bytesOf(channel3().image.imageBytes), expected);
    EXPECT_EQ(seen.pump(), (std::vector<int>{32}));

    // INFO and organ block are announced but not stored.
    model.Receive(dump(2, 2, 4, 0, 1, pattern(50, 7)));
    EXPECT_EQ(seen.pump(), (std::vector<int>{33}));
    const auto organ = dump(2, 2, 2, 0, 1, pattern(92, 8));
    ASSERT_EQ(organ.getSize(), 118u);
    model.Receive(organ);
    EXPECT_EQ(seen.pump(), (std::vector<int>{35}));
    EXPECT_EQ(bytesOf(channel3().image.imageBytes), expected);

    // The arpeggiator part is taken whatever its length.
    for (int n : {1, 152, 300})
    {
        // Length and seed both change per round, so a block left over from the previous round
        // cannot pass.
        const auto arp = pattern(n, n);
        model.Receive(dump(2, 2, 6, 0, 1, arp));
        EXPECT_EQ(bytesOf(channel3().arpBlock), bytesOf(arp));
        EXPECT_EQ(seen.pump(), (std::vector<int>{36}));
    }
}

TEST_F(DumpImport, SetupBaseFXAndZone)
{
    auto& setup = *model.multiEdit;
    Broadcasts seen(setup);
    // Read before the import, because the dump carries a different count in its last byte: 44 * 13
    // + 3 = 575, which is 63 in 8 bits.
    const int zones = setup.read_ZONE_COUNT();

    const auto base = pattern(45, 3);
    const auto baseDump = dump(11, 0, 0, 0, 1, base, nameBlock("Dump Setup"));
    ASSERT_EQ(baseDump.getSize(), 84u);
    model.Receive(baseDump);
    juce::MemoryBlock got;
    setup.Get_Base(got);
    // But for the zone count: the setup holds the zones it held.
    auto landed = base;
    landed[44] = static_cast<char>(zones);
    EXPECT_EQ(bytesOf(got), bytesOf(landed));
    // Unlike a program's common part, a setup Base does bring its name along, into the first 20
    // bytes of the common image.
    EXPECT_EQ(bytesOf(setup.Common().image.GetChunk(0, 20)), bytesOf(nameBlock("Dump Setup")));
    EXPECT_EQ(seen.pump(), (std::vector<int>{16}));

    const auto fx = pattern(394, 4);
    const auto fxDump = dump(11, 0, 1, 0, 1, fx);
    ASSERT_EQ(fxDump.getSize(), 463u);
    model.Receive(fxDump);
    setup.GetSFX(got);
    EXPECT_EQ(bytesOf(got), bytesOf(fx));
    EXPECT_EQ(seen.pump(), (std::vector<int>{17}));

    juce::MemoryBlock zone;
    setup.ExportZONE(0, zone);
    ASSERT_GT(zone.getSize(), 0u);
    // Starts from a real exported zone and flips two bits of one byte, so the block keeps the
    // right length yet differs from what the setup holds. The broadcast is then the zone's index,
    // 0.
    zone[3] = static_cast<char>(zone[3] ^ 0x05);
    model.Receive(dump(11, 0, 2, 0, 1, zone));
    setup.ExportZONE(0, got);
    EXPECT_EQ(bytesOf(got), bytesOf(zone));
    EXPECT_EQ(seen.pump(), (std::vector<int>{0}));

    // A Base of the wrong length is dropped.
    model.Receive(dump(11, 0, 0, 0, 1, pattern(44, 9), nameBlock("Other")));
    EXPECT_TRUE(seen.pump().empty());
}

TEST_F(DumpImport, MasterBlocksByTheirSub)
{
    auto& master = *model.master;
    Broadcasts seen(master);
    juce::MemoryBlock volp(64, true);
    volp[0] = 5;
    model.Receive(dump(4, 0, 3, 0, 1, volp));
    EXPECT_EQ(bytesOf(master.volpBlock), bytesOf(volp));
    EXPECT_EQ(seen.pump(), (std::vector<int>{4}));

    // Three different lengths and seeds make a swap of blocks visible. Subs 0, 1 and 2 broadcast
    // 3, 2 and 1, while sub 3 above broadcasts 4. The contents are compared only after all three
    // imports, so one that overwrote another's block would show.
    const auto midi = pattern(30, 1), fx = pattern(31, 2), edit = pattern(32, 3);
    model.Receive(dump(4, 0, 0, 0, 1, midi));
    EXPECT_EQ(seen.pump(), (std::vector<int>{3}));
    model.Receive(dump(4, 0, 1, 0, 1, fx));
    EXPECT_EQ(seen.pump(), (std::vector<int>{2}));
    model.Receive(dump(4, 0, 2, 0, 1, edit));
    EXPECT_EQ(seen.pump(), (std::vector<int>{1}));
    EXPECT_EQ(bytesOf(master.midiBlock), bytesOf(midi));
    EXPECT_EQ(bytesOf(master.fxBlock), bytesOf(fx));
    EXPECT_EQ(bytesOf(master.editBlock), bytesOf(edit));

    // Sub 4 names no master block, so nothing is announced.
    model.Receive(dump(4, 0, 4, 0, 1, edit));
    EXPECT_TRUE(seen.pump().empty());
}

TEST_F(DumpImport, ObjectProtocolMessagesGoToTheClientInOrder)
{
    const auto first = dump(0x5A, 1, 5, 0, 0, pattern(20, 1));
    const auto second = dump(0x5A, 1, 1, 0, 0, pattern(20, 2));
    model.Receive(first);
    model.Receive(second);
    // Taking hands over whole messages, head included, oldest first, and empties the queue, as the
    // second call below shows.
    const auto taken = model.fifo->TakeReceived();
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0], first);
    EXPECT_EQ(taken[1], second);
    EXPECT_TRUE(model.fifo->TakeReceived().isEmpty());
    EXPECT_EQ(model.fifo->notifyCode, 2012);
}

TEST_F(DumpImport, DumpPrintBuildsThePlaceholderForm)
{
    juce::MemoryBlock out;
    const juce::uint8 abc[] = {0x61, 0x62, 0x63};
    // The data are packed as a 7-bit stream, low bits first: 61 62 63 becomes 61, 44 (62 shifted
    // by one, top bit carried), 0D, then the carry 03.
    QN8Class::Dump_Print(0, 2, 1, 4, 0, juce::MemoryBlock(abc, 3), 3, out);
    EXPECT_EQ(bytesOf(out),
              (Bytes{0xF0, 0x07, 0, 0, 0x02, 0, 0, 0x01, 0x04, 0, 0x03, 0x61, 0x44, 0x0D, 0x03, 0xF7}));
    // The number is split into two 7-bit bytes, high part first: 300 = 2 * 128 + 44 gives 02 2C.
    // Empty data add no bytes, so F7 directly follows the head.
    QN8Class::Dump_Print(300, 11, 0, 2, 3, {}, 1, out);
    EXPECT_EQ(bytesOf(out), (Bytes{0xF0, 0x07, 0, 0, 0x0B, 0x02, 0x2C, 0, 0x02, 0x03, 0x01, 0xF7}));
}

TEST_F(DumpImport, ExportsOfStoredItems)
{
    const auto item = bytesOf(model.programBank->store.GetItem(1));
    juce::MemoryBlock out;
    // With the last argument true the 20 name bytes follow the 133 common bytes, the reverse of
    // their order in the image, giving 153; with false they are left out.
    model.PROGRAM_exportCOMMON(1, 0, out, true);
    ASSERT_EQ(out.getSize(), 153u);
    EXPECT_EQ(bytesOf(out),
              [&]
              {
                  Bytes b(item.begin() + 25, item.begin() + 158);
                  b.insert(b.end(), item.begin(), item.begin() + 20);
                  return b;
              }());
    model.PROGRAM_exportCOMMON(1, 0, out, false);
    EXPECT_EQ(out.getSize(), 133u);
    model.PROGRAM_exportLAYER(1, 0, 0, out);
    // Layer 0 starts at offset 249 of the stored item and is 318 bytes long, the same size that a
    // layer dump must carry.
    EXPECT_EQ(bytesOf(out), Bytes(item.begin() + 249, item.begin() + 249 + 318));
    model.PROGRAM_exportZB5LAYER(1, 0, out);
    EXPECT_EQ(out.getSize(), 92u);
    model.PROGRAM_exportINFO(1, 0, out, false);
    EXPECT_EQ(static_cast<int>(out.getSize()), model.programBank->Len_Info(1, 0));
    model.SETUP_exportBASE(1, out);
    EXPECT_EQ(out.getSize(), 45u);
    model.SETUP_exportSFX(1, out);
    EXPECT_EQ(out.getSize(), 394u);
    model.SETUP_exportZONE(1, 0, out);
    EXPECT_GT(out.getSize(), 0u);

    // A missing item leaves every export empty.
    const int missing = 2047;
    ASSERT_FALSE(model.programBank->store.ItemExists(missing));
    // Given a size beforehand so that an export which merely returned early, leaving old bytes in
    // the block, would fail the check.
    out.setSize(10);
    model.PROGRAM_exportCOMMON(missing, 0, out, true);
    EXPECT_EQ(out.getSize(), 0u);
    out.setSize(10);
    model.PROGRAM_exportINFO(missing, 0, out, false);
    EXPECT_EQ(out.getSize(), 0u);
    out.setSize(10);
    model.SETUP_exportZONE(missing, 0, out);
    EXPECT_EQ(out.getSize(), 0u);
}
