/*
 * Checks the edit buffer for a single program: its common fields, layers, INFO and VPT blocks, and
 * the import of received parts. Cases load an image with SetProgram, call a getter or setter, and
 * then compare either the value or the raw image bytes. INFO and VPT have no fixed place, since
 * their start follows from the layer count and from the lengths of the entries ahead, so many
 * cases check that edits and damaged counts keep that walk inside the image. The import cases also
 * pump change messages to see which code listeners get.
 */
#include <gtest/gtest.h>

#include "Broadcasts.h"
#include "model/ImageSplice.h"
#include "model/ObjProgramEditClass.h"
#include "tests/model/ProgramFixtures.h"

using namespace ProgramFixtures;

namespace
{
// Builds an image of just the 249 bytes ahead of the first layer, zero except for the given pairs.
// Positions count from the start of the image, not of the common block, and must stay below 249
// because the vector access is unchecked.
juce::MemoryBlock commonImage(std::initializer_list<std::pair<int, int>> bytes)
{
    std::vector<juce::uint8> b(249, 0);
    for (auto [pos, v] : bytes) b[static_cast<size_t>(pos)] = static_cast<juce::uint8>(v);
    return block(b);
}

int imageByte(const ObjProgramEditClass& e, int pos)
{
    // Plain char may be signed, so without this cast a byte such as 0xE4 would compare as -28.
    return static_cast<juce::uint8>(e.image.imageBytes[pos]);
}

using Edit = ObjProgramEditClass;

// One setter call and the image byte it must leave.
struct SetterStep
{
    const char* name;
    // Points to a setter of the class, so a table of steps can name any setter that takes one int.
    void (Edit::*set)(int);
    int value, pos, byte;
};

// Runs the steps in order on one object without resetting it, so each expected byte builds on the
// one left by the step before. Reordering a table changes the values it must hold.
void expectSteps(ObjProgramEditClass& e, std::initializer_list<SetterStep> steps)
{
    for (const auto& s : steps)
    {
        (e.*s.set)(s.value);
        EXPECT_EQ(imageByte(e, s.pos), s.byte) << s.name << " " << s.value;
    }
}
} // namespace

TEST(ProgramCommon, GettersReadTheirBytesWithTheirSignAndBits)
{
    ObjProgramEditClass e;
    e.SetProgram(
        commonImage({{30, 4},     {31, 0xFE},  {32, 0x01},  {33, 0x2C},  {61, 0x16},  {62, 0xF4}, {63, 200},
                     {65, 130},   {66, 1},     {77, 0x99},  {78, 55},    {80, 0xE9},  {82, 2},    {83, 0xC0},
                     {108, 0x06}, {109, 0x13}, {110, 0x02}, {111, 0xB2}, {112, 0x7F}, {115, 140}, {116, 3},
                     {120, 0x01}, {121, 0x80}, {122, 0x01}, {132, 0x00}, {133, 0x00}, {134, 0x07}}));
    // The getters run while this list is built, and results are matched with the expected list by
    // position. A new getter therefore needs its value at the same place in both lists.
    const std::vector<std::pair<const char*, int>> cases = {
        {"category M", e.getCategory_M()},
        {"category S", e.getCategory_S()},
        {"song", e.Common_Song()},
        {"mono", e.Common_MonoPhonic()},
        {"portamento", e.Common_Portamento()},
        {"global", e.Common_GlobalON()},
        {"attack", e.Common_PortamentoAttack()},
        {"legato", e.Common_LegatoPlay()},
        {"pb up", e.Common_PitchBendUp()},
        {"port rate", e.Common_PortRate()},
        {"drum remap", e.Common_DrumRemap()},
        {"slider 0", e.Common_Slider(0)},
        {"slider 11", e.Common_Slider(11)},
        {"pb down", e.Common_PitchBendDown()},
        {"out gain", e.Common_OutGain()},
        {"pan mode", e.Common_OutPanMode()},
        {"pan", e.Common_OutPan()},
        {"insert out", e.Common_Insert_Out()},
        {"aux 1 type", e.Common_Aux_1_Type()},
        {"aux 2 type", e.Common_Aux_2_Type()},
        {"insert fxc", e.Common_Insert_FXC()},
        {"aux 1 send", e.Common_Aux_1_Send()},
        {"aux 1 pre/post", e.Common_Aux_1_PrePost()},
        {"aux 2 send", e.Common_Aux_2_Send()},
        {"aux 2 pre/post", e.Common_Aux_2_PrePost()},
        {"aux 1 mod", e.Common_Aux_1_Mod()},
        {"aux 2 mod", e.Common_Aux_2_Mod()},
        {"aux 1 out", e.Common_Aux_1_Out()},
        {"aux 1 fxc", e.Common_Aux_1_FXC()},
        {"aux 2 out", e.Common_Aux_2_Out()},
        {"aux 2 fxc", e.Common_Aux_2_FXC()},
        {"xfade", e.Common_MonoSampleXfade()},
    };
    // Signed and unsigned bytes are mixed on purpose: 0xFE reads as -2 and 0xF4 as -12, but 200,
    // 130 and 0x99 stay positive. Song is the word 0x012C = 300, pitch bend down negates its
    // stored 55, and 0x8001 in the aux 1 chain gives -32767.
    const std::vector<int> expected = {4, -2,   300, 0,   1, 1,   0,      1, -12, 200,  130,
                                       1, 0x99, -55, -23, 2, -64, 0,      1, 1,   4866, 50,
                                       1, 127,  0,   140, 3, 1,   -32767, 0, 7,   0};
    // Must be fatal, because the loop below indexes expected by the size of cases.
    ASSERT_EQ(cases.size(), expected.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].second, expected[i]) << cases[i].first;
}

