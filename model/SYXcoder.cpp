/*
 * Rebuilds seven full bytes from each group of eight by shifting neighbouring bytes together, with
 * Data_DeCodeMem repackaging the result as a MemoryBlock.
 */
#include "model/SYXcoder.h"

juce::Array<juce::uint8> SYXcoder::Data_DeCode(const juce::MemoryBlock& block, int start)
{
    const long long size = static_cast<long long>(block.getSize());
    const long long groups = (size + 7) / 8;
    auto in = [&](long long p) -> unsigned
    { return p >= 0 && p < size ? static_cast<juce::uint8>(block[static_cast<size_t>(p)]) : 0u; };

    juce::Array<juce::uint8> out;
    for (long long g = 0; g < groups; ++g)
    {
        const long long p = start + 8 * g;
        // The group count comes from the whole block, so a start above 0 can end the walk early:
        // 28 bytes with start 20 count as 4 groups, but only one is decoded.
        if (p >= size) break;
        unsigned i[8];
        for (int k = 0; k < 8; ++k) i[k] = in(p + k);
        // The two parts are added, not merged: a byte with its high bit set
        // carries into the next bit positions.
        for (int k = 0; k < 7; ++k) out.add(static_cast<juce::uint8>((i[k] >> k) + (i[k + 1] << (7 - k))));
    }
    return out;
}

juce::MemoryBlock SYXcoder::Data_DeCodeMem(const juce::MemoryBlock& block, int start)
{
    const auto bytes = Data_DeCode(block, start);
    juce::MemoryBlock out;
    if (!bytes.isEmpty()) out.append(bytes.getRawDataPointer(), static_cast<size_t>(bytes.size()));
    return out;
}
