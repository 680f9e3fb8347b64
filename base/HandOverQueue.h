#pragma once

#include <juce_core/juce_core.h>

#include <array>

// A fixed-size queue from one producer thread to one consumer thread on which
// neither side ever waits: a push into a full queue and a pop from an empty
// one fail at once. The audio thread hands its work over through it, since it
// must not wait for a thread that holds a lock across long work. Holds up to
// Capacity - 1 entries.
template <typename Entry, int Capacity> class HandOverQueue
{
public:
    // False, and nothing kept, when the queue is full.
    bool push(const Entry& entry)
    {
        const auto scope = fifo.write(1);
        if (scope.blockSize1 == 0) return false;
        entries[static_cast<size_t>(scope.startIndex1)] = entry;
        return true;
    }

    // False, and `entry` untouched, when the queue is empty.
    bool pop(Entry& entry)
    {
        const auto scope = fifo.read(1);
        if (scope.blockSize1 == 0) return false;
        entry = entries[static_cast<size_t>(scope.startIndex1)];
        return true;
    }

    int size() const noexcept { return fifo.getNumReady(); }

private:
    juce::AbstractFifo fifo{Capacity};
    std::array<Entry, Capacity> entries{};
};
