#pragma once

#include "base/BoundedQueue.h"
#include "base/EventWord.h"

// A sender's queue of event words. The listener walks it after the sender's
// change message and then empties it.
//
// A sender whose listener never drains would grow without limit, so the queue
// holds at most `capacity` words: a word added to a full queue pushes out the
// oldest. A listener that drains on every callback never comes near the cap.
using EventQueue = BoundedQueue<EventWord, 4096>;
