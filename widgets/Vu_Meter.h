#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The thin level meter of a mixer strip: it lights a bar for the velocity of
// the last note on its channel and lets it fall back 8 steps every 60 ms.
// It reports nothing.
class Vu_Meter : public juce::Component, public Vu_MeterArt, private juce::Timer
{
public:
    static constexpr int tickMs = 60;
    static constexpr int barHeight = 107;

    Vu_Meter();

    // Sets the bounds and shows the meter.
    void setPosition(int x, int y, int w, int h);
    // A velocity 0-127 at least as loud as the bar lights it and starts the
    // fall again; a quieter one waits for the bar to fall below it.
    void setValue(int v);
    // One tick of the fall; the timer stops once the bar is dark.
    void Fall();
    bool IsFalling() const { return isTimerRunning(); }

    void paint(juce::Graphics& g) override;

    int level = 0;
    float scale = 1.0f;
    juce::Image bar;
    // The black box with its outline, drawn once per scale and size.
    juce::Image frame;
    float frameScale = 0.0f;

private:
    void timerCallback() override { Fall(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Vu_Meter)
};
