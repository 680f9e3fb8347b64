/*
 * Tests the decoding of INFO and VPT blocks into parallel arrays, and the lookups that join them.
 * INFO blocks from the program, the insert chain and the aux chains give texts by control id; the
 * VPT block gives entries whose control id then picks a text. Other tests rebuild the blocks from
 * the decoded arrays, run the decoders through the program edit buffer, and fill the holder's
 * controller lists for each channel.
 */
#include <gtest/gtest.h>

#include "model/ObjProgramEditClass.h"
#include "model/VP_HolderClass.h"
#include "model/VinfoP_Class.h"
#include "tests/model/ProgramFixtures.h"

using namespace ProgramFixtures;

TEST(VirtualParameters, DecodeInfoReadsEntriesAndSkipsALeadingControlByte)
{
    VinfoP_Class v;
    v.Decode_IP(block(infoBlock(threeInfoEntries())));
    EXPECT_EQ(v.ipVersion, 0x0102);
    EXPECT_EQ(v.ipCount, 3);
    EXPECT_EQ(v.ipControlIds[1], 13);
    EXPECT_EQ(v.ipValues[0], -1);
    EXPECT_EQ(v.ipValues[1], 40);
    EXPECT_EQ(v.ipTexts[0], "Cutoff");
    EXPECT_EQ(v.ipTexts[2], "Hold"); // 0x05 first byte skipped
    EXPECT_EQ(v.ipTexts.size(), 39);
    EXPECT_EQ(v.ipTexts[3], "");

    // A later decode of fewer entries clears the texts behind them.
    v.Decode_IP(block(infoBlock({{1, 0, "Only one entry"}, {2, 0, "and a second"}})));
    EXPECT_EQ(v.ipCount, 2);
    EXPECT_EQ(v.ipTexts[2], "");

    // Shorter than 20 bytes: no entries.
    v.Decode_IP(block(infoBlock({{1, 0, "ab"}})));
    // The block has 4 head bytes, 8 for the entry's own head and 2 letters, 14 in all.
    EXPECT_EQ(v.ipCount, 0);

    std::vector<InfoEntry> many;
    for (int i = 0; i < 45; ++i) many.push_back({i, 0, "t" + std::to_string(i)});
    v.Decode_FX_INS(block(infoBlock(many)));
    EXPECT_EQ(v.insCount, 45);
    EXPECT_EQ(v.insTexts[44], "t44");
    EXPECT_EQ(v.insControlIds[44], 44);
}

TEST(VirtualParameters, DecodeStopsAtTheBlockEndAndCountsOnlyWholeEntries)
{
    // The block was cut with low-byte lengths: entry 1's length field says
    // 0x0104 and its declared count 0x0103, but only 3 whole entries fit.
    auto bytes = infoBlock({{12, 0, "Cutoff"}, {13, 0, "Reso"}, {14, 0, "Drive"}});
    bytes[2] = 0x01;
    VinfoP_Class v;
    v.Decode_IP(block(bytes));
    EXPECT_EQ(v.ipCount, 3);
    EXPECT_EQ(v.ipTexts[2], "Drive");

    // Entry 1 starts at 4 + 8 + 6 = 18, after the block head, the head of entry 0 and its 6
    // letters. Byte 6 of its own head is the high byte of the text length, so the length 4 becomes
    // 260 and the entry runs past the block. Decoding stops there, and entry 2 is lost with it.
    const int entry1 = 4 + 8 + 6;
    bytes[entry1 + 6] = 0x01;
    v.Decode_IP(block(bytes));
    EXPECT_EQ(v.ipCount, 1);
    EXPECT_EQ(v.ipTexts[0], "Cutoff");
    EXPECT_EQ(v.ipTexts[1], "");

    // A block cut inside an entry's header.
    auto cut = infoBlock({{12, 0, "Cutoff"}, {13, 0, "Reso"}});
    // The two entries make 4 + 14 + 12 = 30 bytes. The 23 that remain end 5 bytes into the 8-byte
    // head of entry 1.
    cut.resize(cut.size() - 7);
    v.Decode_FX_AUX2(block(cut));
    EXPECT_EQ(v.ax2Count, 1);

    // VPT: a declared count past the block is cut to the whole entries.
    auto vpt = vptBlock(fourVptEntries());
    vpt[2] = 0x40;
    vpt.resize(vpt.size() - 2);
    v.Decode_VP(block(vpt));
    EXPECT_EQ(v.vpCount, 3);
    EXPECT_EQ(v.vpValues[1], -1);
    EXPECT_EQ(v.vpCCs[2], 1);
}

