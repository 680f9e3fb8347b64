#pragma once

#include "controls/VlmCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// One compact row of the layer import dialog: a stored program's layer with
// its number, name, level and key range over a shaded key strip. It edits
// nothing and sends nothing; a press anywhere on it, the level field
// included, picks it (a plain change message).
class ButtonLayerSm : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int width = 554;
    static constexpr int height = 32;
    static constexpr int stripX = 242, stripY = 10, stripWidth = 301, stripHeight = 14;

    ButtonLayerSm(MidiCntrState& state, int rowIndex);

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent&) override { sendChangeMessage(); }

    // Shows layer `layer` of stored program `program`.
    void UpdateMe(int program, int layer);

    MidiCntrState& state;
    const int rowIndex;
    juce::String layerName;
    int keyMap1 = 0, keyZoneLow = 0, keyZoneHigh = 1;
    // Shown only: it takes no gesture, so a wheel step over it changes
    // nothing and a press falls through to the row.
    std::unique_ptr<VlmCont> level;
    juce::Image keyStrip, nameBox, picture;

private:
    void DrawPicture();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ButtonLayerSm)
};
