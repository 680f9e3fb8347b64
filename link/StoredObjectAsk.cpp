/*
 * Asks the instrument what one stored program or setup holds and passes the result to the told
 * function. With a port open, Start registers for the FIFO's changes, sends the request and starts
 * the timer. The FIFO coming to a stop, or a timeout, then leads to End, which takes the result
 * from the state's seenSlots and not from the callback.
 */
#include "link/StoredObjectAsk.h"

#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "link/InstrumentSlots.h"
#include "link/MidiCntrState.h"
#include "protocol/FIFO_Class.h"

#include <utility>

StoredObjectAsk::StoredObjectAsk(MidiCntrState& s, int type, int number, Told t, Reach r)
    : objectType(type), id(number), reach(r), state(s), told(std::move(t))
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
    // The reader takes the answer, records what the slot holds and notes an
    // object read.
    reader = std::make_unique<ObjectReader>(state);
    reader->Reset(0);
    asking = true;
    const int bufferType = objectType == ObjType::setup ? OwnSysEx::BUFR_SETUP : OwnSysEx::BUFR_PROGRAM;
    if (reach == Reach::object)
        state.Get_Written_Obj(bufferType, id);
    else
        state.Ask_Stored_Obj(bufferType, id);
    // A change while the FIFO still runs restarts the full 3000 ms: one at 2900 ms moves the limit
    // to 5900 ms.
    startTimer(timeoutMs);
}

void StoredObjectAsk::changeListenerCallback(juce::ChangeBroadcaster*)
{
    bool stopped;
    {
        const juce::ScopedLock sl(state.stateLock);
        // Copied out under the lock, which is released before End calls the owner.
        stopped = !state.qn8.fifo->running;
    }
    // The listener stays registered until the destructor, so a change can arrive after End and is
    // dropped here.
    if (!asking) return;
    if (stopped)
        End(false);
    else
        // An object read in parts: the instrument is still answering.
        startTimer(timeoutMs);
}

void StoredObjectAsk::timerCallback()
{
    End(true);
}

void StoredObjectAsk::End(bool givenUp)
{
    stopTimer();
    // Clearing asking here keeps the destructor from giving up the same ask again.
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
