#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The factory arrangements: three arrangements and the default one (every
// channel on program 1). The records themselves are data carried by the
// program; whoever holds them hands them in here, each as one 300-byte
// arrangement record.
class Factory_Presets
{
public:
    static constexpr size_t presetSize = 300;

    // A record of another size is cut or zero-filled to 300 bytes, so every
    // preset handed out is a whole arrangement.
    Factory_Presets(const juce::MemoryBlock& edm, const juce::MemoryBlock& hipHop,
                    const juce::MemoryBlock& rock, const juce::MemoryBlock& oneProgram);

    // The factory arrangements compiled into the program.
    static const Factory_Presets& Compiled();

    // 0 edm, 1 hip-hop, 2 rock; any other number gives the default arrangement.
    juce::MemoryBlock Get_Preset(int n) const;

private:
    std::array<juce::MemoryBlock, 4> records;
};