TEST(ProgramCommon, FlagSettersChangeOnlyTheirOwnBit)
{
    ObjProgramEditClass e;
    e.SetProgram(commonImage({{61, 0x16}, {108, 0x06}}));

    // Mono is bit 0, so 0x16 becomes 0x17. The three getters after it prove that the neighbouring
    // flags in the byte were kept.
    expectSteps(e, {{"mono", &Edit::setCommon_MonoPhonic, 1, 61, 0x17}});
    EXPECT_EQ(e.Common_Portamento(), 1);
    EXPECT_EQ(e.Common_GlobalON(), 1);
    EXPECT_EQ(e.Common_LegatoPlay(), 1);
    // Byte 61 goes on from 0x17: clearing bit 1 gives 0x15, setting bit 3 gives 0x1D, clearing bit
    // 2 gives 0x19 and clearing bit 4 gives 0x09. Byte 108 starts at 0x06 and passes through 0x07
    // and 0x05 to 0x01.
    expectSteps(e, {{"portamento", &Edit::setCommon_Portamento, 0, 61, 0x15},
                    {"attack", &Edit::setCommon_Attack, 1, 61, 0x1D},
                    {"global", &Edit::setCommon_GlobalON, 0, 61, 0x19},
                    {"legato", &Edit::setCommon_LegatoPlay, 0, 61, 0x09},
                    {"insert out", &Edit::setCommon_Insert_Out, 1, 108, 0x07},
                    {"aux 1 type", &Edit::setCommon_Aux_1_Type, 0, 108, 0x05},
                    {"aux 2 type", &Edit::setCommon_Aux_2_Type, 0, 108, 0x01}});
    EXPECT_EQ(e.Common_Aux_1_Type(), 0);
    EXPECT_EQ(e.Common_Insert_Out(), 1);
}

TEST(ProgramCommon, SendAndPrePostShareTheirByteWithoutDisturbingEachOther)
{
    ObjProgramEditClass e;
    e.SetProgram(commonImage({{111, 0xB2}, {112, 0x05}}));
    EXPECT_EQ(e.Common_Aux_1_Send(), 50);
    EXPECT_EQ(e.Common_Aux_1_PrePost(), 1);
    // The send fills the low seven bits and pre/post is bit 7. Aux 1 goes from 0xB2 to 0x80 + 0x64
    // = 0xE4, then to 0x64; aux 2 goes from 0x05 to 0x85, then to 0xFF, the largest send with the
    // flag still set.
    expectSteps(e, {{"aux 1 send", &Edit::setCommon_Aux_1_Send, 100, 111, 0xE4},
                    {"aux 1 pre/post", &Edit::setCommon_Aux_1_PrePost, 0, 111, 0x64},
                    {"aux 2 pre/post", &Edit::setCommon_Aux_2_PrePost, 1, 112, 0x85},
                    {"aux 2 send", &Edit::setCommon_Aux_2_Send, 127, 112, 0xFF}});
    EXPECT_EQ(e.Common_Aux_2_Send(), 127);
    EXPECT_EQ(e.Common_Aux_2_PrePost(), 1);
}

TEST(ProgramCommon, ChainSettersStoreBigEndianAndRawWritesTakeTheLowBits)
{
    ObjProgramEditClass e;
    e.SetProgram(commonImage({}));
    // 4866 is 0x1302, so the high byte 0x13 belongs at 109 and the low byte at 110.
    e.setCommon_Insert_FXC(4866);
    EXPECT_EQ(imageByte(e, 109), 0x13);
    EXPECT_EQ(imageByte(e, 110), 0x02);
    EXPECT_EQ(e.Common_Insert_FXC(), 4866);
    e.setCommon_Aux_1_FXC(300);
    e.setCommon_Aux_2_FXC(7);
    EXPECT_EQ(e.Common_Aux_1_FXC(), 300);
    EXPECT_EQ(e.Common_Aux_2_FXC(), 7);

    // A raw write keeps the low eight bits: 0x1FF is stored as 0xFF and does not spill into byte
    // 64.
    e.setCommon_Parameter(63, 0x1FF);
    EXPECT_EQ(e.Common_PortRate(), 0xFF);
    e.setCategory_M(7);
    e.setCategory_S(2);
    EXPECT_EQ(e.getCategory_M(), 7);
    EXPECT_EQ(e.getCategory_S(), 2);

    const auto common = e.GetCommonU16();
    ASSERT_EQ(common.size(), 133);
    EXPECT_EQ(common[109 - 25], 0x13);
    juce::MemoryBlock out;
    e.GetCommon(out);
    ASSERT_EQ(out.getSize(), 133u);
    EXPECT_EQ(static_cast<juce::uint8>(out[109 - 25]), 0x13);
}

