#pragma once

#include <juce_core/juce_core.h>

// The parameter configuration the central state carries for the program
// editors. It holds nothing: its address builders give five zero bytes and
// its update calls change nothing, so no editor can send through it by
// mistake.
class QAR_Config
{
public:
    using Bytes = juce::Array<juce::uint8>;

    static Bytes getQAR(int, int, int) { return {}; }
    // The five bytes in the order given.
    static Bytes qarMess(juce::uint8 a, juce::uint8 b, juce::uint8 c, juce::uint8 d, juce::uint8 e)
    {
        return {a, b, c, d, e};
    }

    // One address builder per object domain; each gives five zero bytes.
    static Bytes Dom_Alg(int, int) { return zeros(); }
    static Bytes Dom_FX_Box(int, int) { return zeros(); }
    static Bytes Dom_FX_Chain(int, int) { return zeros(); }
    static Bytes Dom_KeyMap(int, int) { return zeros(); }
    static Bytes Dom_Master(int, int) { return zeros(); }
    static Bytes Dom_PatternInt(int, int) { return zeros(); }
    static Bytes Dom_PatternShift(int, int) { return zeros(); }
    static Bytes Dom_PatternVel(int, int) { return zeros(); }
    static Bytes Dom_Program(int, int) { return zeros(); }
    static Bytes Dom_Sample(int, int) { return zeros(); }
    static Bytes Dom_Setup(int, int) { return zeros(); }
    static Bytes Dom_Song(int, int) { return zeros(); }
    static Bytes Dom_System(int, int) { return zeros(); }

    static void STP_ValueChanged(int, int, int, int) {}
    static void UpdBase(int, int) {}
    static void Send_NRPN_Setup_Zone(int, int, int, int) {}
    static void Send_NRPN_SetB(int, int, int, int) {}
    // Takes the block by value: the caller's block never changes.
    static void UpdFX(juce::MemoryBlock, int, int) {}

private:
    static Bytes zeros() { return qarMess(0, 0, 0, 0, 0); }
};
