#pragma once

#include <juce_core/juce_core.h>

// 7-in-8 packing of object data in SysEx: the data is read as one bit stream,
// least significant bit first, and cut into 7-bit wire bytes, so 7 data bytes
// travel as 8 wire bytes and a tail of t bytes as t + 1.
//
// Two packers serve the two senders (the edit-buffer dumps through the model
// root, the object send side directly). They are written independently, by
// groups and by the bit stream, and must give identical bytes.
class zivclass
{
public:
    zivclass() = delete;

    // Data bytes of the wire bytes; one trailing F7 is dropped first.
    static juce::MemoryBlock DATA_UN_PACK(const juce::MemoryBlock& wire);

    // The object send side's packer: the wire bytes, then F7 when asked.
    static juce::MemoryBlock DATA_PACK(juce::MemoryBlock data, bool appendF7);

    // The dump packer: out becomes the wire bytes, then F7 when asked.
    static void DATA_PACK(const juce::MemoryBlock& data, juce::MemoryBlock& out, bool appendF7);

    // The bytes from index n to the end.
    static juce::MemoryBlock memTrimLeft(int n, const juce::MemoryBlock& b);
    static juce::Array<juce::uint8> memToUint8(int start, const juce::MemoryBlock& b);
};
