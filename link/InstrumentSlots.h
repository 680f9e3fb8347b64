#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <utility>

// What this run has seen the instrument store in its slots of stored objects,
// by object type and number: only the instrument's own answers tell it (an
// object read or received from it, a slot it said is empty, the name it
// gave when asked); the local bank files are notes that may be old, missing
// or another computer's. A slot nothing was seen of is unknown. Written and
// read under the central state's lock: the identification forgets it all on
// the MIDI input thread.
class InstrumentSlots
{
public:
    enum class Holds
    {
        unknown,
        nothing,
        object
    };

    struct Slot
    {
        Holds holds = Holds::unknown;
        // The name the instrument gave, blanks trimmed; empty when it gave none.
        juce::String name;
    };

    void Saw(int type, int id, Holds holds, const juce::String& name = {});
    // Unknown again: the slot may have changed since it was seen.
    void Forget(int type, int id);
    // Every slot unknown again: the instrument on the line may be another,
    // or changed from its panel.
    void ForgetAll();
    Slot At(int type, int id) const;

private:
    std::map<std::pair<int, int>, Slot> seen;
};
