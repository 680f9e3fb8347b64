#pragma once

#include <juce_core/juce_core.h>

// One object image: the instrument's own bytes of an object or of a part of
// one. Accessors never fail loudly: reads outside the image give zeros or an
// empty block, writes outside it are skipped.
class EditDataClass
{
public:
    EditDataClass() = default;

    // Not MemoryBlock's copy assignment: for an empty block it hands null to
    // memcpy, which the sanitizers reject.
    void SetData(const juce::MemoryBlock& b)
    {
        if (&b != &imageBytes) imageBytes.replaceAll(b.getData(), b.getSize());
    }
    juce::MemoryBlock GetData() const { return imageBytes; }
    int GetSize() const { return static_cast<int>(imageBytes.getSize()); }

    // len bytes from pos; bytes of the range outside the image come out as 0.
    juce::MemoryBlock GetChunk(int pos, int len) const;

    // Copies b over the image at pos only when all of b fits inside it.
    void SetChunk(int pos, const juce::MemoryBlock& b);

    // The image becomes its first pos bytes, then b, then what followed pos + len.
    void replaceSection(const juce::MemoryBlock& b, int pos, int len);

    // Big-endian 32-bit value at pos; 0 unless all four bytes lie inside.
    unsigned Get_Int32(int pos) const;
    void Set_Int32(int pos, unsigned v);

    juce::MemoryBlock imageBytes;
};