TEST(ProgramCommon, AShortImageReadsZeroAndIgnoresWrites)
{
    ObjProgramEditClass e;
    // With 60 bytes the image ends before the flag byte 61. Reads beyond the end give 0 although
    // the bytes present are all 0xFF, and writes there must neither change nor lengthen the image.
    e.SetProgram(block(std::vector<juce::uint8>(60, 0xFF)));
    EXPECT_EQ(e.Common_MonoPhonic(), 0);
    EXPECT_EQ(e.Common_LegatoPlay(), 0);
    EXPECT_EQ(e.Common_Aux_2_FXC(), 0);
    e.setCommon_MonoPhonic(1);
    e.setCommon_Aux_1_Send(5);
    e.setCommon_Insert_FXC(9);
    EXPECT_EQ(e.image.GetData(), block(std::vector<juce::uint8>(60, 0xFF)));
    // The list keeps its full 133 entries even though the image ends inside the common block, so
    // callers can index it by position - 25.
    EXPECT_EQ(e.GetCommonU16().size(), 133);

    // The 16-bit setter needs both bytes.
    ObjProgramEditClass edge;
    // Byte 109 is the last one present and 110 is missing. The word must be dropped whole; storing
    // just the high byte 0x12 would leave half a value.
    edge.SetProgram(block(std::vector<juce::uint8>(110, 0)));
    edge.setCommon_Insert_FXC(0x1234);
    EXPECT_EQ(edge.image.GetData(), block(std::vector<juce::uint8>(110, 0)));
}

TEST(ProgramImage, NameCategoriesAndOrganType)
{
    Program p;
    // The explicit length of 20 is needed, since a std::string made from a plain literal stops at
    // the first zero.
    p.name = std::string("Hello   \0\0\0\0\0\0\0\0\0\0\0\0", 20);
    auto bytes = programBytes(p);
    // Replaces the second l of the name by a byte outside ASCII. GETNAME drops it along with the
    // trailing zeros but keeps the three blanks, hence "Helo" and three spaces.
    bytes[3] = 0xA0;
    ObjProgramEditClass e;
    e.SetProgram(block(bytes));
    EXPECT_EQ(e.GETNAME(), "Helo   ");
    EXPECT_EQ(e.getMORFZB5(), "MORF");

    Program organ;
    organ.layers = 1;
    organ.organ = true;
    e.SetProgram(program(organ));
    EXPECT_EQ(e.getMORFZB5(), "ZB5");
    juce::MemoryBlock zb5;
    e.GetZB5Layer(zb5);
    ASSERT_EQ(zb5.getSize(), 92u);
    EXPECT_EQ(zb5[0], 'x');

    ObjProgramEditClass shortOne;
    // One byte short of the end of the common block at 158, such an image is reported as the
    // ordinary type.
    shortOne.SetProgram(block(std::vector<juce::uint8>(157, 'x')));
    EXPECT_EQ(shortOne.getMORFZB5(), "MORF");

    EXPECT_EQ(ObjProgramEditClass::CategoryPrg_M(0), "-----------");
    EXPECT_EQ(ObjProgramEditClass::CategoryPrg_M(20), "MISC");
    // A main category number without a name comes back as its digits, also when negative, whereas
    // an unnamed pair in CategoryPrg_S gives an empty string.
    EXPECT_EQ(ObjProgramEditClass::CategoryPrg_M(21), "21");
    EXPECT_EQ(ObjProgramEditClass::CategoryPrg_M(-1), "-1");
    EXPECT_EQ(ObjProgramEditClass::CategoryPrg_S(4, 4), "Pipe");
    EXPECT_EQ(ObjProgramEditClass::CategoryPrg_S(14, 2), "Electric");
    EXPECT_EQ(ObjProgramEditClass::CategoryPrg_S(1, 4), "");
    EXPECT_EQ(ObjProgramEditClass::CategoryPrg_S(5, 1), "");
}

TEST(ProgramLayers, SetProgramFillsTheCountedLayersAndKeepsTheRest)
{
    Program ten;
    ten.layers = 10;
    ObjProgramEditClass e;
    e.SetProgram(program(ten));
    EXPECT_EQ(e.layers[9]->Layer_Name(), "Layer 9             ");

    Program two;
    two.layers = 2;
    two.name = "Two";
    auto bytes = programBytes(two);
    // Offset 2 in a layer is its low key, which the fixture sets to 12 plus the layer number.
    // Writing 40 here tells the new layer 1 from the old one, whose value was 13.
    bytes[249 + 318 + 2] = 40;
    e.SetProgram(block(bytes));
    EXPECT_EQ(e.layers[1]->Layer_Key_Zone_Low(), 40);
    EXPECT_EQ(e.layers[0]->Layer_Key_Zone_Low(), 12);
    EXPECT_EQ(e.layers[9]->Layer_Key_Zone_Low(), 21); // left from the 10-layer program
    // There are always 32 layer objects, however many the program counts. Code that walks them
    // must take the count from the program, or it meets layers of an earlier one.
    EXPECT_EQ(e.layers.size(), 32);

    ObjProgramEditClass none;
    none.SetProgram(block(std::vector<juce::uint8>(60, 5)));
    juce::MemoryBlock out;
    none.layers[0]->GetLayer(out);
    EXPECT_EQ(out.getSize(), 0u);
}

