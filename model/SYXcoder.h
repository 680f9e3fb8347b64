#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Decodes object data in the instrument's 8-to-7 form: each group of eight
// 7-bit bytes i0..i7 carries seven 8-bit bytes, least significant bits first:
// byte k is i[k] / 2^k + 2^(7-k) * i[k+1], kept to its low 8 bits. A component
// used as a plain object; never shown.
class SYXcoder : public juce::Component
{
public:
    SYXcoder() = default;

    // Groups start at start and every 8 bytes after it, as many as the whole
    // block would hold (its length / 8, rounded up). A group that runs past
    // the block's end reads its missing bytes as 0; a group that starts at or
    // past the end gives nothing.
    static juce::Array<juce::uint8> Data_DeCode(const juce::MemoryBlock& block, int start);
    static juce::MemoryBlock Data_DeCodeMem(const juce::MemoryBlock& block, int start);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SYXcoder)
};
