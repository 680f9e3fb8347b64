#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drum pads' caption display: "DP: " and a caption, with a drop-down
// arrow and minus and plus boxes drawn beside it. A press, a release and a
// double click each leave their code in `clickCode` and send a plain change
// message.
class DKPadDisp_Con : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int pressCode = 1206;
    static constexpr int releaseCode = 1205;
    static constexpr int doubleClickCode = 1203;

    DKPadDisp_Con();

    // Keeps the caption and repaints.
    void SetCaption(const juce::String& text);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;

    juce::String caption;
    int clickCode = 0;

private:
    void click(int code);

    juce::Path arrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DKPadDisp_Con)
};
