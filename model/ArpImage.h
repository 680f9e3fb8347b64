#pragma once

// The byte layout of one arpeggiator section, the same in a program, a zone
// and an arpeggiator preset. Offsets count from the section's first byte;
// fields are named by the arpeggiator editor's control ids.
namespace ArpImage
{
struct Field
{
    int offset = 0;
    int width = 0; // 0: no such field
    bool isSigned = false;
};

constexpr int tempoNumber = 17;
constexpr int fractionNumber = 18;
constexpr int modeOffset = 41;
constexpr int stepCountOffset = 51;
constexpr int stepSequencerMode = 1;
// Tempo words below this follow the system's tempo.
constexpr int lowestOwnTempo = 2000;

// The four step lanes (note, velocity, duration, beat): with n steps, step k
// of lane l lies at laneStart[l] + l * n + k, and each lane's count stands in
// the byte before its first step.
constexpr int laneCount = 4;
constexpr int laneStart[laneCount] = {52, 58, 64, 74};
constexpr int lanePos(int lane, int n, int k)
{
    return laneStart[lane] + lane * n + k;
}

constexpr Field fieldOf(int number)
{
    switch (number)
    {
    case 1:
        return {13, 1, false};
    case 2:
        return {15, 1, false};
    case 3:
        return {37, 1, false};
    case 4:
        return {39, 1, false};
    case 5:
        return {5, 1, false};
    case 6:
        return {4, 1, false};
    case 7:
        return {7, 1, false};
    case 8:
        return {23, 1, false};
    case 9:
        return {modeOffset, 1, true};
    case 11:
        return {8, 1, false};
    case 12:
        return {21, 1, true};
    case 13:
        return {22, 1, false};
    case 14:
        return {26, 1, false};
    case 15:
        return {45, 1, false};
    case 16:
        return {6, 1, false};
    case tempoNumber:
        return {16, 2, false};
    case 19:
        return {18, 1, false};
    case 20:
        return {19, 1, false};
    case 21:
        return {11, 1, false};
    default:
        return {};
    }
}
} // namespace ArpImage