TEST(VirtualParameters, DescriptionsAndTextLookupOrder)
{
    VinfoP_Class v;
    v.Decode_IP(block(infoBlock({{12, 0, "Program Cut"}, {99, 0, "Unused here"}})));
    v.Decode_FX_INS(block(infoBlock({{12, 0, "Insert Cut"}, {13, 0, "Insert Mix"}})));
    v.Decode_FX_AUX1(block(infoBlock({{13, 0, "Aux 1 Mix"}, {29, 0, "Aux 1 Hold"}})));
    // Each VPT entry holds subsystem, control id, value and controller. Control 12 has a program
    // and an insert text, and the program's wins; 13 has an insert and an aux 1 text, and the
    // insert's wins; 29 is found only in aux 1. Control 40 has no text at all, while Description
    // still names it from the id alone.
    v.Decode_VP(block(vptBlock({{1, 12, 64, 20}, {2, 13, 255, 21}, {2, 29, 3, 22}, {3, 40, 0, 23}})));
    EXPECT_EQ(v.vpCount, 4);
    EXPECT_EQ(v.Description_Info(0), "Program Cut");
    EXPECT_EQ(v.Description_Info(1), "Insert Mix");
    EXPECT_EQ(v.Description_Info(2), "Aux 1 Hold");
    EXPECT_EQ(v.Description_Info(3), "");
    EXPECT_EQ(v.Description(0), "Slider A");
    EXPECT_EQ(v.Description(3), "CC# 40");
    EXPECT_EQ(v.Get_SubSystem(1), "Aux 1");
    EXPECT_EQ(v.Description_Value(1), "---");
    EXPECT_EQ(v.Description_Value(2), "3");
    EXPECT_EQ(v.Parameter_Value(0), 64);
    EXPECT_EQ(v.Parameter_Value(100), 0);
    EXPECT_FALSE(v.NotAlreadyExist_MidiC_VP(21));
    // 1 occurs here as a subsystem but not as a controller, and only the controllers count. In the
    // INFO check 99 is present although no VPT entry uses it.
    EXPECT_TRUE(v.NotAlreadyExist_MidiC_VP(1));
    EXPECT_FALSE(v.NotAlreadyExist_Cntr_IP(99));

    const std::vector<std::pair<int, const char*>> controls = {
        {1, "Modwheel"},  {2, "Breath"},  {12, "Slider A"},     {13, "Slider B"},     {22, "Slider C"},
        {28, "Slider I"}, {29, "Switch"}, {64, "Switch Pedal"}, {128, "Description"}, {40, "CC# 40"}};
    for (const auto& [id, text] : controls) EXPECT_EQ(VinfoP_Class::Description_Control(id), text) << id;
    EXPECT_EQ(VinfoP_Class::Description_SubSystem(0), "Global");
    EXPECT_EQ(VinfoP_Class::Description_SubSystem(5), "Layer Insert 1");
    EXPECT_EQ(VinfoP_Class::Description_SubSystem(12), "Layer Insert 8");
    EXPECT_EQ(VinfoP_Class::Description_SubSystem(13), "");

    // A chain replaced by one without INFO leaves no text behind.
    v.Decode_FX_INS({});
    // With the insert texts gone, control 13 falls through to the aux 1 text. The empty VPT below
    // then leaves no entry to look up, though the program texts are still loaded.
    EXPECT_EQ(v.Description_Info(1), "Aux 1 Mix");
    v.Decode_VP(block(vptBlock({})));
    EXPECT_EQ(v.Description_Info(0), "");
}

TEST(VirtualParameters, CollectRebuildsTheBlocks)
{
    VinfoP_Class v;
    // The value 0xFFFF is the case to watch: whatever number the decoder makes of it has to be
    // written back as the same bytes.
    const auto info = infoBlock({{12, 0xFFFF, "Cutoff"}, {13, 40, "Reso"}, {29, 5, "Hold"}});
    v.Decode_IP(block(info));
    EXPECT_EQ(v.Collect_IP(), block(info));
    const auto vpt = vptBlock(fourVptEntries());
    v.Decode_VP(block(vpt));
    EXPECT_EQ(v.Collect_VP(), block(vpt));
}

