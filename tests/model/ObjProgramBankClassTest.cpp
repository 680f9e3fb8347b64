/*
 * Checks how programs held in a bank are read, edited and imported by slot number. Each case
 * builds program bytes with the shared fixtures, packs them into a bank image and loads it through
 * store.Set_Data before it calls the bank's getters, setters or imports. SetUp patches chosen
 * bytes after building them, so expected values in the fixture's cases trace back to those
 * patches. The bounds case loads images whose declared counts are too large, to show that reading
 * stops at the item's end.
 */
#include <gtest/gtest.h>

#include "Waits.h"
#include "model/BankImageBuilder.h"
#include "model/ObjProgramBankClass.h"
#include "tests/model/ProgramFixtures.h"

using namespace ProgramFixtures;

namespace
{
// A bank of slots 1-4: 1 a layered program, 2 an empty slot, 3 an organ
// program, 4 a 32-layer program; slot 5 bounds slot 4.
struct ProgramBank : ::testing::Test
{
    // GoogleTest runs this on a new fixture object for each TEST_F, so a case that edits the bank
    // cannot affect another one.
    void SetUp() override
    {
        Program layered;
        layered.name = "Layered";
        // Seventeen layers put the INFO block at 249 + 17 * 318 + 1 = 5656. The full program below
        // covers the 32-layer layout, which lacks the extra byte.
        layered.layers = 17;
        layered.info = threeInfoEntries();
        layered.vpt = fourVptEntries();
        auto bytes = programBytes(layered);
        bytes[30] = 5, bytes[31] = 2;
        // Byte 61 holds flags: 0x16 is binary 10110, so mono (bit 0) reads 0 while portamento,
        // global and legato (bits 1, 2 and 4) read 1. Byte 80 is signed, so 0xE9 reads as -23.
        bytes[61] = 0x16, bytes[62] = 12, bytes[78] = 24, bytes[80] = 0xE9;
        bytes[108] = 0x05, bytes[109] = 0x93, bytes[110] = 0x02;
        // 0xB2 packs two fields: bit 7 is the pre/post flag and the low seven bits, 0x32, are a
        // send of 50. Bytes 121/122 and 133/134 are big-endian words, 42 and 256.
        bytes[111] = 0xB2, bytes[121] = 0x00, bytes[122] = 0x2A, bytes[133] = 0x01, bytes[134] = 0x00;
        const size_t layer1 = 249 + 318;
        // In 0x28 the low three bits give velocity low 0 and the next three give velocity high 5.
        // The stereo flag is bit 5, which 0x24 has set.
        bytes[layer1 + 4] = 0x28, bytes[layer1 + 7] = 0x24;
        bytes[layer1 + 142] = 0x93, bytes[layer1 + 143] = 0x91;
        // Kept after the patches, so that later comparisons use the bytes the bank was really
        // given.
        layeredBytes = bytes;

        const Program organ = organOf("Organ");

        Program full;
        full.name = "Full";
        full.layers = 32;
        full.info = {{64, 0xFFFF, "Sustain"}, {1, 10, "Vibrato"}};
        full.vpt = fourVptEntries();
        fullBytes = programBytes(full);

        bank.store.Set_Data(
            138,
            asBlock(bankImage(
                138, slotRange(1, 5),
                {{1, asString(layeredBytes)}, {3, asString(programBytes(organ))}, {4, asString(fullBytes)}})),
            1, 4, true);
    }

    ObjProgramBankClass bank;
    std::vector<juce::uint8> layeredBytes, fullBytes;
};
} // namespace

