/*
 * Translates a byte position into the long name of a modulation source by searching a constant
 * table from the top. A position without an entry gives an empty string, which is how a caller can
 * tell that there is no long name.
 */
#include "model/ModSourceNames.h"

juce::String modSourceLongName(int position)
{
    struct Entry
    {
        int position;
        const char* name;
    };
    // Entry order does not matter to the result, but if a position were entered twice, the first
    // entry would win. The positions are sparse: 98 and 103 have names, 100 has none. Being
    // constexpr, the table needs no set-up at run time.
    static constexpr Entry names[] = {
        {9, "Alt Control"},
        {14, "Delay Control"},
        {17, "Enable"},
        {83, "Cross Fade"},
        {86, "ASR 1 Trigger"},
        {91, "ASR 2 Trigger"},
        {98, "LFO 1 Rate Control"},
        {103, "LFO 2 Rate Control"},
        {112, "Function 1 in A"},
        {113, "Function 2 in A"},
        {114, "Function 3 in A"},
        {115, "Function 4 in A"},
        {116, "Function 1 in B"},
        {117, "Function 2 in B"},
        {118, "Function 3 in B"},
        {119, "Function 4 in B"},
        {136, "Envelope Cntr Attack"},
        {137, "Envelope Cntr Decay"},
        {138, "Envelope Cntr Release"},
        {139, "Envelope Cntr Impact"},
        {212, "DSP Source 1 Level"},
        {214, "DSP Depth Cntr Level"},
        {217, "DSP Source 2 Level"},
        {222, "DSP Source 1 Pitch"},
        {224, "DSP Depth Cntr Pitch"},
        {227, "DSP Source 2 Pitch"},
        {282, "Layer FX send"},
        {404, "DSP Source 1 Block 1"},
        {406, "DSP Depth Cntr Block 1"},
        {409, "DSP Source 2 Block 1"},
        {504, "DSP Source 1 Block 2"},
        {506, "DSP Depth Cntr Block 2"},
        {509, "DSP Source 2 Block 2"},
        {604, "DSP Source 1 Block 3"},
        {606, "DSP Depth Cntr Block 3"},
        {609, "DSP Source 2 Block 3"},
        {704, "DSP Source 1 Block 4"},
        {706, "DSP Depth Cntr Block 4"},
        {709, "DSP Source 2 Block 4"},
    };
    for (const auto& e : names)
        if (e.position == position) return e.name;
    return {};
}
