#pragma once

#include <juce_core/juce_core.h>

// A queue that holds at most Capacity entries: an entry added to a full queue
// pushes out the oldest. Readers walk it by index, reading size() again before
// each step, so that entries added during a walk are seen in the same walk.
//
// Pushing out moves a start index instead of the stored entries; the dropped
// ones are let go of in one step once as many as the capacity have piled up,
// so an add costs the same whether the queue is full or not.
template <typename Entry, int Capacity> class BoundedQueue
{
public:
    static constexpr int capacity = Capacity;

    void add(Entry e)
    {
        if (size() >= capacity && ++head >= capacity)
        {
            entries.removeRange(0, head);
            head = 0;
        }
        entries.add(e);
    }

    int size() const noexcept { return entries.size() - head; }
    bool isEmpty() const noexcept { return size() == 0; }
    Entry operator[](int index) const noexcept { return index >= 0 ? entries[head + index] : Entry(); }
    Entry getUnchecked(int index) const noexcept { return entries.getUnchecked(head + index); }
    const Entry* begin() const noexcept { return entries.begin() + head; }
    const Entry* end() const noexcept { return entries.end(); }

    // Moves every entry into `out` (replacing its content) and leaves the
    // queue empty.
    void takeAll(juce::Array<Entry>& out)
    {
        entries.removeRange(0, head);
        head = 0;
        out.swapWith(entries);
        entries.clearQuick();
    }

    // Empties the queue and keeps its storage for the next entries.
    void clearQuick() noexcept
    {
        entries.clearQuick();
        head = 0;
    }
    // Empties the queue and lets its storage go.
    void clear() noexcept
    {
        entries.clear();
        head = 0;
    }

private:
    juce::Array<Entry> entries;
    // Entries before head were pushed out.
    int head = 0;
};