TEST_F(ProgramBank, ItemNameCategoriesAndType)
{
    EXPECT_TRUE(bank.exists(1));
    EXPECT_GT(bank.OFS_Program(1), 0);
    EXPECT_EQ(bank.GETNAME(1, 0), "Layered             ");
    EXPECT_EQ(bank.getCategory_M(1, 0), 5);
    EXPECT_EQ(bank.getCategory_S(1, 0), 2);
    EXPECT_EQ(bank.NumOfLayers(1, 0), 17);
    EXPECT_FALSE(bank.ZB5on(1, 0));
    EXPECT_EQ(bank.getMORFZB5(1, 0), "MORF");
    EXPECT_TRUE(bank.ZB5on(3, 0));
    EXPECT_EQ(bank.getMORFZB5(3, 0), "ZB5");
    EXPECT_EQ(bank.NumOfLayers(3, 0), 1);

    // An empty slot and an absent item.
    for (const int n : {2, 9, 0, -3})
    {
        // Slot 2 is inside the loaded range but empty, while 9, 0 and -3 are outside it. Both
        // kinds must give the same neutral answers instead of an offset into other data.
        EXPECT_FALSE(bank.exists(n)) << n;
        EXPECT_EQ(bank.OFS_Program(n), -1) << n;
        EXPECT_EQ(bank.GETNAME(n, 0), "") << n;
        EXPECT_EQ(bank.NumOfLayers(n, 0), 0) << n;
        EXPECT_EQ(bank.getMORFZB5(n, 0), "MORF") << n;
        // Starts with five bytes, so the size check proves that GetINFO empties the block and does
        // not just leave it alone.
        juce::MemoryBlock out(5);
        bank.GetINFO(n, 0, out, true);
        EXPECT_EQ(out.getSize(), 0u) << n;
    }
}

TEST_F(ProgramBank, CommonFieldsReadLikeTheEditBufferButUnsigned)
{
    EXPECT_EQ(bank.Common_MonoPhonic(1, 0), 0);
    EXPECT_EQ(bank.Common_Portamento(1, 0), 1);
    EXPECT_EQ(bank.Common_GlobalON(1, 0), 1);
    EXPECT_EQ(bank.Common_LegatoPlay(1, 0), 1);
    EXPECT_EQ(bank.Common_PitchBendUp(1, 0), 12);
    // The byte stores 24 as a positive amount; the getter negates it.
    EXPECT_EQ(bank.Common_PitchBendDown(1, 0), -24);
    EXPECT_EQ(bank.Common_OutGain(1, 0), -23);
    EXPECT_EQ(bank.Common_Insert_Out(1, 0), 1);
    EXPECT_EQ(bank.Common_Aux_1_Type(1, 0), 0);
    EXPECT_EQ(bank.Common_Aux_2_Type(1, 0), 1);
    // The top bit of 0x9302 is set, so a signed 16-bit read would give -27902 here.
    EXPECT_EQ(bank.Common_Insert_FXC(1, 0), 0x9302);
    EXPECT_EQ(bank.Common_Aux_1_Send(1, 0), 50);
    EXPECT_EQ(bank.Common_Aux_1_PrePost(1, 0), 1);
    EXPECT_EQ(bank.Common_Aux_1_FXC(1, 0), 42);
    EXPECT_EQ(bank.Common_Aux_2_FXC(1, 0), 256);
    EXPECT_EQ(bank.getCommon_ParameterU16(1, 0, 109), 0x9302);

    juce::MemoryBlock common;
    bank.GetCommon(1, 0, common);
    // The common block is image bytes 25 to 157, 133 in all, which is why the next check subtracts
    // 25 from the image position.
    EXPECT_EQ(common, block(std::vector<juce::uint8>(layeredBytes.begin() + 25, layeredBytes.begin() + 158)));
    EXPECT_EQ(bank.GetCommonU16(1, 0)[108 - 25], 0x05);

    // A send of 100 is 0x64; the pre/post bit 0x80 must survive beside it, giving 0xE4. Clearing
    // that bit afterwards leaves 0x64.
    bank.setCommon_Aux_1_Send(1, 0, 100);
    EXPECT_EQ(bank.getCommon_ParameterU8(1, 0, 111), 0xE4);
    bank.setCommon_Aux_1_PrePost(1, 0, 0);
    EXPECT_EQ(bank.getCommon_ParameterU8(1, 0, 111), 0x64);
    bank.setCommon_MonoPhonic(1, 0, 1);
    EXPECT_EQ(bank.getCommon_ParameterU8(1, 0, 61), 0x17);
    bank.setCommon_Aux_2_Type(1, 0, 0);
    EXPECT_EQ(bank.getCommon_ParameterU8(1, 0, 108), 0x01);
    EXPECT_EQ(bank.GETNAME(3, 0), "Organ               "); // the neighbour is untouched
}

