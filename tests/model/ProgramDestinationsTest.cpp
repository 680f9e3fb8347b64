#include <gtest/gtest.h>

#include "model/BankImageBuilder.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/PVP_Class.h"
#include "tests/model/ProgramFixtures.h"

using namespace ProgramFixtures;

namespace
{
// Program 1 uses Insert chain 3, Aux 1 chain 4 and Aux 2 chain 5; program 2
// has no Aux 2 chain and an Insert chain number that names no stored chain.
struct ThreeChains : ::testing::Test
{
    void SetUp() override
    {
        Program p;
        p.layers = 2;
        p.info = {{12, 0xFFFF, std::string("Prog Cutoff\0", 12)}, {29, 0xFFFF, "Prog Hold"}};
        p.vpt = {{1, 12, 64, 20}, {2, 13, 255, 21}, {4, 40, 10, 22}, {3, 41, 0, 23}, {2, 29, 1, 24}};
        auto bytes = programBytes(p);
        bytes[110] = 3, bytes[122] = 4, bytes[134] = 5;
        programOne = bytes;

        Program q;
        q.info = {{12, 0, "Only program"}, {13, 0, "Second text"}};
        q.vpt = fourVptEntries();
        auto qBytes = programBytes(q);
        qBytes[110] = 7, qBytes[122] = 4;

        programs.store.Set_Data(
            138, asBlock(bankImage(138, slotRange(1, 3), {{1, asString(programOne)}, {2, asString(qBytes)}})),
            1, 2, true);

        std::map<int, std::string> chainItems;
        chainItems[3] = asString(chainBytes(chain({{40, "Insert Depth"}, {12, "Insert Cutoff"}})));
        chainItems[4] = asString(chainBytes(chain({{13, "Aux1 Mix"}, {29, "Aux1 Hold"}})));
        chainItems[5] = asString(chainBytes(chain({{41, "Aux2 Time"}, {42, "Aux2 Unused"}})));
        chains.store.Set_Data(156, asBlock(bankImage(156, slotRange(1, 8), chainItems)), 1, 7, true);
    }

    static Chain chain(std::vector<std::pair<int, std::string>> entries)
    {
        Chain c;
        c.boxes = {{271, 2}};
        for (const auto& [id, text] : entries) c.info.push_back({id, 0, text});
        return c;
    }

    // The rebuild of one channel: its program's blocks and its three chains' INFO.
    void decode(ObjProgramEditClass& edit, int item)
    {
        edit.SetProgram(programs.store.GetItem(item));
        edit.DECODE_IPVP();
        edit.DECODE_ins_FPVP(chains.GET_INFO(edit.Common_Insert_FXC(), 0));
        edit.DECODE_Aux1_FPVP(chains.GET_INFO(edit.Common_Aux_1_FXC(), 0));
        edit.DECODE_Aux2_FPVP(chains.GET_INFO(edit.Common_Aux_2_FXC(), 0));
    }

    ObjProgramBankClass programs;
    ObjFXChainClass chains;
    std::vector<juce::uint8> programOne;
};
} // namespace

TEST_F(ThreeChains, DecodedModelOfAProgramWithThreeChains)
{
    ObjProgramEditClass edit;
    decode(edit, 1);
    const VinfoP_Class& v = *edit.vpDecoder;
    EXPECT_EQ(v.ipCount, 2);
    EXPECT_EQ(v.insCount, 2);
    EXPECT_EQ(v.ax1Count, 2);
    EXPECT_EQ(v.ax2Count, 2);
    EXPECT_EQ(v.vpCount, 5);
    EXPECT_EQ(v.insVersion, 0x0102);
    EXPECT_EQ(v.vpVersion, 3);

    const std::vector<std::pair<int, const char*>> texts = {
        {0, "Prog Cutoff"}, {1, "Aux1 Mix"}, {2, "Insert Depth"}, {3, "Aux2 Time"}, {4, "Prog Hold"}};
    for (const auto& [n, text] : texts) EXPECT_EQ(v.Description_Info(n), text) << n;
    EXPECT_EQ(v.Description(2), "CC# 40");
    EXPECT_EQ(v.Get_SubSystem(2), "Prg Insert");
    EXPECT_EQ(v.Description_Value(1), "---");
    EXPECT_EQ(v.vpCCs[4], 24);

    // Program 2: its Insert chain is not stored and it has no Aux 2 chain, so no
    // text of program 1's chains is left behind.
    decode(edit, 2);
    EXPECT_EQ(v.insCount, 0);
    EXPECT_EQ(v.ax2Count, 0);
    EXPECT_EQ(v.ax1Count, 2);
    EXPECT_EQ(v.Description_Info(0), "Only program");
    EXPECT_EQ(v.Description_Info(2), "Aux1 Hold");
    EXPECT_EQ(v.Description_Info(3), "");
}

TEST_F(ThreeChains, DestinationDescriptionsOfAStoredProgram)
{
    PVP_Class pvp;
    pvp.Set_Program(programs, chains, 1);
    EXPECT_EQ(pvp.mostCount, 5);
    EXPECT_EQ(pvp.ipCount, 2);
    EXPECT_EQ(pvp.vptCount, 5);
    EXPECT_EQ(pvp.vptVersion, 3);
    EXPECT_EQ(pvp.insertChain, 3);
    EXPECT_EQ(pvp.aux2Chain, 5);
    EXPECT_EQ(pvp.values[1], -1);

    // CC 20: control 12 in the program and the Insert chain; subsystem 1.
    EXPECT_EQ(pvp.VP_DestinationLG(20), "Prog Cutoff + Insert Cutoff");
    EXPECT_EQ(pvp.VP_DestinationSH(20), "Prog Cutoff");
    // CC 24: control 29 in the program and the Aux 1 chain; subsystem 2.
    EXPECT_EQ(pvp.VP_DestinationLG(24), "Prog Hold + Aux1 Hold");
    EXPECT_EQ(pvp.VP_DestinationSH(24), "Aux1 Hold");
    EXPECT_EQ(pvp.VP_DestinationSH(23), "Aux2 Time");
    EXPECT_EQ(pvp.VP_DestinationLG(22), "Insert Depth");
    EXPECT_EQ(pvp.VP_DestinationSH(99), "");

    // Program 2 has four entries and no Aux 2 chain: program 1's fifth row and
    // its Aux 2 texts are gone.
    pvp.Set_Program(programs, chains, 2);
    EXPECT_EQ(pvp.aux2Chain, 0);
    EXPECT_EQ(pvp.VP_DestinationLG(24), "");
    EXPECT_EQ(pvp.VP_DestinationLG(20), "Only program");
    EXPECT_EQ(pvp.VP_DestinationSH(21), "Aux1 Mix");

    pvp.Set_Program(programs, chains, 3); // an empty slot
    EXPECT_EQ(pvp.mostCount, 0);
    EXPECT_EQ(pvp.VP_DestinationLG(20), "");
}
