#pragma once

#include "base/EventQueue.h"
#include "link/MidiCntrState.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The FX chain edit shell: a full-size panel with a display naming the chain
// of the channel's slot (0 Insert, 3 Aux 1, 6 Aux 2) it was opened for, and
// CLOSE, which posts a bare 13 so that the screen manager shows the panel
// before it again. It has no editing controls yet.
class FxEditClass : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int closeWidth = 60;
    static constexpr int closeHeight = 36;

    explicit FxEditClass(MidiCntrState& state);

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    void FxEditShowMe(int channel, int slot, int x, int y, int w, int h, int chain);
    // Parks the panel off-screen.
    void HideMe();
    // Keeps the chain; shows it from the FX chain bank when channel and slot
    // are the ones the shell was opened for.
    void UpdateMe(int channel, int slot, int chain);

    MidiCntrState& state;
    int channel = 0;
    int slot = 0;
    int chain = 0;
    bool shown = false;
    EventQueue eventQueue;
    LCD_Comp display;
    juce::OwnedArray<ZivBut> buttons;

private:
    void InitFunctionButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FxEditClass)
};
