#pragma once

#include "link/MidiCntrState.h"
#include "model/ProgramBlocks.h"

#include <utility>

// The stored layered program with the most layers (no more than a program
// holds), as its number and its layer count.
inline std::pair<int, int> MostLayeredProgram(MidiCntrState& state)
{
    int best = 1, most = 0;
    const auto& bank = *state.qn8.programBank;
    for (int n = 1; n <= 2048; ++n)
        if (const int layers = bank.NumOfLayers(n, 0);
            layers > most && layers <= ProgramBlocks::maxLayers && !bank.ZB5on(n, 0))
        {
            best = n;
            most = layers;
        }
    return {best, most};
}
