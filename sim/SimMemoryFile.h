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

// What a file's bytes give over `base` (the factory memory).
struct Read
{
    SimMemory memory;
    // The bytes were a memory file and read exactly; otherwise the memory
    // holds every stored object whose record was still whole, and the edit
    // buffers, master blocks and modes of `base` unless they too read whole.
    bool whole = false;
};
// Nothing unless the bytes begin as a memory file.
std::optional<Read> read(const juce::MemoryBlock& bytes, const SimMemory& base);
} // namespace SimMemoryFile
