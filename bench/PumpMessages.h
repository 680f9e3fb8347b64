#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// One step of JUCE's message loop on Linux, declared by JUCE's own message
// manager the same way: it dispatches what is pending and, asked not to wait,
// says whether there was anything.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

// Handles what the message thread has pending until the condition holds. The
// build has no modal loops, so JUCE offers no loop of its own that returns.
template <typename Condition> void PumpMessagesUntil(Condition&& done)
{
    while (!done())
        if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
}