TEST(ProgramLayers, LayerFieldsFollowTheirBytes)
{
    auto l = layerImage(0);
    l[4] = 0x28;
    l[7] = 0x24;
    // 0x1391 is 5009, and the next pair, 0x8001, has its top bit set and reads as -32767: key maps
    // are signed here, unlike in the bank.
    l[142] = 0x13, l[143] = 0x91;
    l[138] = 0x80, l[139] = 0x01;
    l[208] = 0xA0;
    // Two getters share byte 0: Layer_pb_mode returns it unsigned as 247, and Layer_xpose reads
    // the same bits as -9.
    l[0] = 0xF7;
    SubObjLayerClass layer;
    layer.SetLayer(block(l));
    EXPECT_EQ(layer.Layer_Velocity_Low(), 0);
    EXPECT_EQ(layer.Layer_Velocity_High(), 5);
    EXPECT_EQ(layer.Layer_StereoOn(), 1);
    EXPECT_EQ(layer.Layer_KeyMap_1(), 5009);
    EXPECT_EQ(layer.Layer_KeyMap_2(), -32767);
    EXPECT_EQ(layer.Layer_Level(), -96);
    EXPECT_EQ(layer.Layer_Key_Zone_High(), 108);
    EXPECT_EQ(layer.Layer_Name(), "Layer 0             ");
    EXPECT_EQ(layer.Layer_pb_mode(), 0xF7);
    EXPECT_EQ(layer.Layer_xpose(), -9);
    // A word at 317 would need byte 318, one past the layer's end, so it reads 0.
    EXPECT_EQ(layer.getLayer_ParameterU16(317), 0);

    // Clears bit 5 and keeps bit 2, which shows that the stereo flag looks at bit 5 alone.
    l[7] = 0x04;
    layer.SetLayer(block(l));
    EXPECT_EQ(layer.Layer_StereoOn(), 0);
}

TEST(ProgramLayers, ShortAndEmptyLayerImagesReadZero)
{
    // A layer object holds no bytes until SetLayer runs, so its getters have to cope with an empty
    // block.
    SubObjLayerClass empty;
    EXPECT_EQ(empty.Layer_pb_mode(), 0);
    EXPECT_EQ(empty.Layer_xpose(), 0);
    EXPECT_EQ(empty.Layer_keytrack(), 0);
    EXPECT_EQ(empty.Layer_veltrck(), 0);
    EXPECT_EQ(empty.Layer_AltMethod(), 0);
    EXPECT_EQ(empty.Layer_timbre_Shift(), 0);
    EXPECT_EQ(empty.Layer_Playback_Mode(), 0);
    EXPECT_EQ(empty.Layer_AltControl(), 0);
    EXPECT_EQ(empty.Layer_Key_Zone_Low(), 0);
    EXPECT_EQ(empty.Layer_Name(), "");

    ObjProgramEditClass e;
    auto hundred = layerImage(3);
    // Cut at 100 bytes, the layer still has its low key, 12 + 3 = 15, but neither the name nor the
    // level at 208. The word at 99 reads 0 because its second byte is gone.
    hundred.resize(100);
    e.importLAYER(block(hundred), 3, false);
    EXPECT_EQ(e.layers[3]->Layer_Level(), 0);
    EXPECT_EQ(e.layers[3]->Layer_Name(), "");
    EXPECT_EQ(e.layers[3]->Layer_Key_Zone_Low(), 15);
    EXPECT_EQ(e.layers[3]->getLayer_ParameterU16(99), 0);
}

TEST(ProgramLayers, GetLayerAndSetLayerWorkOnTheImage)
{
    Program p;
    p.layers = 3;
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    juce::MemoryBlock out;
    // These two methods work on the program image, not on the objects in layers, so an edit made
    // here is visible through the next GetLayer call.
    e.GetLayer(2, out);
    EXPECT_EQ(out, block(layerImage(2)));
    e.GetLayer(40, out); // past the image: zeros
    EXPECT_EQ(out, juce::MemoryBlock(318, true));

    e.SetLayer(1, block(layerImage(7)));
    e.GetLayer(1, out);
    EXPECT_EQ(out, block(layerImage(7)));
    // Layer 30 would start at 249 + 30 * 318 = 9789, far behind a three-layer image. SetLayer must
    // ignore it instead of growing the image.
    const int size = e.image.GetSize();
    e.SetLayer(30, block(layerImage(7)));
    EXPECT_EQ(e.image.GetSize(), size);
}

TEST(ProgramLayers, AvailModsListsSourcesOfTheCountedLayers)
{
    Program p;
    p.layers = 2;
    auto bytes = programBytes(p);
    // Offset 17 is the first source position that Mods_Index gives. The results below come in
    // layer order, so this entry is listed ahead of the one from layer 1.
    bytes[249 + 17] = 5;          // layer 0 Enable
    bytes[249 + 318 + 282] = 126; // layer 1 Layer FX send
    bytes[249 + 318 + 112] = 127; // out of range, not listed
    ObjProgramEditClass e;
    e.SetProgram(block(bytes));
    // Filled beforehand to prove that AvailMods clears both lists before it adds names and values
    // at matching positions.
    juce::StringArray names{"stale"};
    juce::Array<int> values{99};
    e.AvailMods(names, values);
    EXPECT_EQ(names, juce::StringArray({"Enable", "Layer FX send"}));
    EXPECT_EQ(values, juce::Array<int>({5, 126}));

    EXPECT_EQ(ObjProgramEditClass::Mods_Index(0), 17);
    EXPECT_EQ(ObjProgramEditClass::Mods_Index(13), 116);
    EXPECT_EQ(ObjProgramEditClass::Mods_Index(38), 706);
    // An index beyond the last tested position, 38, gives that same position again.
    EXPECT_EQ(ObjProgramEditClass::Mods_Index(50), 706);
    EXPECT_EQ(ObjProgramEditClass::GetModDescriprion(137), "Env Cntr Dcy");
    EXPECT_EQ(ObjProgramEditClass::GetModDescriprionLong(117), "Function 2 in B");
    EXPECT_EQ(ObjProgramEditClass::GetModDescriprion(1), "");
}

