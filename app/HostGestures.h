#pragma once

#include <juce_events/juce_events.h>

#include <set>

class PlugQSAudioProcessor;

// The host's touch of the rows a screen changes. A host records a
// parameter's automation (a Latch or Touch pass) while the plug-in holds a
// gesture open on it, as it does while a hand holds one of its own faders.
// A row a screen changes opens a gesture, which stays open while a mouse
// button is held (a fader's drag) and closes once the button is up and the
// host has been told the row's last value. On the message thread.
class HostGestures : private juce::Timer
{
public:
    explicit HostGestures(PlugQSAudioProcessor& p) : processor(p) {}
    ~HostGestures() override;

    // A screen changed the row.
    void Touch(int row);
    // Checks no more; the gestures left open stay so.
    void Stop() { stopTimer(); }

    static constexpr int checkMs = 30;

private:
    void timerCallback() override;

    PlugQSAudioProcessor& processor;
    std::set<int> open;
};
