#pragma once

#include "base/SharedLock.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>

// One running application per user, as desktop applications have it. The
// first start holds the instance lock and listens on a pipe beside it; a
// later start finds the lock taken, asks the first through the pipe to come
// forward and ends once the first answers that it did. A first that is
// ending (quitting, or killed) does not answer: the later start then waits
// for its lock and takes its place. A killed first leaves the lock free (the
// system frees a dead process's locks) and its pipe is taken over by the
// next first start.
class SingleInstance
{
public:
    // Takes the instance lock when no other instance holds it. The first
    // instance then calls comeForward on the message thread for each later
    // start that asks; it says whether the window came forward, which an
    // application that is ending does not.
    SingleInstance(const juce::File& lockFile, const juce::File& pipe, std::function<bool()> comeForward);
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool IsFirst() const { return listener != nullptr; }

    // For a later start: asks the first instance to come forward until it
    // answers, or until it lets go of the lock, which this start then takes:
    // it becomes the first. A first that neither answers nor ends within
    // half a minute keeps its place. Whether this start goes on as the first.
    bool HandOver();

private:
    class Listener;

    std::optional<juce::uint32> Ask(juce::NamedPipe& first) const;
    static bool Answered(juce::NamedPipe& first, juce::uint32 token);
    void Listen();

    SharedLock lock;
    const juce::File pipe;
    const std::function<bool()> comeForward;
    std::shared_ptr<Listener> listener;
};
