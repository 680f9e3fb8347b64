/*
 * Checks the eight-byte records that QN8_NRPN_Module builds: six address bytes, then a value split
 * into two seven-bit halves. Most expected records come from rec, which encodes the value
 * independently of the module. The tests cover fixed addresses and value adjustments, then the
 * tables that turn codes or positions into parameters, where an unknown one gives an empty block
 * or, for the organ codes, zeros.
 */
#include <gtest/gtest.h>

#include "PortTestSupport.h"
#include "link/QN8_NRPN_Module.h"

using porttest::Bytes;
using porttest::bytesOf;
using M = QN8_NRPN_Module;

namespace
{
// The record of an address with the value v.
Bytes rec(int channel, int domain, int part, int block, int item, int param, int v)
{
    // The value is shifted by 8192 and sent high half first: -10 becomes 8182, which is 63 * 128 +
    // 118, so 0x3F 0x76. It must lie in -8192 to 8191, or the bytes no longer stand for it.
    return {channel, domain, part, block, item, param, ((v + 8192) / 128) & 0x7F, (v + 8192) % 128};
}
} // namespace

TEST(QN8_NRPN_Module, BuildersFillTheirAddressAndAdjustTheValue)
{
    // The adjustment depends on both code and value. Layer code 5 turns 1 into 32 but leaves 2;
    // code 136 turns 200 into 200 - 256 = -56, while 140 leaves it. Zone code 276 turns 12000 into
    // 120 but leaves 1000. The first row spells out its value bytes, so it does not rely on rec.
    const std::pair<juce::MemoryBlock, Bytes> cases[] = {
        {M::Send_NRPN_Any(3, 1, 0, 1, 0, 20, -10), {3, 1, 0, 1, 0, 20, 0x3F, 0x76}},
        {M::Send_NRPN_FXP(15, 6, 2, 3, 4, 5, 8191), rec(15, 6, 2, 3, 4, 5, 8191)},
        {M::Send_NRPN_Prg(9, 4, 52, 7), rec(0, 1, 4, 0, 0, 0, 7)},
        {M::Send_NRPN_Prg(9, 4, 53, 7), rec(0, 1, 4, 0, 0, 0, -7)},
        {M::Send_NRPN_Layer(2, 31, 5, 1), rec(2, 2, 31, 0, 0, 0, 32)},
        {M::Send_NRPN_Layer(2, 1, 5, 2), rec(2, 2, 1, 0, 0, 0, 2)},
        {M::Send_NRPN_Layer(2, 1, 136, 200), rec(2, 2, 1, 0, 0, 0, -56)},
        {M::Send_NRPN_Layer(2, 1, 261, 255), rec(2, 2, 1, 0, 0, 0, -1)},
        {M::Send_NRPN_Layer(2, 1, 195, 127), rec(2, 2, 1, 0, 0, 0, 127)},
        {M::Send_NRPN_Layer(2, 1, 140, 200), rec(2, 2, 1, 0, 0, 0, 200)},
        {M::Send_NRPN_LayerSTZB5(4, 0, 5, 1), rec(4, 2, 0, 0, 0, 0, 32)},
        {M::Send_NRPN_LayerSTZB5(4, 0, 19, 3), rec(4, 2, 0, 0, 0, 0, 195)},
        {M::Send_NRPN_LayerSTZB5(4, 0, 20, 3), rec(4, 2, 0, 0, 0, 0, 132)},
        {M::Send_NRPN_ZB5(5, 99, 40), rec(5, 3, 0, 0, 0, 0, 40)},
        {M::Send_NRPN_Setup_Zone(6, 7, 276, 12000), rec(6, 5, 7, 0, 0, 0, 120)},
        {M::Send_NRPN_Setup_Zone(6, 7, 276, 1000), rec(6, 5, 7, 0, 0, 0, 1000)},
        {M::Send_NRPN_Setup_Zone(6, 7, 275, 12000), rec(6, 5, 7, 0, 0, 0, 12000)},
        {M::Send_NRPN_SetB(1, 2, 3, -4), rec(0, 4, 0, 1, 2, 3, -4)},
        {M::Send_NRPN_SetFX(1, 2, 3, 4), rec(0, 6, 0, 1, 2, 3, 4)},
        {M::Send_NRPN_MstFX(1, 2, 3, 4), rec(0, 15, 0, 1, 2, 3, 4)},
        {M::Send_NRPN_MstCERoute(282, 1), rec(0, 15, 0, 0, 0, 8, 1)},
        {M::Send_NRPN_MstCERoute(283, 1), rec(0, 15, 0, 0, 0, 9, 1)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(bytesOf(cases[i].first), cases[i].second) << i;
}

TEST(QN8_NRPN_Module, MasterCommonParamsByCode)
{
    // The mapping follows no single formula: 20, 21 and 22 give 9, 10 and 11, and from 26 to 29
    // the parameter goes from 13 to 15.
    const std::pair<int, int> codes[] = {{2, 0},   {4, 1},   {6, 2},   {8, 3},   {10, 4},  {12, 5},
                                         {14, 6},  {16, 7},  {18, 8},  {20, 9},  {21, 10}, {22, 11},
                                         {24, 12}, {26, 13}, {29, 15}, {30, 16}, {32, 17}, {33, 18},
                                         {34, 19}, {36, 20}, {40, 21}, {70, 22}};
    for (auto [code, param] : codes)
        EXPECT_EQ(bytesOf(M::Send_NRPN_MstComm(code, 5)), rec(0, 14, 0, 0, 0, param, 5)) << code;
    // Codes in the gaps and outside the range must give an empty block, not a record for parameter
    // 0.
    for (int code : {0, 1, 3, 28, 71, -2}) EXPECT_TRUE(M::Send_NRPN_MstComm(code, 5).isEmpty()) << code;
}

TEST(QN8_NRPN_Module, MasterEqAndMidiParamsByPosition)
{
    // Every second position steps the parameter by one: 189 gives 3 and 217 gives 3 + 28 / 2 = 17.
    for (int pos = 189; pos <= 217; pos += 2)
        EXPECT_EQ(bytesOf(M::Send_NRPN_MstEQ(pos, 1)), rec(0, 15, 0, 3, 0, 3 + (pos - 189) / 2, 1)) << pos;
    for (int pos : {187, 188, 190, 216, 218, 219}) EXPECT_TRUE(M::Send_NRPN_MstEQ(pos, 1).isEmpty()) << pos;

    const std::pair<int, int> positions[] = {{42, 0}, {43, 1},  {45, 2},  {47, 3},  {48, 4},
                                             {53, 9}, {55, 10}, {57, 11}, {60, 14}, {62, 15}};
    for (auto [pos, param] : positions)
        EXPECT_EQ(bytesOf(M::Send_NRPN_MstMIDI(pos, 2)), rec(0, 14, 0, 1, 0, param, 2)) << pos;
    for (int pos : {41, 44, 46, 54, 56, 61, 63}) EXPECT_TRUE(M::Send_NRPN_MstMIDI(pos, 2).isEmpty()) << pos;
}

TEST(QN8_NRPN_Module, OrganCodesGiveParamAndBlock)
{
    // Each row is code, parameter, block. Codes 64 and 65 belong to block 0, so block 1 runs on
    // from 63 (24) to 66 (25). The unknown codes at the end give 0 and 0, the same result as code
    // 1.
    const std::tuple<int, int, int> codes[] = {
        {1, 0, 0},   {25, 24, 0}, {28, 25, 0}, {29, 26, 0}, {30, 28, 0}, {37, 35, 0},
        {64, 27, 0}, {65, 36, 0}, {38, 0, 1},  {40, 1, 1},  {41, 2, 1},  {63, 24, 1},
        {66, 25, 1}, {70, 29, 1}, {72, 30, 1}, {85, 43, 1}, {87, 44, 1}, {0, 0, 0},
        {26, 0, 0},  {27, 0, 0},  {39, 0, 0},  {71, 0, 0},  {86, 0, 0},  {88, 0, 0},
    };
    for (auto [code, param, block] : codes)
        EXPECT_EQ(bytesOf(M::Set_ZB5_NRPN(code)), (Bytes{param, block})) << code;
    EXPECT_TRUE(M::Send_NRPN_FXC(1, 2, 3, 4).isEmpty());
}

// Values outside the 14-bit range and address fields above 127 stay 7-bit data.
TEST(QN8_NRPN_Module, RecordBytesStaySevenBit)
{
    const auto r = bytesOf(M::Send_NRPN_Any(1, 200, 130, 255, 128, 129, 9000));
    // Starts at 1, so the channel byte is left out of the check.
    for (size_t i = 1; i < r.size(); ++i) EXPECT_LT(r[i], 0x80) << i;
    EXPECT_EQ(r.size(), 8u);
}
