#pragma once

#include "sim/SimMemory.h"

#include <functional>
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

// Takes into `memory` what another writer stored into the file since this
// one read or wrote it: `read` are the file's bytes as this one last did,
// `onDisk` as they are now. A stored object the other changed comes in where
// this one's still is as read, or where `mineIsNewer` says the other's store
// came after this one's. An object the other left out empties nothing here.
// The edit buffers, master blocks and modes stay this one's. Whether
// `onDisk` read whole, as readOver says.
std::optional<bool> takeIn(SimMemory& memory, const juce::MemoryBlock& read, const juce::MemoryBlock& onDisk,
                           const Objects& factory,
                           const std::function<bool(const Objects::key_type&)>& mineIsNewer);
} // namespace SimMemoryFile
