#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Tells the press that answers a question on purpose from one that only
// follows the press that raised it. A question whose answer replaces the
// user's stored work is answered by a single press made once it could be
// read: never by a later press of a double or triple click, by a key pressed
// twice or held (its repeats), nor by a press within a second of the question
// showing. Times are milliseconds.
class DeliberatePress
{
public:
    // A press this soon after the one before belongs to the same run.
    static constexpr juce::int64 runGapMs = 1000;
    // The time a question takes to be read.
    static constexpr juce::int64 readingMs = 1000;

    // The question shows at `now`, raised by a press: the presses that
    // follow at once are of that press's run.
    void Asked(juce::int64 now);
    // A press made at `at` (the event's own time), the `clicks`th of a run
    // as the mouse counts them, handled at `now`: whether it was made on
    // purpose after the question could be read. Every press counts for the
    // run, whether or not a question stands.
    bool Press(juce::int64 at, int clicks, juce::int64 now);

private:
    std::optional<juce::int64> askedAt, lastPressAt;
};
