#pragma once

#include "base/EventQueue.h"
#include "controls/VlmCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One row of the layer list: a layer's number and name, its two key maps,
// its level and its key range as two note fields over a shaded key strip.
// The five controls send their own edits to the layer on the channel
// UpdateMe gave the row; the row relays their requests into `events`,
// remembering the control that asked for the value-entry overlay.
class ButtonLayerClass : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // Control indices, the order of `controls`.
    enum
    {
        keyMap1,
        keyMap2,
        level,
        keyZoneLow,
        keyZoneHigh,
        controlCount
    };
    static constexpr int width = 898;
    static constexpr int height = 46;
    // Where the key strip lies in the row.
    static constexpr int stripX = 544, stripY = 20, stripWidth = 301, stripHeight = 14;

    ButtonLayerClass(MidiCntrState& state, int layerIndex);
    ~ButtonLayerClass() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Binds the controls to layer `layer` of the channel (0-15) and loads it.
    void UpdateMe(int channel, int layer);
    // x of key n (0-127) along the key strip.
    static int GetX(int key);

    MidiCntrState& state;
    const int layerIndex;
    juce::String layerName;
    EventQueue events;
    int askingControl = -1;
    juce::OwnedArray<VlmCont> controls;
    juce::Image keyStrip, nameBox, pad;
    juce::Image picture;

private:
    void DrawPicture();
    // After a user change of one key-zone end, the other follows when the
    // range would turn over.
    void KeepRange(int changed);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ButtonLayerClass)
};
