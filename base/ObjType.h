#pragma once

// The object types of the instrument's memory: the object protocol reads and
// writes objects by them, the bank holders and bank files are kept by them,
// and the selectors list a bank by its type.
namespace ObjType
{
constexpr int intonation = 103;
constexpr int song = 112;
constexpr int keyMap = 133;
constexpr int program = 138;
constexpr int algorithm = 149;
constexpr int fxPreset = 151;
constexpr int setup = 155;
constexpr int fxChain = 156;
constexpr int sample = 158;
constexpr int shiftPattern = 163;
constexpr int velocityPattern = 164;
constexpr int arpPreset = 168;
} // namespace ObjType
