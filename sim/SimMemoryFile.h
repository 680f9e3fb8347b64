#pragma once

#include "sim/SimMemory.h"

#include <optional>
#include <span>

// The simulator's memory as its file keeps it across runs: the stored
// objects that are not the factory's, the edit buffers with the stored
// object each was loaded from, the master blocks, the front panel's channel
// and the playing mode.
namespace SimMemoryFile
{
// The factory's stored objects, where the factory's banks hold them.
using Objects = std::map<std::pair<int, int>, std::span<const juce::uint8>>;

juce::MemoryBlock write(const SimMemory& memory, const Objects& factory);

// Reads a file's bytes over `memory` (the factory memory), in place:
// nothing, and `memory` as it was, unless the bytes begin as a memory file.
// Otherwise whether they read exactly; if not, `memory` holds every stored
// object whose record was still whole, and keeps its edit buffers, master
// blocks and modes unless they too read whole.
std::optional<bool> readOver(const juce::MemoryBlock& bytes, SimMemory& memory);
} // namespace SimMemoryFile
