#pragma once

#include "base/EventQueue.h"
#include "progedit/ButtonLayerClass.h"
#include "widgets/LscrollClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The layer list of the layered program editor: a column of up to 32 layer
// rows, 50 pixels apart, scrolled by a touch strip when more than seven
// layers fill it. It relays its rows' requests into `events`, remembering
// the row that asked for the value-entry overlay in `askingRow` and that
// row's control in `askingControl`.
class LayerSumCont : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int rowCount = 32;
    static constexpr int rowPitch = 50;
    static constexpr int visibleRows = 7;

    explicit LayerSumCont(MidiCntrState& state);
    ~LayerSumCont() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    // A notch of the wheel over the list scrolls it by a row, as the strip does.
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows and loads a row per layer of the channel's program (at most 32);
    // the others are hidden.
    void UpdateMe(int channel);
    // Back to the top; the strip shows only for more than seven layers.
    void SetScroll(int layerCount);
    // Rows placed `top` pixels up.
    void SetControlTop(int top);

    MidiCntrState& state;
    juce::OwnedArray<ButtonLayerClass> rows;
    LscrollClass dragStrip;
    int controlTop = 0;
    EventQueue events;
    int askingRow = -1;
    int askingControl = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerSumCont)
};
