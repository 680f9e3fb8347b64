#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <map>
#include <utility>

// The instrument's memory as the simulator keeps it: every object as its byte block.
struct SimMemory
{
    static constexpr int numChannels = 16;
    // Master blocks in the order EDIT, FX, MIDI, VOLP.
    static constexpr int numMasterBlocks = 4;

    std::array<juce::MemoryBlock, numChannels> programEdit;
    juce::MemoryBlock setupEdit;
    std::array<juce::MemoryBlock, numMasterBlocks> master;
    // Stored objects by (object type, object ID).
    std::map<std::pair<int, int>, juce::MemoryBlock> objects;
    // The stored program each channel's edit buffer was last loaded from (0:
    // none) and the stored setup of the setup edit buffer.
    std::array<int, numChannels> channelProgram{};
    int currentSetup = 0;
    // The channel the instrument's front panel edits, 0-15.
    int currentChannel = 0;
    // The playing mode the system last set (1 or 2; 0 before any).
    int playingMode = 0;
    // The stored object the object protocol has opened, as (type, ID).
    bool objectOpen = false;
    std::pair<int, int> openedObject{0, 0};
};
