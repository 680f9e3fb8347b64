#pragma once

// Rows of the host-automation table that more than one part names: the
// sixteen channel rows of MIDI channel ch (0-15) are ch * 16 + k for the k
// below, the system rows follow the channels' controller rows.
namespace ParamRows
{
constexpr int perChannel = 16;

// k of a channel row.
constexpr int insertChain = 0;
constexpr int insertOut = 1;
constexpr int aux1Chain = 3;
constexpr int aux1Level = 4;
constexpr int aux1Out = 5;
constexpr int aux2Chain = 6;
constexpr int aux2Level = 7;
constexpr int aux2Out = 8;
constexpr int pan = 9;
constexpr int level = 10;
constexpr int program = 11;

constexpr int ChannelRow(int channel, int k)
{
    return channel * perChannel + k;
}

constexpr int setup = 2304;
constexpr int playingMode = 2305;
} // namespace ParamRows
