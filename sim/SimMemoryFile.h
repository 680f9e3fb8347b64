#pragma once

#include "sim/SimMemory.h"

#include <optional>

// The simulator's memory as its file keeps it across runs: the stored
// objects that are not the factory's, the edit buffers with the stored
// object each was loaded from, the master blocks, the front panel's channel
// and the playing mode.
namespace SimMemoryFile
{
using Objects = std::map<std::pair<int, int>, juce::MemoryBlock>;

juce::MemoryBlock write(const SimMemory& memory, const Objects& factory);

// The memory the file's bytes give over `base` (the factory memory); nothing
// unless the bytes are a whole memory file.
std::optional<SimMemory> read(const juce::MemoryBlock& bytes, const SimMemory& base);
} // namespace SimMemoryFile
