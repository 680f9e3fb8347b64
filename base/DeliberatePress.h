#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// Tells the press that answers a question on purpose from one that only
// follows the press that raised it. A question whose answer replaces the
// user's stored work is answered by a single press made once it could be
// read: never by a later press of a double or triple click, by a key pressed
// twice or held (its repeats), by a press within a second of the press
// before it on any button of the dialog, nor by a press within a second of
// the question showing. Times are milliseconds.
//
// As a mouse listener of the dialog and its children, it takes each click's
// own time and count from the mouse's event, so a click handled late is
// still judged by when it was made. The mouse's clock runs ahead of the
// machine's by the time the windowing took to hear the first event it
// timed; each click heard shows that lead less its own delay, and the
// longest seen brings the clicks' times onto the machine's clock, where the
// question's showing and the keys are timed.
//
// A menu the dialog opens is a window of its own, out of the dialog's
// hearing: while it is up, the presses made in it (and the release that
// picks an item) count for the run too, at their own times.
class DeliberatePress : public juce::MouseListener
{
public:
    DeliberatePress();
    ~DeliberatePress() override;
    DeliberatePress(const DeliberatePress&) = delete;
    DeliberatePress& operator=(const DeliberatePress&) = delete;

    // A press this soon after the one before belongs to the same run.
    static constexpr juce::int64 runGapMs = 1000;
    // The time a question takes to be read.
    static constexpr juce::int64 readingMs = 1000;

    // The clicks on `button` (or in it) answer; every other click heard
    // counts only for the run. Until it is named, every click heard answers.
    void AnswerWith(const juce::Component& button) { answering = &button; }

    // The question shows at `now`.
    void Asked(juce::int64 now);
    // A press made at `at`, the `clicks`th of a run as the mouse counts
    // them: whether it was made on purpose after the question could be read,
    // however late it is handled. Every press counts for the run, whether or
    // not a question stands.
    bool Press(juce::int64 at, int clicks);
    // A press of the answering button, handled at `now`: the mouse's click
    // when one came since the last press handled, else a single press made
    // now (a key, or a press sent by the program).
    bool Pressed(juce::int64 now);
    // A press that does not answer (another button's key), made at `at`.
    void Took(juce::int64 at);

    void mouseDown(const juce::MouseEvent& e) override;

    // The presses anywhere outside `dialog` count for the run until
    // MenuClosed: a menu it opened is up.
    void MenuOpened(const juce::Component& dialog);
    void MenuClosed();

private:
    class MenuHearing;

    // Whether a press made at `at` after the press made at `before` answers.
    bool Answers(juce::int64 at, int clicks, std::optional<juce::int64> before) const;

    struct Click
    {
        juce::int64 at;
        int count;
        // The press made before it.
        std::optional<juce::int64> before;
    };
    const juce::Component* answering = nullptr;
    std::optional<juce::int64> askedAt, lastPressAt;
    std::optional<Click> click;
    std::unique_ptr<MenuHearing> menuHearing;
};
