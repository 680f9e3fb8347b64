#pragma once

#include "link/ObjectReader.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

class MidiCntrState;

// One question to the instrument: what its stored program or setup of a
// number holds, through the object protocol's open. The answer is told once:
// the object and the name the instrument gave, the slot empty, or no answer
// within timeoutMs of the last word (or no port to ask through). Asked with
// Reach::object, the object is read whole into the bank's note of the
// number. Given up early by its end, an ask's answer still on its way is no
// later ask's. Message thread only.
class StoredObjectAsk : private juce::ChangeListener, private juce::Timer
{
public:
    enum class Answer
    {
        object,
        nothing,
        none
    };
    using Told = std::function<void(Answer, const juce::String& name)>;
    enum class Reach
    {
        name,
        object
    };

    static constexpr int timeoutMs = 3000;
    // The user's numbers: what they hold only the instrument knows for sure.
    static constexpr int firstUserId = 1025, lastUserId = 2048;
    static bool IsUserId(int id) { return id >= firstUserId && id <= lastUserId; }

    // objectType is ObjType::program or ObjType::setup.
    StoredObjectAsk(MidiCntrState& state, int objectType, int id, Told told, Reach reach = Reach::name);
    ~StoredObjectAsk() override;

    // Sends the question; with no port open the answer is none at once.
    void Start();

    const int objectType;
    const int id;
    const Reach reach;

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void End(bool givenUp);

    MidiCntrState& state;
    Told told;
    std::unique_ptr<ObjectReader> reader;
    bool asking = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StoredObjectAsk)
};
