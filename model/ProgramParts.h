#pragma once

#include "model/ProgramBlocks.h"

#include <juce_core/juce_core.h>

#include <array>
#include <bitset>
#include <vector>

// The parts of a program as the instrument sends them from a channel's edit
// buffer, held until the whole program is in, then put together as one
// program image: the name and Common first, then the organ block, the layers
// the Common names, the INFO and VPT blocks and the arpeggiator.
class ProgramParts
{
public:
    // A part as a dump request names it: its sub and index.
    struct Part
    {
        int sub = 0, index = 0;
        bool operator==(const Part&) const = default;
    };

    // The parts asked for before the Common tells the layer count.
    static std::vector<Part> Heads();

    void TakeCommon(const juce::MemoryBlock& common, const juce::MemoryBlock& name);
    void TakeLayer(int n, const juce::MemoryBlock& layer);
    void TakeOrgan(const juce::MemoryBlock& organ);
    void TakeInfo(const juce::MemoryBlock& info);
    void TakeVpt(const juce::MemoryBlock& vpt);
    // An arpeggiator dump: its lead bytes, then the image's section.
    void TakeArp(const juce::MemoryBlock& arp);

    // Drops a head part held (by its sub), or every part for anyPart.
    static constexpr int anyPart = -1;
    void Drop(int sub);

    bool HasCommon() const { return in.test(commonIn); }
    // The layers the Common names, 0-32; 0 before it is in.
    int Layers() const;
    // What is still missing: the heads not in, and once the Common is in, the
    // layers it names not in.
    std::vector<Part> Missing() const;
    bool Whole() const { return Missing().empty(); }

    // The whole image; bytes 20-24, which no part carries, are taken from
    // `before` when it holds them. Only once Whole().
    juce::MemoryBlock Image(const juce::MemoryBlock& before) const;

private:
    enum
    {
        commonIn,
        organIn,
        infoIn,
        vptIn,
        arpIn,
        headCount
    };
    juce::MemoryBlock name, common, organ, info, vpt, arp;
    std::array<juce::MemoryBlock, ProgramBlocks::maxLayers> layers;
    std::bitset<headCount> in;
    std::bitset<ProgramBlocks::maxLayers> layersIn;
};
