#pragma once

#include <juce_core/juce_core.h>

// Turning a zone's controller, switch or key-trigger entry on or off. An
// entry that is off is held as a short item without its fields (its Mode
// byte -1), one that is on as a whole item; so turning one on or off lays
// the zone out anew. Positions are those of the model's zone walk.
namespace ZoneEntries
{
constexpr int off = -1;

// The zone image with controller entry `item` in Mode `mode`; the image
// unchanged when the zone has no such entry.
juce::MemoryBlock withControlMode(const juce::MemoryBlock& zone, bool newLayout, int item, int mode);
// The same for switch and key-trigger entries.
juce::MemoryBlock withSwitchMode(const juce::MemoryBlock& zone, bool newLayout, int item, int mode);
} // namespace ZoneEntries
