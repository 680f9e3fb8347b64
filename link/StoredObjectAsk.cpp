#include "link/StoredObjectAsk.h"

#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "link/InstrumentSlots.h"
#include "link/MidiCntrState.h"
#include "protocol/FIFO_Class.h"

#include <utility>

StoredObjectAsk::StoredObjectAsk(MidiCntrState& s, int type, int number, Told t)
    : objectType(type), id(number), state(s), told(std::move(t))
{
}

StoredObjectAsk::~StoredObjectAsk()
{
    stopTimer();
    if (asking) state.GiveUpAsk();
    const juce::ScopedLock sl(state.stateLock);
    state.qn8.fifo->removeChangeListener(this);
}

void StoredObjectAsk::Start()
{
    if (!state.MidiOutOpen())
    {
        End(false);
        return;
    }
    {
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.fifo->addChangeListener(this);
    }
    // The reader takes the answer and records what the slot holds.
    reader = std::make_unique<ObjectReader>(state);
    reader->Reset(0);
    asking = true;
    state.Ask_Stored_Obj(objectType == ObjType::setup ? OwnSysEx::BUFR_SETUP : OwnSysEx::BUFR_PROGRAM, id);
    startTimer(timeoutMs);
}

void StoredObjectAsk::changeListenerCallback(juce::ChangeBroadcaster*)
{
    bool stopped;
    {
        const juce::ScopedLock sl(state.stateLock);
        stopped = !state.qn8.fifo->running;
    }
    if (asking && stopped) End(false);
}

void StoredObjectAsk::timerCallback()
{
    End(true);
}

void StoredObjectAsk::End(bool givenUp)
{
    stopTimer();
    if (std::exchange(asking, false) && givenUp) state.GiveUpAsk();
    reader.reset();
    const auto slot = state.road.Read([&] { return state.seenSlots.At(objectType, id); });
    auto answer = Answer::none;
    if (!givenUp && slot.holds == InstrumentSlots::Holds::object) answer = Answer::object;
    if (!givenUp && slot.holds == InstrumentSlots::Holds::nothing) answer = Answer::nothing;
    // The owner may end this ask from its answer.
    auto tell = std::move(told);
    if (tell) tell(answer, slot.name);
}