TEST(ProgramInfoStart, DependsOnTheLayerCountAlone)
{
    for (const int n : {17, 32})
    {
        Program p;
        p.layers = n;
        p.info = threeInfoEntries();
        p.vpt = fourVptEntries();
        ObjProgramEditClass e;
        e.SetProgram(program(p));
        // 17 layers end at 249 + 17 * 318 = 5655 and one extra byte follows, giving 5656. 32
        // layers end at 10425, where the INFO block starts at once; adding the extra byte there
        // would shift every later field by one.
        const int infoStart = n == 32 ? 10425 : 5656;
        EXPECT_EQ(static_cast<juce::uint8>(e.image.imageBytes[infoStart + 1]), 0x02) << n;
        EXPECT_EQ(e.get_Version_IP(), 0x0102) << n;
        EXPECT_EQ(e.get_Item_Count_IP(), 3) << n;
        // A 4-byte header, three 8-byte entry heads and texts of 7, 4 and 6 bytes make 45. The VPT
        // block begins right behind them, so a wrong INFO length also misplaces every VPT read.
        EXPECT_EQ(e.Len_Info(), 4 + 3 * 8 + 7 + 4 + 6) << n;
        EXPECT_EQ(e.OF_VPS(), infoStart + e.Len_Info()) << n;
        EXPECT_EQ(e.get_Item_Count_VP(), 4) << n;
        EXPECT_EQ(e.Len_VPS(), 20) << n;
        juce::MemoryBlock info;
        e.GetINFO(info, true);
        EXPECT_EQ(info, block(infoBlock(p.info))) << n;
        juce::MemoryBlock bare;
        e.GetINFO(bare, false);
        EXPECT_EQ(bare, info);
        juce::MemoryBlock vpt;
        e.GetVPT(vpt, false);
        EXPECT_EQ(vpt, block(vptBlock(p.vpt))) << n;
    }
}

TEST(ProgramInfo, EntriesReadTheirFieldsAndTexts)
{
    Program p;
    p.info = threeInfoEntries();
    // 0xC4 is a single byte in the image but has to come back as the character U+00C4, hence the
    // UTF-8 form in the expected strings.
    p.info.push_back({64, 0xFFFF, "Sus\xC4n"});
    p.vpt = fourVptEntries();
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    EXPECT_EQ(e.get_Item_Count_IP(), 4);
    EXPECT_EQ(e.get_ip_Cnt_No(0), 12);
    EXPECT_EQ(e.get_ip_StrLen(0), 7);
    // The stored length is 7 but the text has six characters, because a closing zero counts in the
    // length and is left out of the result.
    EXPECT_EQ(e.IP_Description(0), "Cutoff");
    EXPECT_EQ(e.get_VP_ip_Cnt_Val(0), 255);
    EXPECT_EQ(e.get_VP_ip_Cnt_Val(1), 40);
    // Offsets count from the first entry, behind the 4-byte header: entry 0 takes 15 bytes and
    // entry 1 takes 12, so entry 2 starts at 27.
    EXPECT_EQ(e.get_ItemOffset_IP(2), 8 + 7 + 8 + 4);
    EXPECT_EQ(e.IP_Description(2), "\x05Hold");
    EXPECT_EQ(e.IP_Description(3), juce::String::fromUTF8("Sus\xC3\x84n"));
    EXPECT_TRUE(e.ItemExists_IP(3));
    EXPECT_FALSE(e.ItemExists_IP(4));

    juce::StringArray texts;
    juce::Array<int> ids;
    e.Get_IP_Descr_and_ID(texts, ids);
    EXPECT_EQ(ids, juce::Array<int>({12, 13, 29, 64}));
    EXPECT_EQ(texts[1], "Reso");

    // The argument is a VPT index, not an INFO index: the entry's control id is looked up among
    // the INFO entries. VPT entry 3 has control 64 and so finds the INFO text stored for 64.
    EXPECT_EQ(e.Description_Info(0), "Cutoff");
    EXPECT_EQ(e.Description_Info(3), juce::String::fromUTF8("Sus\xC3\x84n"));
    EXPECT_EQ(e.VP_Description_Control(3), "Switch Pedal");
    EXPECT_EQ(e.VP_Description_Control(1), "Slider B");
}

TEST(ProgramVpt, EntriesReadWriteAndFilter)
{
    Program p;
    p.info = threeInfoEntries();
    p.vpt = fourVptEntries();
    p.vpt.push_back({5, 40, 10, 10});
    p.vpt.push_back({12, 41, 11, 74});
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    EXPECT_EQ(e.get_Version_VP(), 3);
    EXPECT_EQ(e.get_Item_Count_VP(), 6);
    EXPECT_EQ(e.get_vp_subsystem(1), 2);
    EXPECT_EQ(e.get_vp_control_id(1), 13);
    EXPECT_EQ(e.get_vp_value(1), 255);
    EXPECT_EQ(e.get_vp_midi_cc(0), 20);
    // Value 255 means no value: it is shown as NONE here and handed out as 0 by
    // Get_VP_SubSys_and_CC below.
    EXPECT_EQ(e.VP_Description_Value(1), "NONE");
    EXPECT_EQ(e.VP_Description_Value(0), "64");
    EXPECT_EQ(e.VP_Description_SubSystem(2), "Prg Insert");
    EXPECT_EQ(e.VP_Description_SubSystem(5), "Layer Insert 8");
    EXPECT_EQ(e.Description_Info(4), ""); // control 40 has no INFO entry

    juce::Array<int> subs, ccs, values;
    // The three lists stay aligned: a skipped entry is left out of all of them, so position 2 in
    // each belongs to VPT entry 5.
    e.Get_VP_SubSys_and_CC(subs, ccs, values);
    EXPECT_EQ(ccs, juce::Array<int>({20, 21, 74})); // 1, 255 and 10 are skipped
    EXPECT_EQ(subs, juce::Array<int>({1, 2, 12}));
    EXPECT_EQ(values, juce::Array<int>({64, 0, 11}));

    // Takes the six bytes right behind the VPT block, where a write to a missing seventh entry
    // would land.
    const auto arpBefore = e.image.GetChunk(e.OF_VPS() + e.Len_VPS(), 6);
    e.set_vp_value(1, 64);
    e.set_vp_midi_cc(1, 7);
    EXPECT_EQ(e.get_vp_value(1), 64);
    EXPECT_EQ(e.get_vp_midi_cc(1), 7);
    // Six entries have indexes 0 to 5. Entry 6 would start at 4 + 6 * 4 = 28, exactly the block's
    // length, so without the range check the write would hit the next part.
    e.set_vp_value(6, 99); // no such entry: the arpeggiator bytes behind the block stay
    e.set_vp_midi_cc(-1, 99);
    EXPECT_EQ(e.image.GetChunk(e.OF_VPS() + e.Len_VPS(), 6), arpBefore);
    EXPECT_EQ(e.get_vp_value(6), 0);
}

