/*
 * Keeps four arrangement records at one fixed size and hands out copies by number.
 */
#include "model/Factory_Presets.h"

namespace
{
juce::MemoryBlock wholeRecord(const juce::MemoryBlock& record)
{
    // Zero-filled first, so a 250-byte record ends in 50 zeros; of a longer one only the first 300
    // bytes are copied.
    juce::MemoryBlock out(Factory_Presets::presetSize, true);
    out.copyFrom(record.getData(), 0, std::min(record.getSize(), Factory_Presets::presetSize));
    return out;
}
} // namespace

Factory_Presets::Factory_Presets(const juce::MemoryBlock& edm, const juce::MemoryBlock& hipHop,
                                 const juce::MemoryBlock& rock, const juce::MemoryBlock& oneProgram)
    : records{wholeRecord(edm), wholeRecord(hipHop), wholeRecord(rock), wholeRecord(oneProgram)}
{
}

juce::MemoryBlock Factory_Presets::Get_Preset(int n) const
{
    return records[n >= 0 && n <= 2 ? static_cast<size_t>(n) : 3];
}
