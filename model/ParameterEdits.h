#pragma once

#include "base/QarAddress.h"

#include <juce_core/juce_core.h>

#include <functional>

class ObjMultiClass;

// Where one parameter edit lands in an edit buffer's bytes, as the instrument
// applies it: the instrument's own edit buffers and the application's copies
// of them follow the same rules, so that both hold the same bytes after the
// same edits. The address's channel is not read: the caller has chosen the
// buffer. An address no rule knows leaves the bytes as they are.
namespace ParameterEdits
{
// The section of a stored arpeggiator preset without its name; empty when
// there is none.
using PresetSection = std::function<juce::MemoryBlock(int preset)>;

// Domains 1 and 2 into a program image: the Common and FX fields (a flag
// param writes its bit, a shared param the whole byte), a layer's fields
// inside an existing layer, the Virtual Parameter Table entries, the
// arpeggiator section and its preset pick. True when the address is one of
// these.
bool ApplyToProgram(juce::MemoryBlock& program, const QarAddress& address, int value,
                    const PresetSection& presets);

// A controller played on the channel moves every Virtual Parameter of the
// program that it is assigned to; true when one moved.
bool PlayController(juce::MemoryBlock& program, int controller, int value);

// Domain 5 (a zone as part) into the zone's bytes: the zone-page fields, the
// controller, switch and key-trigger entries (a Mode that turns an entry on
// or off lays the zone out anew), the riff and the arpeggiator section.
// Gives the zone's new bytes.
juce::MemoryBlock ApplyToZone(const juce::MemoryBlock& zone, bool newLayout, const QarAddress& address,
                              int value, const PresetSection& presets);

// Domains 4 (Base) and 6 (FX) into the setup's common part; false for any
// other domain.
bool ApplyToSetupCommon(ObjMultiClass& setup, const QarAddress& address, int value);

constexpr int programDomain = 1;
constexpr int layerDomain = 2;
constexpr int baseDomain = 4;
constexpr int zoneDomain = 5;
constexpr int fxDomain = 6;
} // namespace ParameterEdits
