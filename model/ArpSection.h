#pragma once

#include <juce_core/juce_core.h>

// How the instrument changes one arpeggiator section (a program's or a
// zone's, laid out as model/ArpImage.h says) when an edit of its block, a
// new step count or a preset pick arrives.
namespace ArpSection
{
// The params of the arpeggiator block: the step count and the four lanes,
// whose edits name the step in their item.
constexpr int stepCountParam = 33;
constexpr int firstLaneParam = 34;
constexpr int tempoParam = 24;
constexpr int fractionParam = 25;
constexpr int modeParam = 28;

// Steps a new step-sequencer section starts with.
constexpr int defaultSteps = 16;

// Applies the edit of (item, param) to the section. A new step count, and a
// switch to the step sequencer of a section whose lanes are not laid out,
// lay the lanes out anew; a field the section does not hold is left alone.
void apply(juce::MemoryBlock& section, int item, int param, int value);

// The section with n steps in every lane: the steps it held keep their
// values, new ones start at a neutral step.
juce::MemoryBlock withStepCount(const juce::MemoryBlock& section, int n);

// Whether the four lanes hold one step count and the section holds them.
bool lanesLaidOut(const juce::MemoryBlock& section);

// The section a preset pick leaves: the preset's, with the owner's tempo.
juce::MemoryBlock fromPreset(const juce::MemoryBlock& section, const juce::MemoryBlock& preset);

// The new tempo word of an edit of the tempo (whole beats, below 20 the
// system's or an external clock) or of its hundredths.
int tempoWord(int old, int param, int value);
} // namespace ArpSection