TEST(ProgramVpt, BlocksBelowTheGateReadAsEmpty)
{
    Program p;
    p.info = threeInfoEntries();
    p.vpt = {{1, 12, 64, 20}, {2, 13, 1, 21}, {4, 29, 127, 22}};
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    // The length is still reported as 4 + 3 * 4 = 16, since later parts are found through it.
    // Reading and writing entries needs at least 20 bytes, so the count is 0 and the setters do
    // nothing.
    EXPECT_EQ(e.Len_VPS(), 16);
    EXPECT_EQ(e.get_Item_Count_VP(), 0);
    EXPECT_EQ(e.get_vp_value(0), 0);
    const auto before = e.image.GetData();
    e.set_vp_value(0, 5);
    e.set_VirParamU8(4, 5);
    EXPECT_EQ(e.image.GetData(), before);

    // The gate works per block: an empty INFO block reads version 0 and count 0, but its 4 bytes
    // still lead to a VPT block that reads normally.
    Program noInfo; // an INFO block with no entries is 4 bytes long
    noInfo.vpt = fourVptEntries();
    e.SetProgram(program(noInfo));
    EXPECT_EQ(e.Len_Info(), 4);
    EXPECT_EQ(e.get_Item_Count_IP(), 0);
    EXPECT_EQ(e.get_Version_IP(), 0);
    EXPECT_EQ(e.get_Item_Count_VP(), 4);
}

TEST(ProgramInfo, SetDescriptionReplacesTheTextAndMovesWhatFollows)
{
    Program p;
    p.info = threeInfoEntries();
    p.vpt = fourVptEntries();
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    const int size = e.image.GetSize();

    // The text grows from 4 to 9 bytes, so all that follows moves up by 5. Entry 2, the VPT fields
    // and the last six bytes are checked because each would be wrong if the move or the stored
    // length were off.
    e.set_IP_Description(1, "Resonance");
    EXPECT_EQ(e.IP_Description(1), "Resonance");
    EXPECT_EQ(e.get_ip_StrLen(1), 9);
    EXPECT_EQ(e.image.GetSize(), size + 5);
    EXPECT_EQ(e.IP_Description(0), "Cutoff");
    EXPECT_EQ(e.IP_Description(2), "\x05Hold");
    EXPECT_EQ(e.get_vp_midi_cc(0), 20);
    EXPECT_EQ(bytesOf(e.image.GetChunk(e.image.GetSize() - 6, 6)),
              (std::vector<int>{0, 2, 0xA1, 0xA2, 0xA3, 0xA4}));

    // 200 characters exceed the limit of 128, so the rest is cut off. The old text took 6 stored
    // bytes, hence a growth of 128 - 6, and the VPT block must be found at its new place.
    const juce::String longText = juce::String::repeatedString("ab", 100);
    e.set_IP_Description(2, longText + juce::String::charToString(0x2603));
    EXPECT_EQ(e.get_ip_StrLen(2), 128);
    EXPECT_EQ(e.IP_Description(2), longText.substring(0, 128));
    EXPECT_EQ(e.image.GetSize(), size + 5 + 128 - 6);
    EXPECT_EQ(e.get_vp_control_id(3), 64);

    // Characters outside the device codes become blanks; no 0 is appended.
    e.set_IP_Description(0, juce::String::fromUTF8("x\xC3\xA9y"));
    EXPECT_EQ(e.get_ip_StrLen(0), 3);
    EXPECT_EQ(e.IP_Description(0), "x y");

    EXPECT_EQ(ObjProgramEditClass::fromASC("A"), 65);
    EXPECT_EQ(ObjProgramEditClass::fromASC(juce::String::charToString(200)), 32);
    // Control characters are never stored.
    for (int control : {20, 31, 127, 159})
        EXPECT_EQ(ObjProgramEditClass::fromASC(juce::String::charToString(control)), 32) << control;
    // The function converts exactly one character; a longer string gives a blank, the same as an
    // unsupported code.
    EXPECT_EQ(ObjProgramEditClass::fromASC("AB"), 32);
}

