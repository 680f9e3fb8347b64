/*
 * Keeps one process-wide board of notices behind a single lock. Tell puts a text on the waiting
 * list, Withdraw moves the texts of a subject to the withdrawn list, and the listener they wake
 * can collect both with Take and TakeWithdrawn. A taken text stays in the told list, which is what
 * holds back a repeat.
 */
#include "base/Notices.h"

#include <map>
#include <mutex>

namespace
{
struct Board
{
    std::mutex lock;
    // Each pending text is in `told` as well, so `told` alone decides whether a text is new.
    juce::StringArray pending;
    juce::StringArray told;
    // The subject of each text told with one.
    std::map<juce::String, juce::String> subjects;
    juce::StringArray withdrawn;
    juce::AsyncUpdater* listener = nullptr;

    // Posting takes no lock of ours, and Unlisten waits for this lock, so the
    // listener cannot go away meanwhile.
    void Wake()
    {
        if (listener != nullptr) listener->triggerAsyncUpdate();
    }
};

Board& board()
{
    static Board b;
    return b;
}
} // namespace

void Notices::Tell(const juce::String& text, const juce::String& subject)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    if (b.told.contains(text)) return;
    b.told.add(text);
    b.pending.add(text);
    // A text told anew must not still count as withdrawn, or the listener could take down the line
    // it has just put up.
    b.withdrawn.removeString(text);
    if (subject.isNotEmpty()) b.subjects[text] = subject;
    b.Wake();
}

void Notices::Withdraw(const juce::String& subject)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    bool any = false;
    for (auto it = b.subjects.begin(); it != b.subjects.end();)
    {
        if (it->second != subject)
        {
            ++it;
            continue;
        }
        b.told.removeString(it->first);
        b.pending.removeString(it->first);
        b.withdrawn.addIfNotAlreadyThere(it->first);
        // The key is used above, before the entry goes; erase then gives the next entry to go on
        // from.
        it = b.subjects.erase(it);
        any = true;
    }
    if (any) b.Wake();
}

namespace
{
// The texts of one of the board's lists, which is left empty.
juce::StringArray takeAll(juce::StringArray Board::*list)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    juce::StringArray taken;
    // Taking and emptying are one step under the lock, so a text told meanwhile waits for the next
    // call.
    taken.swapWith(b.*list);
    return taken;
}
} // namespace

juce::StringArray Notices::Take()
{
    return takeAll(&Board::pending);
}

juce::String Notices::SubjectOf(const juce::String& text)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    const auto it = b.subjects.find(text);
    return it != b.subjects.end() ? it->second : juce::String();
}

juce::StringArray Notices::TakeWithdrawn()
{
    return takeAll(&Board::withdrawn);
}

void Notices::Listen(juce::AsyncUpdater& listener)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    b.listener = &listener;
    // Texts told while no one listened woke nobody.
    if (!b.pending.isEmpty()) listener.triggerAsyncUpdate();
}

void Notices::Unlisten(juce::AsyncUpdater& listener)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    // A late call from a former listener leaves its successor in place.
    if (b.listener == &listener) b.listener = nullptr;
}

void Notices::NewRun()
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    b.told.clear();
    // With A taken and B still waiting, only B stays in `told` and keeps its subject, so A may be
    // told again while B cannot be queued twice.
    b.told.addArray(b.pending);
    std::erase_if(b.subjects, [&](const auto& entry) { return !b.pending.contains(entry.first); });
}

void Notices::Clear()
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    b.told.clear();
    b.pending.clear();
    b.subjects.clear();
    b.withdrawn.clear();
}

juce::String Notices::KeptAside(const juce::File& file, const juce::File& kept)
{
    return file.getFileName() + " could not be read whole: kept as " + kept.getFileName();
}

juce::String Notices::LeftAsItIs(const juce::File& file, const juce::String& why)
{
    return file.getFileName() + " " + why + ": left as it is, changes to it are not kept";
}

juce::String Notices::NotWritten(const juce::File& file, const juce::String& why)
{
    return file.getFileName() + " could not be written: " + why;
}