TEST_F(ProgramBank, LayerFieldsAndParts)
{
    EXPECT_EQ(bank.Layer_Name(1, 0, 1), "Layer 1             ");
    EXPECT_EQ(bank.Layer_Key_Zone_Low(1, 0, 1), 13);
    EXPECT_EQ(bank.Layer_Key_Zone_High(1, 0, 16), 108);
    EXPECT_EQ(bank.Layer_Level(1, 0, 5), -5);
    EXPECT_EQ(bank.Layer_Velocity_Low(1, 0, 1), 0);
    EXPECT_EQ(bank.Layer_Velocity_High(1, 0, 1), 5);
    EXPECT_EQ(bank.Layer_StereoOn(1, 0, 1), 1);
    EXPECT_EQ(bank.Layer_StereoOn(1, 0, 0), 0);
    EXPECT_EQ(bank.Layer_KeyMap_1(1, 0, 1), 0x9391); // unsigned here
    EXPECT_EQ(bank.Layer_pb_mode(1, 0, 2), 9);

    juce::MemoryBlock layer;
    bank.GetLayer(1, 0, 16, layer);
    EXPECT_EQ(layer, block(layerImage(16)));
    // Layer 40 would start at 249 + 40 * 318 = 12969. The reused block must come back empty,
    // whereas the edit buffer's GetLayer fills it with 318 zeros.
    bank.GetLayer(1, 0, 40, layer); // past the item
    EXPECT_EQ(layer.getSize(), 0u);

    juce::MemoryBlock zb5;
    bank.GetZB5Layer(3, 0, zb5);
    ASSERT_EQ(zb5.getSize(), 92u);
    EXPECT_EQ(zb5[0], 'x');

    // Offset 208 is the level byte: -20 is stored as 236 and read back with its sign.
    bank.setLayer_Parameter(1, 0, 2, 208, -20);
    EXPECT_EQ(bank.Layer_Level(1, 0, 2), -20);
    bank.SetLayer(1, 0, 3, block(layerImage(30)));
    EXPECT_EQ(bank.Layer_Name(1, 0, 3), "Layer 30            ");
}

TEST_F(ProgramBank, InfoAndVptBlocksOfStoredPrograms)
{
    juce::MemoryBlock info, withLength;
    bank.GetINFO(1, 0, info, false);
    bank.GetINFO(1, 0, withLength, true);
    EXPECT_EQ(info, block(infoBlock(threeInfoEntries())));
    EXPECT_EQ(withLength, info);
    juce::MemoryBlock vpt;
    bank.GetVPT(1, 0, vpt, true);
    EXPECT_EQ(vpt, block(vptBlock(fourVptEntries())));

    // 32 layers: the INFO block follows the last layer directly.
    bank.GetINFO(4, 0, info, true);
    EXPECT_EQ(info, block(std::vector<juce::uint8>(fullBytes.begin() + 10425,
                                                   fullBytes.begin() + 10425 + bank.Len_Info(4, 0))));
    EXPECT_EQ(bank.VP_ip_String(4, 0, 0), "Sustain");

    EXPECT_EQ(bank.VP_Version_IP(1, 0), 0x0102);
    EXPECT_EQ(bank.VP_Item_Count_IP(1, 0), 3);
    EXPECT_EQ(bank.VP_Version_VP(1, 0), 3);
    EXPECT_EQ(bank.VP_Item_Count_VP(1, 0), 4);
    EXPECT_EQ(bank.VP_MostCount(1, 0), 4);
    EXPECT_EQ(bank.VP_vp_subsystem(1, 0, 2), 4);
    EXPECT_EQ(bank.VP_vp_control_id(1, 0, 3), 64);
    // The stored byte is 255; the bank reads it signed, while the edit buffer's getter returns
    // 255.
    EXPECT_EQ(bank.VP_vp_value(1, 0, 1), -1);
    EXPECT_EQ(bank.VP_vp_midi_cc(1, 0, 3), 255);
    EXPECT_EQ(bank.VP_vp_midi_cc(1, 0, 4), 0);
    EXPECT_EQ(bank.VP_ip_Cnt_No(1, 0, 2), 29);
    EXPECT_EQ(bank.VP_ip_Cnt_No(1, 0, 3), 0);
    EXPECT_EQ(bank.VP_ip_String(1, 0, 0), "Cutoff");
    EXPECT_EQ(bank.VP_ip_String(1, 0, 3), "");
}

