#pragma once

#include "widgets/EventWord.h"

// A sender's queue of event words. The listener walks it after the sender's
// change message, reading size() again before each step so that words added
// during the walk are handled in the same walk, and then empties it.
//
// A sender whose listener never drains would grow without limit, so the queue
// holds at most `capacity` words: a word added to a full queue pushes out the
// oldest. A listener that drains on every callback never comes near the cap.
class EventQueue
{
public:
    static constexpr int capacity = 4096;

    EventQueue() = default;

    void add(EventWord w);

    int size() const noexcept { return words.size(); }
    bool isEmpty() const noexcept { return words.isEmpty(); }
    EventWord operator[](int index) const noexcept { return words[index]; }
    EventWord getUnchecked(int index) const noexcept { return words.getUnchecked(index); }
    const EventWord* begin() const noexcept { return words.begin(); }
    const EventWord* end() const noexcept { return words.end(); }

    // Empties the queue and keeps its storage for the next posts.
    void clearQuick() noexcept { words.clearQuick(); }
    void clear() noexcept { words.clearQuick(); }

private:
    juce::Array<EventWord> words;
};
