#pragma once

#include "LibBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The library's question box, laid over the whole panel: a prompt, a text
// field for names and up to three answer buttons. It answers only through
// its buttons, which its owner listens to; pendingCode tells the owner which
// question they answer. Return answers as OK does, Escape as Cancel.
class TextInputCont : public juce::Component
{
public:
    static constexpr int okId = 1201;
    static constexpr int cancelId = 1202;
    static constexpr int noId = 1200;

    TextInputCont();

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;

    // Sets the question and its answers and lays the box out; the text field
    // gets the text (its visibility is the owner's).
    void showTextInp(const juce::String& promptText, const juce::String& text,
                     const juce::String& cancelCaption, const juce::String& okCaption, bool showCancel,
                     bool showNo, int code);

    juce::TextEditor textField;
    const juce::uint32 background = 0xff191919;
    LibBut okButton{"OK", okId, 12.0f};
    LibBut cancelButton{"Cancel", cancelId, 12.0f};
    LibBut noButton{"NO", noId, 12.0f};
    int pendingCode = 0;
    juce::Label prompt;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextInputCont)
};
