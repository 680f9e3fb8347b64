#pragma once

#include "app/FolderLock.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>

// One running application per application folder. The first start holds the
// folder's lock (FolderLock) and listens on a pipe in the user's private
// folder (AppFiles::PrivateFolder) named after the folder's identity, so
// every road to the folder (a link, a bind mount) reaches it; it makes the
// pipe again when the private folder was cleared while it ran. A later start
// finds the lock taken, asks the first through the pipe to come forward and,
// once the first answers that it did, asks again three seconds later
// whether it keeps running: a quit clicked within them is handled before the
// answer, and the later start takes the place of the first once it ended. A first that is ending answers so,
// and one killed does not answer: the later start then waits for its lock and takes its place. A killed first
// leaves the lock free (the system frees a dead process's locks) and its pipe is taken over by the next first
// start. A later start that can neither bring the first forward nor take its place says why, and never runs
// beside it.
class SingleInstance
{
public:
    // What a later start asks of the first.
    enum class Request
    {
        comeForward,
        keepRunning
    };

    // Takes the lock of the folder (lockFile, the one in the folder) when no
    // other instance holds it. The first instance then calls answer on the
    // message thread for each request of a later start: it says whether the
    // window came forward, or for keepRunning whether the application goes
    // on, which one that is ending does not.
    SingleInstance(const juce::File& folder, const juce::File& lockFile, std::function<bool(Request)> answer);
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool IsFirst() const { return listener != nullptr; }

    // How a later start ends its hand-over.
    enum class Handed
    {
        // The first let go of the lock, which this start took: it goes on as
        // the first.
        tookOver,
        // The first came forward and goes on: this start ends.
        broughtForward,
        // Neither: this start ends and tells the user why (WhyNot).
        notStarted
    };

    // For a later start: asks the first instance to come forward until it
    // answers, and then whether it keeps running, or until it lets go of the
    // lock, which this start then takes. A first that cannot be reached
    // within a few seconds, that hears but does not answer within a few
    // more, or that answers it is ending but does not end within half a
    // minute, keeps its place.
    Handed HandOver();
    // Why the hand-over ended with notStarted, in words for the user.
    juce::String WhyNot() const { return whyNot; }

private:
    class Listener;
    enum class Outcome
    {
        answered,
        tookLock,
        notEnded,
        noAnswer,
        unreached
    };
    enum class Reply
    {
        none,
        done,
        ending
    };

    Outcome AskUntil(Request request);
    bool TookLockWithin(int ms);
    std::optional<juce::uint32> Ask(juce::NamedPipe& first, Request request) const;
    static Reply Answered(juce::NamedPipe& first, juce::uint32 token);
    bool TakeLock();

    const juce::File folder;
    FolderLock lock;
    // The pipe's name in the private folder: the folder's identity.
    const juce::String pipeName;
    const std::function<bool(Request)> answer;
    std::shared_ptr<Listener> listener;
    juce::String whyNot;
};
