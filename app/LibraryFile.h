#pragma once

#include "app/LibObj.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The library file: N, then for each item its length and its bytes. Counts
// and lengths are ten-byte numbers, base 128, least significant digit first.
// No magic, no version, no checksum.
//
// The reader trusts nothing in the file: a number whose digits exceed 127 or
// whose value does not fit 64 bits is damaged, no record may reach past the
// end of the data, and a count larger than the records present fails the
// whole read, so a damaged file never replaces a list in part.
class LibraryFile
{
public:
    static constexpr size_t numberSize = 10;
    // The shortest image the reader takes: a count and one length field with
    // at least two bytes of it.
    static constexpr size_t minimumImage = 12;

    static juce::MemoryBlock NumToMem(juce::uint64 value);
    // The number at offset; empty when its ten bytes do not lie inside the
    // data, a digit is above 127 or the value does not fit 64 bits.
    static std::optional<juce::uint64> MemToNum(const juce::MemoryBlock& data, size_t offset);

    // One record: the ten-byte length, then the item's bytes.
    static juce::MemoryBlock setObjData(const juce::MemoryBlock& item);
    // The bytes of the record whose length field starts at offset; empty when
    // the field is damaged or the record runs past the end of the data.
    static std::optional<juce::MemoryBlock> getObjData(const juce::MemoryBlock& data, size_t offset);

    // The whole file for these items, in order.
    static juce::MemoryBlock CollectData(const juce::OwnedArray<LibObj>& items);
    // The items of a file image. Empty for an image shorter than 12 bytes,
    // a count of 0, any damaged record, or records that all have length 0;
    // items of length 0 carry nothing and are dropped. Bytes after the last
    // record are ignored.
    static std::optional<std::vector<juce::MemoryBlock>> Parse(const juce::MemoryBlock& data);
};
