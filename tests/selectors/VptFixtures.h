#pragma once

#include "base/EventWord.h"
#include "link/StateTestSupport.h"
#include "tests/model/ProgramFixtures.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace vpt
{
// Four VPT entries (the last with no controller) under three INFO entries:
// ids 12, 13 and 29 have texts, 64 has none.
inline juce::MemoryBlock tableProgram()
{
    ProgramFixtures::Program p;
    p.layers = 2;
    p.info = ProgramFixtures::threeInfoEntries();
    p.vpt = {{1, 12, 64, 20}, {2, 13, 255, 21}, {4, 29, 127, 1}, {3, 64, 0, 255}};
    return ProgramFixtures::program(p);
}

// The program in a channel's edit buffer, its table decoded as a program
// change decodes it.
inline void load(MidiCntrState& state, int channel, const juce::MemoryBlock& image)
{
    const juce::ScopedLock sl(state.stateLock);
    auto& buffer = *state.qn8.editBuffers[channel];
    buffer.SetProgram(image);
    buffer.DECODE_IPVP();
}

// The words waiting in a queue, which is emptied.
template <typename Queue> std::vector<EventWord> take(Queue& q)
{
    std::vector<EventWord> words(q.begin(), q.end());
    q.clearQuick();
    return words;
}

// The VPT bytes of a channel's edit buffer: value and controller of entry n.
inline std::pair<int, int> entryBytes(MidiCntrState& state, int channel, int n)
{
    const juce::ScopedLock sl(state.stateLock);
    const auto& buffer = *state.qn8.editBuffers[channel];
    return {buffer.get_vp_value(n), buffer.get_vp_midi_cc(n)};
}
} // namespace vpt
