#pragma once

#include "NameSlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The mixer's header row: a "Chn. n" caption and a program slot per channel.
class MixButt : public juce::Component
{
public:
    static constexpr int height = 62;

    // The sixteen name slots, slot n at (61 n, 18, 58, 44).
    MixButt();

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void SetPosition(int x, int y, int w, int h);

    juce::OwnedArray<NameSlot> slots;
    // The top line and the channel captions above the slots, drawn once per
    // width: around the opaque slots the row's clip is a long list of
    // rectangles, which makes every glyph drawn through it dear.
    static constexpr int captionsHeight = 18;
    juce::Image captions;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MixButt)
};
