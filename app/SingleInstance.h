#pragma once

#include "base/SharedLock.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

// One running application per user, as desktop applications have it. The
// first start holds the instance lock of the application folder and listens
// on a pipe beside it; a later start finds the lock taken, asks the first
// through the pipe to come forward and ends. A first instance that was
// killed leaves the lock free (the system frees a dead process's locks) and
// its pipe is taken over by the next first start.
class SingleInstance
{
public:
    // Takes the instance lock when no other instance holds it. The first
    // instance then calls comeForward on the message thread for each later
    // start that asks.
    SingleInstance(const juce::File& lockFile, const juce::File& pipe, std::function<void()> comeForward);
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool IsFirst() const { return listener != nullptr; }

    // For a later start: asks the first instance to come forward, waiting a
    // few seconds for a first that is still starting to listen. Whether it
    // was heard.
    bool AskTheFirstToComeForward() const;

private:
    class Listener;

    SharedLock lock;
    const juce::File pipe;
    std::unique_ptr<Listener> listener;
};
