/*
 * Packs parameter edits into address records. Most builders choose a fixed domain, adjust the
 * value where the code calls for it and pass both through address to record, which lays out the
 * bytes. The master builders that look up a code or position do so first and stop with an empty
 * block when it is unknown. Set_ZB5_NRPN stands apart: it returns a two-byte address and no value.
 * Nothing is kept between calls, so their order does not matter.
 */
#include "link/QN8_NRPN_Module.h"

#include "base/OwnSysEx.h"

#include <algorithm>
#include <array>

namespace
{
// Shifts -8192 to 8191 onto 0 to 16383, the range two 7-bit bytes can hold.
constexpr int valueOffset = 8192;

// Layer codes of signed bytes: values above 127 are the negative ones.
constexpr std::array<int, 16> signedLayerCodes{136, 137, 138, 139, 168, 170, 173, 190,
                                               192, 195, 234, 236, 239, 256, 258, 261};

struct CodeParam
{
    int code, param;
};

// Searched from front to back by code. Param 14 has no entry: code 26 gives 13 and code 29 gives
// 15.
constexpr CodeParam masterCommonParams[] = {{2, 0},   {4, 1},   {6, 2},   {8, 3},   {10, 4},  {12, 5},
                                            {14, 6},  {16, 7},  {18, 8},  {20, 9},  {21, 10}, {22, 11},
                                            {24, 12}, {26, 13}, {29, 15}, {30, 16}, {32, 17}, {33, 18},
                                            {34, 19}, {36, 20}, {40, 21}, {70, 22}};

// Spreads params 0 to 15 over positions 42 to 62. The positions between that carry none, 44, 46,
// 54, 56 and 61, give -1 like those outside.
int masterMidiParam(int position)
{
    if (position >= 48 && position <= 53) return position - 44;
    if (position >= 57 && position <= 60) return position - 46;
    switch (position)
    {
    case 42:
        return 0;
    case 43:
        return 1;
    case 45:
        return 2;
    case 47:
        return 3;
    case 55:
        return 10;
    case 62:
        return 15;
    default:
        return -1;
    }
}

// (param, block) of an organ code; -1 for a code that names none.
std::pair<int, int> organAddress(int code)
{
    if (code >= 1 && code <= 25) return {code - 1, 0};
    if (code == 28 || code == 29) return {code - 3, 0};
    if (code >= 30 && code <= 37) return {code - 2, 0};
    // Fills the hole the ranges above leave in block 0: code 29 gives param 26 and code 30 gives
    // 28.
    if (code == 64) return {27, 0};
    if (code == 65) return {36, 0};
    // Block 1 counts its params from 0 again, without a hole across the code ranges: 63 gives 24,
    // 66 gives 25, 85 gives 43 and 87 gives 44.
    if (code == 38) return {0, 1};
    if (code == 40) return {1, 1};
    if (code >= 41 && code <= 63) return {code - 39, 1};
    if (code >= 66 && code <= 70) return {code - 41, 1};
    if (code >= 72 && code <= 85) return {code - 42, 1};
    if (code == 87) return {44, 1};
    return {-1, -1};
}
// The address as the record holds it: each number in a byte.
QarAddress address(int channel, int domain, int part, int block, int item, int param)
{
    // The cast wraps modulo 256, so a lookup's -1 would become 255; callers must sort out unknown
    // codes before they get here.
    const auto b = [](int n) { return static_cast<juce::uint8>(n); };
    return {b(channel), b(domain), b(part), b(block), b(item), b(param)};
}
} // namespace

