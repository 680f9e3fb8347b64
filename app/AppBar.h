#pragma once

#include "app/AppSetBarBut.h"
#include "app/WinMovCan.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The top bar of the frameless window: the mode and panel buttons, the menu
// button and the window buttons. A press on a button, a release on the menu
// button and every drag on the bar itself leave their code in `barCode` and
// broadcast; the screen manager listens to the window buttons directly.
class AppBar : public juce::Component, public juce::ChangeBroadcaster, public juce::ChangeListener
{
public:
    AppBar();
    ~AppBar() override;

    void mouseMove(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // In the order PROGRAM, MULTI, MIDI, KEYS, MIXER, CONTROLS, ABOUT.
    juce::OwnedArray<ZivBut> buttons;
    static constexpr int programIndex = 0;
    static constexpr int multiIndex = 1;
    std::unique_ptr<AppSetBarBut> menuButton;
    std::unique_ptr<WinMovCan> winButtons;
    int downX = 0, downY = 0;
    int dragX = 0, dragY = 0;
    int barCode = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppBar)
};
