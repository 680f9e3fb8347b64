/*
 * Settles queued choices one at a time: each update takes the oldest, starts an ask for it, and
 * the answer settles that choice and triggers the next update.
 */
#include "link/EmptyChoiceCheck.h"

#include "link/MidiCntrState.h"

EmptyChoiceCheck::EmptyChoiceCheck(MidiCntrState& s) : state(s) {}

EmptyChoiceCheck::~EmptyChoiceCheck()
{
    cancelPendingUpdate();
}

void EmptyChoiceCheck::Check(const Choice& choice)
{
    waiting.push_back(choice);
    triggerAsyncUpdate();
}

void EmptyChoiceCheck::handleAsyncUpdate()
{
    // A choice queued during an ask stays waiting; the update triggered by the answer picks it up.
    if (ask != nullptr) return;
    Choice choice;
    {
        // Held only while taking the choice, not while the ask starts.
        const juce::ScopedLock sl(state.stateLock);
        if (waiting.empty()) return;
        choice = waiting.front();
        waiting.pop_front();
    }
    ask = std::make_unique<StoredObjectAsk>(
        state, choice.type, choice.id,
        [this, choice](StoredObjectAsk::Answer answer, const juce::String&)
        {
            state.SettleChoice(choice.type, choice.id, choice.channel, choice.played,
                               answer == StoredObjectAsk::Answer::nothing);
            // The ask may end from its own answer.
            ask.reset();
            triggerAsyncUpdate();
        });
    ask->Start();
}