juce::MemoryBlock QN8_NRPN_Module::record(const QarAddress& a, int v)
{
    // A value of 0 becomes 8192 and is sent as 64, 0; -1 becomes 8191 and is sent as 63, 127.
    const int value = v + valueOffset;
    const juce::uint8 bytes[recordSize] = {a.channel,
                                           OwnSysEx::dataByte(a.domain),
                                           OwnSysEx::dataByte(a.part),
                                           OwnSysEx::dataByte(a.block),
                                           OwnSysEx::dataByte(a.item),
                                           OwnSysEx::dataByte(a.param),
                                           OwnSysEx::dataByte(value / 128),
                                           OwnSysEx::dataByte(value % 128)};
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_Any(int channel, int domain, int part, int block, int item,
                                                 int param, int v)
{
    return record(address(channel, domain, part, block, item, param), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_FXP(int channel, int domain, int part, int block, int item,
                                                 int param, int v)
{
    return record(address(channel, domain, part, block, item, param), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_Prg(int, int part, int code, int v)
{
    // The code only decides the sign: code 53 with 3 gives -3, which record packs as 8189, or 63,
    // 125.
    return record(address(0, 1, part, 0, 0, 0), code == 53 ? -v : v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_Layer(int channel, int layer, int code, int v)
{
    if (code == 5 && v == 1) v = 32;
    // Turns an unsigned byte back into its signed value for the listed codes: 255 becomes -1 and
    // 128 becomes -128, while 127 stays.
    if (v > 127 &&
        std::find(signedLayerCodes.begin(), signedLayerCodes.end(), code) != signedLayerCodes.end())
        v -= 256;
    return record(address(channel, 2, layer, 0, 0, 0), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_LayerSTZB5(int channel, int layer, int code, int v)
{
    if (code == 5 && v == 1) v = 32;
    // Codes 19 and 20 are sent with their ranges shifted: 0 goes out as 192 and 129. Unlike
    // Send_NRPN_Layer, no code here has values above 127 made negative.
    if (code == 19) v += 192;
    if (code == 20) v += 129;
    return record(address(channel, 2, layer, 0, 0, 0), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_ZB5(int channel, int, int v)
{
    return record(address(channel, 3, 0, 0, 0, 0), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_Setup_Zone(int channel, int zone, int code, int v)
{
    // Integer division drops the remainder: 2550 becomes 25, while 900 passes unchanged.
    if (code == 276 && v > 1000) v /= 100;
    return record(address(channel, 5, zone, 0, 0, 0), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_SetB(int block, int item, int param, int v)
{
    return record(address(0, 4, 0, block, item, param), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_SetFX(int block, int item, int param, int v)
{
    return record(address(0, 6, 0, block, item, param), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_MstFX(int block, int item, int param, int v)
{
    return record(address(0, 15, 0, block, item, param), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_MstCERoute(int code, int v)
{
    // Every code other than 282 gets param 9.
    return record(address(0, 15, 0, 0, 0, code == 282 ? 8 : 9), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_MstComm(int code, int v)
{
    for (const auto& c : masterCommonParams)
        if (c.code == code) return record(address(0, 14, 0, 0, 0, c.param), v);
    // An unknown code gives an empty block, so a caller must check the size before it reads the
    // eight bytes.
    return {};
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_MstEQ(int position, int v)
{
    // Only the odd positions from 189 to 217 are known. They give params 3 to 17 in block 3: 189
    // gives 3, 191 gives 4 and 217 gives 17.
    if (position < 189 || position > 217 || position % 2 == 0) return {};
    return record(address(0, 15, 0, 3, 0, 3 + (position - 189) / 2), v);
}

juce::MemoryBlock QN8_NRPN_Module::Send_NRPN_MstMIDI(int position, int v)
{
    const int param = masterMidiParam(position);
    if (param < 0) return {};
    return record(address(0, 14, 0, 1, 0, param), v);
}

juce::MemoryBlock QN8_NRPN_Module::Set_ZB5_NRPN(int code)
{
    const auto [param, block] = organAddress(code);
    // The clamp turns the -1 pair of an unknown code into 0, 0, the same bytes code 1 gives. Code
    // 66 gives 25, 1.
    const juce::uint8 bytes[] = {static_cast<juce::uint8>(std::max(param, 0)),
                                 static_cast<juce::uint8>(std::max(block, 0))};
    return juce::MemoryBlock(bytes, sizeof(bytes));
}
