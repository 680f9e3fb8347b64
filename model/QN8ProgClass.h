#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Decodes a program Common block as the instrument sends it (a 20-byte name,
// then the packed Common bytes) into its raw bytes and a table of values by
// Common index. Fields beyond the decoded bytes read as 0. A component used as
// a plain object; never shown.
class QN8ProgClass : public juce::Component
{
public:
    static constexpr int valueCount = 200;

    QN8ProgClass();

    static juce::Array<juce::uint8> Data_DeCode(const juce::MemoryBlock& block, int start);

    // Keeps and decodes the block and fills the value table.
    void SetCommon(const juce::MemoryBlock& common);
    // Keeps and decodes the block; sets only category, sub-category, layer
    // count and the organ flag.
    void SetCommonR(const juce::MemoryBlock& common);

    // Decoded byte k is the byte of Common index k.
    juce::Array<juce::uint8> decodedCommon;
    juce::Array<int> commonValues;
    juce::MemoryBlock rawCommon;
    bool globalOn = false;
    bool organ = false;
    int category = 0;
    int layerCount = 0;
    int subCategory = 0;

private:
    void decode(const juce::MemoryBlock& common);
    int u8(int k) const { return k >= 0 && k < decodedCommon.size() ? decodedCommon[k] : 0; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QN8ProgClass)
};
