#pragma once

#include "controls/VlmCont.h"
#include "link/StateTestSupport.h"
#include "model/ProgramBlocks.h"
#include "tests/model/ProgramFixtures.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace progedit
{
// The area RestoreMe gives an editor: x, y, width and height.
const juce::Array<int> mainArea{16, 64, 992, 704};

// Layer images start at 249, 318 bytes each.
constexpr int layerStart(int k)
{
    return 249 + 318 * k;
}

// The fixture program (two layers unless asked otherwise) with bytes written
// over it at absolute image positions.
inline juce::MemoryBlock programWith(std::initializer_list<std::pair<int, int>> bytes, int layers = 2,
                                     const std::string& name = "Test Program")
{
    ProgramFixtures::Program p;
    p.layers = layers;
    p.name = name;
    auto image = ProgramFixtures::program(p);
    for (auto [at, v] : bytes) image[static_cast<size_t>(at)] = static_cast<char>(v);
    return image;
}

// A program with settings in every field the editor shows: Common (mono and
// portamento on, pitch bend +2 / -12, rate 40, drum remap 1, gain -6, pan
// 10, song 3), FX (Insert chain 5, Aux 1 chain 7 and Aux 2 chain 9, both aux
// types on, Aux 1 send 50 post, Aux 2 send 30 pre, modulations 3 and 4, Aux
// 2 out on) and layers (layer 1 stereo with key maps 10 and 11).
inline juce::MemoryBlock richProgram()
{
    const int l1 = layerStart(1);
    return programWith({{32, 0},        {33, 3},       {61, 0b00011},   {62, 2},          {63, 40},
                        {65, 1},        {78, 12},      {80, -6 & 0xFF}, {82, 0},          {83, 10},
                        {108, 0b110},   {109, 0},      {110, 5},        {111, 0x80 | 50}, {112, 30},
                        {115, 3},       {116, 4},      {120, 0},        {121, 0},         {122, 7},
                        {132, 1},       {133, 0},      {134, 9},        {l1 + 7, 0x20},   {l1 + 138, 0},
                        {l1 + 139, 11}, {l1 + 142, 0}, {l1 + 143, 10}});
}

// Puts an image into a channel's edit buffer without a broadcast.
inline void load(MidiCntrState& state, int channel, const juce::MemoryBlock& image)
{
    const juce::ScopedLock sl(state.stateLock);
    state.qn8.editBuffers[channel]->SetProgram(image);
}

// The words waiting in a queue, which is emptied.
template <typename Queue> std::vector<EventWord> take(Queue& q)
{
    std::vector<EventWord> words(q.begin(), q.end());
    q.clearQuick();
    return words;
}

// The first stored layered program with more than `layers` layers (and no
// more than a program holds); 0 when there is none.
inline int programWithMoreLayersThan(MidiCntrState& state, int layers)
{
    const juce::ScopedLock sl(state.stateLock);
    const auto& bank = *state.qn8.programBank;
    for (int n = 1; n <= 2048; ++n)
        if (bank.exists(n) && !bank.ZB5on(n, 0) && bank.NumOfLayers(n, 0) > layers &&
            bank.NumOfLayers(n, 0) <= ProgramBlocks::maxLayers)
            return n;
    return 0;
}

// A central state with no ports on a fresh application folder.
class EditorTest : public statetest::StateTest
{
};
} // namespace progedit
