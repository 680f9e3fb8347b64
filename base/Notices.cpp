#include "base/Notices.h"

#include <mutex>

namespace
{
struct Board
{
    std::mutex lock;
    juce::StringArray pending;
    juce::StringArray told;
    juce::AsyncUpdater* listener = nullptr;
};

Board& board()
{
    static Board b;
    return b;
}
} // namespace

void Notices::Tell(const juce::String& text)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    if (b.told.contains(text)) return;
    b.told.add(text);
    b.pending.add(text);
    // Posting takes no lock of ours, and Unlisten waits for this lock, so the
    // listener cannot go away meanwhile.
    if (b.listener != nullptr) b.listener->triggerAsyncUpdate();
}

juce::StringArray Notices::Take()
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    juce::StringArray taken;
    taken.swapWith(b.pending);
    return taken;
}

void Notices::Listen(juce::AsyncUpdater& listener)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    b.listener = &listener;
    if (!b.pending.isEmpty()) listener.triggerAsyncUpdate();
}

void Notices::Unlisten(juce::AsyncUpdater& listener)
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    if (b.listener == &listener) b.listener = nullptr;
}

void Notices::NewRun()
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    b.told.clear();
    b.told.addArray(b.pending);
}

void Notices::Clear()
{
    auto& b = board();
    const std::scoped_lock sl(b.lock);
    b.told.clear();
    b.pending.clear();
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
