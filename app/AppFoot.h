#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

// The footer: the connection status line and the handle that pulls the
// keyboard panel up like a drawer (press 124, drag 125, release 126). After
// the connection text the line shows the latest notices of the layers below
// (what became of a file the system could not read or write).
class AppFoot : public juce::Component, public juce::ChangeBroadcaster, private juce::AsyncUpdater
{
public:
    // The notices kept for the line: when later ones are withdrawn, the
    // earlier ones that are still true show again.
    static constexpr int noticesKept = 16;

    AppFoot();
    ~AppFoot() override;

    void mouseMove(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Replaces the status line and repaints its strip; `state` is its short
    // form (the text itself when empty), which stays beside a notice too
    // long to show after the whole text.
    void statLabel_SetCaption(const juce::String& text, const juce::String& state = {});
    // Takes the notices told since the last time onto the line and the
    // withdrawn ones off it; the notices' wake-up runs it.
    void TakeNotices();

    // A notice on show, by its index in `notices`, where it starts and the
    // text shown. The latest comes first; when it does not fit after the
    // connection text, it starts after the connection's short form, and when
    // it does not fit the line either, it shows cut to the line, in the
    // middle of the path it names if it names one.
    struct Placed
    {
        int index;
        int x;
        juce::String text;
    };
    std::vector<Placed> PlaceNotices() const;
    // The text cut with an ellipsis to `width` pixels of the line's font:
    // in the middle of `path` where the text holds it, else at its end.
    static juce::String FitText(const juce::Font& font, const juce::String& text, const juce::String& path,
                                int width);
    // Where the line's text must end: the window's edge, less a gap.
    int LineEnd() const;
    // The connection text on show beside the notices: whole, or its short
    // form.
    juce::String ShownStatus() const;

    juce::String statusText;
    juce::String stateText;
    // The notices for the line, oldest first: the latest noticesKept told
    // and not withdrawn; PlaceNotices tells which of them show.
    juce::StringArray notices;
    // The subject each notice on the line was told with (a path it may name).
    std::map<juce::String, juce::String> subjects;
    int textX = 10;
    int textY = 5;
    int fontSize = 10;
    int code = 0;
    int dragX = 0, dragY = 0;

private:
    void handleAsyncUpdate() override { TakeNotices(); }
    // Where the notices start after the whole connection text, and after its
    // short form.
    int AfterStatus(const juce::String& text) const;
    // The status line's font, the notices' too.
    juce::Font LineFont() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppFoot)
};