TEST(ProgramBankBounds, CountsFromTheBytesNeverReadIntoTheNextItem)
{
    Program p;
    p.layers = 1;
    p.info = threeInfoEntries();
    p.vpt = fourVptEntries();
    auto bytes = programBytes(p);
    // Adds up what precedes the VPT block: common part, one layer, one extra byte, the INFO
    // header, then three 8-byte entry heads with texts of 7, 4 and 6 bytes. The result is 613.
    const size_t vptStart = 249 + 318 + 1 + 4 + 8 * 3 + 7 + 4 + 6;
    // The count is big-endian, so 0x7F above the existing 4 declares 32516 entries. The cut leaves
    // room for four of 4 bytes, hence a length of 4 + 16 = 20.
    bytes[vptStart + 2] = 0x7F;         // a huge VPT count
    bytes.resize(vptStart + 4 + 4 * 4); // and no arpeggiator part behind it
    Program next;
    next.name = "Next";
    ObjProgramBankClass bank;
    bank.store.Set_Data(
        138,
        asBlock(bankImage(138, slotRange(1, 3), {{1, asString(bytes)}, {2, asString(programBytes(next))}})),
        1, 2, true);
    EXPECT_EQ(bank.VP_Item_Count_VP(1, 0), 4);
    EXPECT_EQ(bank.Len_VPS(1, 0), 20);
    juce::MemoryBlock vpt;
    bank.GetVPT(1, 0, vpt, true);
    EXPECT_EQ(vpt.getSize(), 20u);

    // An INFO count past the item's end: only whole entries, none of the tags.
    auto info = programBytes(p);
    // Ends the item right after two whole entries of 8 + 7 and 8 + 4 bytes, so the declared 200
    // must shrink to 2.
    info.resize(249 + 318 + 1 + 4 + 15 + 12);
    info[249 + 318 + 1 + 3] = 200;
    bank.store.Set_Data(138, asBlock(bankImage(138, slotRange(1, 3), {{1, asString(info)}})), 1, 2, true);
    EXPECT_EQ(bank.VP_Item_Count_IP(1, 0), 2);
    EXPECT_EQ(bank.Len_Info(1, 0), 4 + 15 + 12);
    EXPECT_EQ(bank.VP_Item_Count_VP(1, 0), 0);
    juce::MemoryBlock out;
    bank.GetINFO(1, 0, out, true);
    EXPECT_EQ(out.getSize(), static_cast<size_t>(4 + 15 + 12));
}

TEST_F(ProgramBank, ImportsStoreOnlyTheCommonBlockAndTagTheItem)
{
    struct Listener : juce::ChangeListener
    {
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    } listener;
    bank.addChangeListener(&listener);

    juce::MemoryBlock common(133, true);
    // Index 5 of the block is image byte 25 + 5 = 30, the main category.
    common[5] = 9;
    bank.importCOMMON(common, 1, 77, true);
    EXPECT_EQ(bank.getCategory_M(1, 0), 9);
    EXPECT_EQ(bank.ImportCode, 32);
    EXPECT_EQ(bank.importItem, 77);
    // A layer import reports the layer number as its code, here 4, where the common block reports
    // 32.
    bank.importLAYER(common, 1, 78, 4, true);
    EXPECT_EQ(bank.ImportCode, 4);
    bank.importINFO(common, 2, 79, true); // an empty slot: nothing
    EXPECT_EQ(bank.importItem, 78);
    cqstest::settle();
    // JUCE merges change messages that are still pending, so the two imports made before settle
    // arrive as one callback.
    EXPECT_EQ(listener.calls, 1);
    // The bank outlives this local listener, so it has to be detached before the case returns.
    bank.removeChangeListener(&listener);
}
