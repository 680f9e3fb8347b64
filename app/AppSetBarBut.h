#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The three-bar menu button of the top bar; a release anywhere sends 128.
class AppSetBarBut : public juce::Component, public juce::ChangeBroadcaster
{
public:
    AppSetBarBut();
    ~AppSetBarBut() override = default;

    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    int code = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppSetBarBut)
};
