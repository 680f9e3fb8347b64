#pragma once

#include "Waits.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <utility>
#include <vector>

namespace cqstest
{
// Records the ImportCode of one data holder at each of its change messages.
// A holder that a MIDI thread fills is read under the lock that thread takes.
class Broadcasts : public juce::ChangeListener
{
public:
    template <typename Holder>
    explicit Broadcasts(Holder& holder, const juce::CriticalSection* lock = nullptr)
        : source(holder), importCode(
                              [&holder, lock]
                              {
                                  if (lock == nullptr) return holder.ImportCode;
                                  const juce::ScopedLock sl(*lock);
                                  return holder.ImportCode;
                              })
    {
        source.addChangeListener(this);
    }
    ~Broadcasts() override { source.removeChangeListener(this); }

    void changeListenerCallback(juce::ChangeBroadcaster*) override { codes.push_back(importCode()); }

    // Delivers the pending change messages; the codes recorded since the last call.
    std::vector<int> pump()
    {
        settle();
        return std::exchange(codes, {});
    }

private:
    juce::ChangeBroadcaster& source;
    std::function<int()> importCode;
    std::vector<int> codes;
};
} // namespace cqstest
