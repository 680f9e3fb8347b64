#pragma once

#include "LibObj.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The library file: N, then for each item its length and its bytes. Counts
// and lengths are ten-byte numbers, base 128, least significant digit first.
// No magic, no version, no checksum.
//
// The reader trusts nothing in the file and keeps what it still holds: a
// number whose digits exceed 127 or whose value does not fit 32 bits is
// damaged; a damaged count reads on to the end of the data, a damaged length
// loses its item and the read goes on at the next record whose item bears
// the arrangement tag; a count larger than the records present ends with the
// data; the one record that runs past the end is completed with zero bytes
// up to its stated length, an arrangement's entry the cut fell inside lost
// whole (LibObj::LoseCutField).
class LibraryFile
{
public:
    static constexpr size_t numberSize = 10;
    // The shortest image the reader takes: a count and one length field with
    // at least two bytes of it.
    static constexpr size_t minimumImage = 12;
    // The longest record a cut file is completed to. Items the system makes
    // are 629 bytes: a record stated longer than this that runs past the end
    // has a damaged length, not a cut.
    static constexpr size_t longestCompletion = 1 << 16;

    static juce::MemoryBlock NumToMem(juce::uint64 value);
    // The number at offset; empty when its ten bytes do not lie inside the
    // data, a digit is above 127 or the value does not fit 32 bits, which no
    // count or length the system writes exceeds.
    static std::optional<juce::uint64> MemToNum(const juce::MemoryBlock& data, size_t offset);

    // One record: the ten-byte length, then the item's bytes.
    static juce::MemoryBlock setObjData(const juce::MemoryBlock& item);
    // The bytes of the record whose length field starts at offset, completed
    // with zero bytes when they run past the end of the data; empty when the
    // field is damaged or states more than longestCompletion bytes that are
    // not all there.
    static std::optional<juce::MemoryBlock> getObjData(const juce::MemoryBlock& data, size_t offset);

    // The whole file for these items, in order.
    static juce::MemoryBlock CollectData(const juce::OwnedArray<LibObj>& items);
    static juce::MemoryBlock CollectData(const std::vector<juce::MemoryBlock>& items);
    // The items a file image still holds, in order. Empty when it holds none:
    // an image shorter than 12 bytes, a damaged count or a count of 0, or no
    // record before the first damaged one but records of length 0, which
    // carry nothing and are dropped. Bytes after the last record are ignored.
    static std::optional<std::vector<juce::MemoryBlock>> Parse(const juce::MemoryBlock& data);
    // True when the image is exactly what writing back its items gives (a
    // library of no items included), so a save loses nothing of it; false for
    // every image Parse had to cut, complete, skip or reject.
    static bool ReadsWhole(const juce::MemoryBlock& data);

    // The items to write when another instance saved the file since this one
    // read it: `read` as this one last read or wrote the file, `mine` as it
    // holds them now, `onDisk` as the file holds them. Items are told apart
    // by their bytes and counted: what the file holds fewer times than when
    // read, the other instance removed (or renamed), and it goes from mine;
    // what the file holds more times, the other added, and it follows mine in
    // the file's order. Nothing either side added or changed is lost.
    static std::vector<juce::MemoryBlock> Merge(const std::vector<juce::MemoryBlock>& read,
                                                const std::vector<juce::MemoryBlock>& mine,
                                                const std::vector<juce::MemoryBlock>& onDisk);
};