TEST(VirtualParameters, EditBufferDecodesItsOwnBlocks)
{
    Program p;
    p.layers = 32;
    p.info = threeInfoEntries();
    p.vpt = fourVptEntries();
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    e.DECODE_IPVP();
    EXPECT_EQ(e.vpDecoder->ipCount, 3);
    EXPECT_EQ(e.vpDecoder->vpCount, 4);
    EXPECT_EQ(e.vpDecoder->vpCCs[0], 20);
    EXPECT_EQ(e.vpDecoder->Description_Info(0), "Cutoff");

    e.DECODE_ins_FPVP(block(infoBlock({{40, 0, "Insert Depth"}, {41, 0, "Insert Rate"}})));
    EXPECT_EQ(e.vpDecoder->insCount, 2);

    // Three VPT entries fall below the gate: no VPT entries at all.
    p.vpt.pop_back();
    e.SetProgram(program(p));
    e.DECODE_IPVP();
    EXPECT_EQ(e.vpDecoder->ipCount, 3);
    EXPECT_EQ(e.vpDecoder->vpCount, 0);

    p.info = {{12, 0, "ab"}};
    e.SetProgram(program(p));
    e.DECODE_IPVP();
    EXPECT_EQ(e.vpDecoder->ipCount, 0);
    EXPECT_EQ(e.vpDecoder->vpCount, 0);
}

TEST(VirtualParameters, HolderListsControllersPerChannel)
{
    VP_HolderClass h;
    juce::Array<int> values;
    juce::StringArray captions;
    for (int i = 0; i < 256; ++i)
    {
        values.add(0);
        captions.add({});
    }
    h.add_vpPRG(2, 20, 64, "Cutoff", values, captions, 128);
    h.add_vpPRG(2, 21, 10, "Reso", values, captions, 128);
    h.add_vpAX1(2, 74, 5, "Mix", values, captions, 128);
    EXPECT_EQ(h.countPRG[2], 2);
    EXPECT_EQ(h.countAX1[2], 1);
    EXPECT_EQ(h.countPRG[3], 0);
    EXPECT_EQ(h.get_vpPRG(2, 1), 21);
    EXPECT_EQ(h.get_vpAX1(2, 0), 74);
    EXPECT_EQ(captions[148], "Cutoff");
    EXPECT_EQ(values[128 + 74], 5);

    // Out-of-range channels, rows and full lists are ignored.
    h.add_vpINS(16, 20, 1, "x", values, captions, 0);
    h.add_vpINS(-1, 20, 1, "x", values, captions, 0);
    // Row 200 + 127 = 327 lies past the 256 rows, so no value or caption is written, yet the
    // controller still joins the channel's list and the count goes to 1.
    h.add_vpINS(0, 127, 9, "past", values, captions, 200);
    EXPECT_EQ(h.countINS[0], 1);
    EXPECT_EQ(captions.size(), 256);
    for (int i = 0; i < 200; ++i) h.add_vpAX2(15, i % 128, 0, {}, values, captions, 0);
    EXPECT_EQ(h.countAX2[15], VP_HolderClass::maxCount);
    EXPECT_EQ(h.get_vpAX2(15, 126), 126);
    EXPECT_EQ(h.get_vpAX2(16, 0), 0);
    EXPECT_EQ(h.get_vpAX2(15, 128), 0);
}

// Bytes of another layout (a program of the other kind read at this one's
// offsets) are no table: an entry out of range leaves none, never a
// negative id or controller on the screens.
TEST(VirtualParameters, AnEntryOutOfRangeLeavesNoTable)
{
    struct Case
    {
        const char* what;
        VptEntry entry;
    };
    const Case cases[] = {
        {"subsystem 13", {13, 12, 64, 20}},
        {"control id 218", {1, 218, 64, 20}},
        {"value 200", {1, 12, 200, 20}},
        {"controller 218", {1, 12, 64, 218}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        VinfoP_Class v;
        v.Decode_VP(block(vptBlock(fourVptEntries())));
        ASSERT_EQ(v.vpCount, 4);
        auto entries = fourVptEntries();
        // The bad entry goes between good ones while an older table is still held: neither the
        // four good entries nor the older table may remain.
        entries.insert(entries.begin() + 2, c.entry);
        v.Decode_VP(block(vptBlock(entries)));
        EXPECT_EQ(v.vpCount, 0);
        EXPECT_EQ(v.Description_Info(0), "");
    }

    // The description's id, 128, and the none of value and controller are in range.
    VinfoP_Class v;
    // Subsystem 12 is the highest one accepted, next to the rejected 13, and 255 as the controller
    // reads -1.
    v.Decode_VP(block(vptBlock({{12, 128, 255, 255}})));
    ASSERT_EQ(v.vpCount, 1);
    EXPECT_EQ(v.vpControlIds[0], 128);
    EXPECT_EQ(v.Description(0), "Description");
    EXPECT_EQ(v.vpCCs[0], -1);
    EXPECT_EQ(v.Get_SubSystem(0), "Layer Insert 8");
}
