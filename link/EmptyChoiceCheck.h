#pragma once

#include "link/StoredObjectAsk.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <memory>

class MidiCntrState;

// A user's program or setup the instrument was told to play (an arrangement
// applied, a host's program) whose number the run has not seen stored: the
// instrument keeps what it played for a number that stores nothing, so
// whether it stores anything is asked, one choice at a time, alongside the
// read of the edit buffer, and the central state settles the choice with the
// answer (MidiCntrState::SettleChoice). The asks run on the message thread.
class EmptyChoiceCheck : private juce::AsyncUpdater
{
public:
    struct Choice
    {
        int type = 0;
        int id = 0;
        // The program's channel; -1 for the setup.
        int channel = -1;
        // What the channel or the setup played before the choice.
        int played = 0;
    };

    explicit EmptyChoiceCheck(MidiCntrState& state);
    ~EmptyChoiceCheck() override;

    // Any thread, under the central state's lock.
    void Check(const Choice& choice);

private:
    void handleAsyncUpdate() override;

    MidiCntrState& state;
    // Guarded by the central state's lock.
    std::deque<Choice> waiting;
    std::unique_ptr<StoredObjectAsk> ask;
};
