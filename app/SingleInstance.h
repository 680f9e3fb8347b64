#pragma once

#include "app/FolderLock.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>

// One running application per application folder. The first start holds the
// folder's lock (FolderLock) and listens on a pipe named after the folder's
// real path; a later start finds the lock taken, asks the first through the
// pipe to come forward and, once the first answers that it did, asks again a
// moment later whether it keeps running: a quit clicked as the first came
// forward is handled after its answer. A first that is ending (quitting, or
// killed) does not answer: the later start then waits for its lock and takes
// its place. A killed first leaves the lock free (the system frees a dead
// process's locks) and its pipe is taken over by the next first start.
class SingleInstance
{
public:
    // What a later start asks of the first.
    enum class Request
    {
        comeForward,
        keepRunning
    };

    // Takes the lock of the folder when no other instance holds it; lockFile
    // stands for the folder where the folder cannot be locked. The first
    // instance then calls answer on the message thread for each request of a
    // later start: it says whether the window came forward, or for
    // keepRunning whether the application goes on, which one that is ending
    // does not.
    SingleInstance(const juce::File& folder, const juce::File& lockFile, const juce::File& pipe,
                   std::function<bool(Request)> answer);
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool IsFirst() const { return listener != nullptr; }

    // For a later start: asks the first instance to come forward until it
    // answers, and then whether it keeps running, or until it lets go of the
    // lock, which this start then takes: it becomes the first. A first that
    // neither answers nor ends within half a minute keeps its place. Whether
    // this start goes on as the first.
    bool HandOver();

private:
    class Listener;
    enum class Outcome
    {
        answered,
        tookLock,
        noAnswer
    };

    Outcome AskUntil(Request request, juce::uint32 until);
    bool TookLockWithin(int ms);
    std::optional<juce::uint32> Ask(juce::NamedPipe& first, Request request) const;
    static bool Answered(juce::NamedPipe& first, juce::uint32 token);
    bool TakeLock();

    FolderLock lock;
    const juce::File pipe;
    const std::function<bool(Request)> answer;
    std::shared_ptr<Listener> listener;
};
