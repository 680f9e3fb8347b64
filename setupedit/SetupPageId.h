#pragma once

// The pages of the setup editor, by the number its page buttons carry as
// their id. Pages 7 and 10 build nothing and have no button, nor has page 9
// (drum pads).
namespace SetupPageId
{
constexpr int zone = 0;
constexpr int common = 1;
constexpr int wheel = 2;
constexpr int slider = 3;
constexpr int switches = 4;
constexpr int riff = 5;
constexpr int multiFx = 6;
constexpr int empty7 = 7;
constexpr int pedalSwitch = 8;
constexpr int drumPads = 9;
constexpr int empty10 = 10;
constexpr int arp = 11;
constexpr int keys = 12;
constexpr int ccPedal = 13;
constexpr int pressure = 14;
constexpr int mix = 15;
} // namespace SetupPageId
