#pragma once

#include "widgets/ArpPGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The arpeggiator editor's preset picker: a dark backdrop with the list of
// stored arpeggiator presets centred on it. The list reports through its own
// queue; a click on the backdrop, or Escape, sends a plain change message:
// the picker is left without a choice.
class APC_Container : public juce::Component, public juce::ChangeBroadcaster
{
public:
    explicit APC_Container(MidiCntrState& state);

    void mouseDown(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    static constexpr int visibleRows = 16;

    int rowHeight = 34;
    std::unique_ptr<ArpPGrid> grid;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(APC_Container)
};
