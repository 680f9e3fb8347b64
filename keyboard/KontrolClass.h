#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One channel's miniature on the controllers panel: the positions of its
// nine sliders and two wheels at a glance. A press anywhere on it sends a
// plain change message (the panel then shows that channel).
class KontrolClass : public juce::Component, public juce::ChangeBroadcaster, public KontrolClassArt
{
public:
    static constexpr int sliderCount = 9;
    // values: 0-8 the sliders, 9 and 10 two marks nothing draws, 11 the
    // pitch wheel, 12 the modulation wheel.
    static constexpr int itemCount = 13;
    static constexpr int pitchIndex = 11;
    static constexpr int modIndex = 12;
    static constexpr int naturalWidth = 230;
    static constexpr int naturalHeight = 80;

    explicit KontrolClass(int channelIndex);

    void mouseDown(const juce::MouseEvent&) override { sendChangeMessage(); }
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Drawn at half the scale s: 230 x 80 for s = 1.
    void SetPosition(float s, int x, int y);
    // Stores a value (as a byte) and repaints its item; other indices are
    // ignored.
    void Parameter_Change(int index, int v);
    // The lamp-column frame of a slider value: 0 up to 1, one more per 14
    // values, 10 only at 127.
    static int LampFrame(int v);

    const int channelIndex;
    std::array<juce::int8, itemCount> values{};
    float drawScale = 0.5f;
    juce::Image panel, thumb, lamps, wheelThumb;

private:
    juce::Rectangle<int> ItemArea(int index) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KontrolClass)
};