TEST(ProgramInfo, SetDescriptionReachesEntriesPastTheFirst256Bytes)
{
    Program p;
    for (int i = 0; i < 3; ++i)
        p.info.push_back({20 + i, 0xFFFF, std::string(100, static_cast<char>('a' + i))});
    p.info.push_back({23, 0xFFFF, "tail"});
    p.vpt = fourVptEntries();
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    // Three entries of 8 + 100 bytes come first. Kept in one byte, the offset 324 would wrap to 68
    // and the edit would land inside the text of entry 0.
    EXPECT_EQ(e.get_ItemOffset_IP(3), 324);
    e.set_IP_Description(3, "new tail");
    EXPECT_EQ(e.IP_Description(3), "new tail");
    EXPECT_EQ(e.IP_Description(2), juce::String::repeatedString("c", 100));
    EXPECT_EQ(e.get_ip_Cnt_No(3), 23);
    EXPECT_EQ(e.get_Item_Count_VP(), 4);
}

TEST(ProgramInfo, SetDescriptionChangesNothingUnlessTheEntryExistsWholeInTheBlock)
{
    Program p;
    p.info = threeInfoEntries();
    p.vpt = fourVptEntries();
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    const auto before = e.image.GetData();
    // Indexes 0 to 2 exist, so 3 is the first one behind the block and -1 lies ahead of it.
    for (const int k : {3, 4, 100, -1})
    {
        e.set_IP_Description(k, "Intruder");
        EXPECT_EQ(e.image.GetData(), before) << k;
    }

    // Gated out: an INFO block of one short entry is below 20 bytes.
    Program tiny;
    // 4 + 8 + 2 gives 14 bytes, so the entry is there but can be neither read nor changed.
    tiny.info = {{12, 0, "ab"}};
    tiny.vpt = fourVptEntries();
    e.SetProgram(program(tiny));
    const auto tinyBefore = e.image.GetData();
    e.set_IP_Description(0, "Intruder");
    EXPECT_EQ(e.image.GetData(), tinyBefore);
    EXPECT_EQ(e.IP_Description(0), "");

    // The image ends inside entry 2's text.
    auto cut = programBytes(p);
    const int infoStart = 249 + 318 * 2 + 1;
    // Entry 2 needs 8 + 6 = 14 bytes and just 10 remain. It does not count as an entry, so writing
    // to it is refused.
    cut.resize(static_cast<size_t>(infoStart + 4 + 15 + 12 + 10));
    e.SetProgram(block(cut));
    EXPECT_EQ(e.get_Item_Count_IP(), 2);
    e.set_IP_Description(2, "Intruder");
    EXPECT_EQ(e.image.GetData(), block(cut));
    // Entry 1 is still whole and the block's 31 counted bytes pass the limit of 20, so the damaged
    // end does not stop this edit.
    e.set_IP_Description(1, "ok");
    EXPECT_EQ(e.IP_Description(1), "ok");
}

TEST(ProgramInfo, WalksStayInsideTheImageWhateverTheCountsSay)
{
    Program p;
    p.info = threeInfoEntries();
    p.vpt = fourVptEntries();
    auto bytes = programBytes(p);
    const int infoStart = 249 + 318 * 2 + 1;
    bytes[static_cast<size_t>(infoStart + 3)] = 0xFF; // 255 entries declared, 3 present
    // Works out to 886 + 45 = 931. The cut below keeps the VPT header and four entries, so the
    // image ends at 951.
    const int vptStart = infoStart + 4 + 8 * 3 + 7 + 4 + 6;
    bytes.resize(static_cast<size_t>(vptStart + 4 + 4 * 4));
    bytes[static_cast<size_t>(vptStart + 2)] = 0x7F; // 32512 + 4 entries declared
    ObjProgramEditClass e;
    e.SetProgram(block(bytes));

    // The walk takes the three whole entries and reads the VPT header as a
    // fourth entry's start, which does not fit: it stops there.
    EXPECT_EQ(e.get_Item_Count_IP(), 3);
    EXPECT_EQ(e.Len_Info(), vptStart - infoStart);
    EXPECT_EQ(e.get_Item_Count_VP(), 4);
    EXPECT_EQ(e.Len_VPS(), 20);
    EXPECT_EQ(e.get_vp_midi_cc(3), 255);
    EXPECT_EQ(e.get_vp_midi_cc(4), 0);
    juce::MemoryBlock vpt;
    e.GetVPT(vpt, false);
    EXPECT_EQ(vpt.getSize(), 20u);

    // An image that ends before its INFO block reads as having none.
    ObjProgramEditClass shortImage;
    // One layer alone would already move the INFO start to 568, beyond these 300 bytes. Both
    // blocks then read as empty, and GetINFO hands out a zeroed 4-byte header instead of an empty
    // block.
    shortImage.SetProgram(block(std::vector<juce::uint8>(300, 1)));
    EXPECT_EQ(shortImage.Len_Info(), 4);
    EXPECT_EQ(shortImage.get_Item_Count_IP(), 0);
    EXPECT_EQ(shortImage.get_Item_Count_VP(), 0);
    EXPECT_EQ(shortImage.IP_Description(0), "");
    juce::MemoryBlock info;
    shortImage.GetINFO(info, false);
    EXPECT_EQ(info, juce::MemoryBlock(4, true));

    // A negative layer count puts the INFO start before the image.
    auto negative = programBytes(p);
    negative[60] = 0x80;
    shortImage.SetProgram(block(negative));
    EXPECT_EQ(shortImage.Len_Info(), 4);
    EXPECT_EQ(shortImage.get_Item_Count_VP(), 0);
}

