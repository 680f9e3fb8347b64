#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Tells the press that answers a question on purpose from one that only
// follows the press that raised it. A question whose answer replaces the
// user's stored work is answered by a single press made once it could be
// read: never by a later press of a double or triple click, by a key pressed
// twice or held (its repeats), nor by a press within a second of the question
// showing. Times are milliseconds. As a mouse listener of the button that
// answers, it takes each click's own time and count from the mouse's event,
// so a double click handled late is still a double click.
class DeliberatePress : public juce::MouseListener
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
    // A press of the button listened to, handled at `now`: the mouse's click
    // when one came since the last press handled, else a single press made
    // now (a key, or a press sent by the program).
    bool Pressed(juce::int64 now);

    void mouseDown(const juce::MouseEvent& e) override;

private:
    struct Click
    {
        juce::int64 at;
        int count;
    };
    std::optional<juce::int64> askedAt, lastPressAt;
    std::optional<Click> click;
};