TEST(ProgramImport, EachPartStoresAndBroadcastsItsCode)
{
    Program p;
    p.layers = 4;
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    cqstest::Broadcasts listener(e);

    const auto received = block(layerImage(9));
    e.importLAYER(received, 3, true);
    // A layer import uses the layer number, 0 to 31, as its code; the other parts use 32 to 36, so
    // the ranges do not collide.
    EXPECT_EQ(e.ImportCode, 3);
    EXPECT_EQ(listener.pump(), std::vector<int>({3}));
    juce::MemoryBlock out;
    e.layers[3]->GetLayer(out);
    EXPECT_EQ(out, received);
    e.GetLayer(3, out);
    EXPECT_EQ(out, received); // the image holds what the instrument holds

    // The parts the system never asks for leave the image as it is.
    const std::vector<std::pair<std::function<void()>, int>> imports = {
        {[&] { e.importINFO(received, true); }, 33},
        {[&] { e.importVPT(received, true); }, 34},
        {[&] { e.importZB5LAYER(received, true); }, 35},
    };
    const auto imageBefore = e.image.GetData();
    for (const auto& [run, code] : imports)
    {
        run();
        EXPECT_EQ(listener.pump(), std::vector<int>({code}));
    }
    EXPECT_EQ(e.image.GetData(), imageBefore);

    // The arpeggiator's section, after its four lead bytes, ends the image.
    e.importARP(received, true);
    EXPECT_EQ(listener.pump(), std::vector<int>({36}));
    EXPECT_EQ(e.arpBlock, received);
    // Located again after the import, since the end of the image may have moved. The image
    // receives the block without its lead bytes, while arpBlock keeps it whole.
    const auto tail = ImageSplice::tailOf(e.image.imageBytes);
    EXPECT_EQ(ImageSplice::cut(e.image.imageBytes, tail.arpPos, e.image.GetSize() - tail.arpPos),
              ImageSplice::cut(received, ObjProgramEditClass::arpLead,
                               static_cast<long long>(received.getSize()) - ObjProgramEditClass::arpLead));
    // The new section must not disturb the bytes ahead of it, so the image up to arpPos is
    // compared with the copy taken earlier.
    EXPECT_EQ(ImageSplice::cut(e.image.imageBytes, 0, tail.arpPos),
              ImageSplice::cut(imageBefore, 0, tail.arpPos));

    juce::MemoryBlock common(133);
    for (int j = 0; j < 133; ++j) common[j] = static_cast<char>(j);
    e.importCOMMON(common, true);
    EXPECT_EQ(listener.pump(), std::vector<int>({32}));
    juce::MemoryBlock back;
    e.GetCommon(back);
    EXPECT_EQ(back, common);
    // Each byte holds its own index, and song is at image bytes 32 and 33, which are block indexes
    // 7 and 8.
    EXPECT_EQ(e.Common_Song(), 0x0708);
}

TEST(ProgramImport, SilentAndOutOfRangeImportsDoNotBroadcast)
{
    Program p;
    ObjProgramEditClass e;
    e.SetProgram(program(p));
    cqstest::Broadcasts listener(e);
    const auto received = block(layerImage(9));

    e.importINFO(received, false);
    // 40 and -1 are outside the 32 layers, so nothing is sent even though a broadcast is asked
    // for, and the code stays 0.
    e.importLAYER(received, 40, true);
    e.importLAYER(received, -1, true);
    EXPECT_TRUE(listener.pump().empty());
    EXPECT_EQ(e.ImportCode, 0);

    e.importARP(received, false);
    EXPECT_EQ(e.arpBlock, received);
    // 31 is the last valid layer. It is accepted although this program has fewer layers, because
    // the range is that of the layer objects.
    e.importLAYER(received, 31, false);
    juce::MemoryBlock out;
    e.layers[31]->GetLayer(out);
    EXPECT_EQ(out, received);
    EXPECT_TRUE(listener.pump().empty());

    // SetProgram broadcasts nothing; the arpeggiator part is the new image's.
    e.SetProgram(program(p));
    EXPECT_TRUE(listener.pump().empty());
    const auto tail = ImageSplice::tailOf(e.image.imageBytes);
    // SetProgram replaces the imported arpBlock by four zero lead bytes and the section cut from
    // the new image, the same shape that importARP receives.
    auto expected = juce::MemoryBlock(ObjProgramEditClass::arpLead, true);
    const auto section = ImageSplice::cut(e.image.imageBytes, tail.arpPos, e.image.GetSize() - tail.arpPos);
    expected.append(section.getData(), section.getSize());
    EXPECT_EQ(e.arpBlock, expected);
}

TEST(ProgramImport, ShortCommonBlockWritesOnlyItsOwnBytes)
{
    ObjProgramEditClass e;
    e.SetProgram(commonImage({{61, 0x16}}));
    // Six bytes cover image positions 25 to 30, so the last one, 9, sets the main category and the
    // flag byte 61 keeps its value.
    const std::vector<juce::uint8> partial = {'Q', 'N', '8', 3, 3, 9};
    e.importCOMMON(block(partial), false);
    EXPECT_EQ(e.getCategory_M(), 9);
    EXPECT_EQ(imageByte(e, 61), 0x16);

    ObjProgramEditClass shortImage;
    shortImage.SetProgram(block(std::vector<juce::uint8>(40, 0)));
    // The opposite case: a full block meets an image that ends at 40. What does not fit is
    // dropped, and the image keeps its size.
    shortImage.importCOMMON(juce::MemoryBlock(133, true), false);
    EXPECT_EQ(shortImage.image.GetSize(), 40);
}
