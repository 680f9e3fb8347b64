#pragma once

#include "widgets/RateSlider.h"
#include "widgets/ZivLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The latency panel: the sync mode (a buffer range, or the user's own delay)
// and the user delays, one per sample rate and one for the buffer-range
// mode. A change message tells the listener to read syncMode and delays.
class MIDI_Sync : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int rangeMode = 1;
    static constexpr int userSync = 400;
    static constexpr int rangeDelayIndex = 6;

    MIDI_Sync();
    ~MIDI_Sync() override;

    // rate: the sample-rate index.
    void SetMe(int newMode, int newSyncMode, double rate, juce::Array<int> newDelays);
    void ShowMe(int x, int y, int w, int h);
    static juce::String RateSet(int index);
    static juce::String LogicSet(int syncMode);
    void PopLogic();
    void PopSampleRate();

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    ZivLabel rangeLabel, rateLabel;
    RateSlider delaySlider;
    juce::Label delayLabel;
    int mode = 0;
    int syncMode = 0;
    int rateIndex = 0;
    juce::Array<int> delays;

private:
    void ShowDelay();
    void ApplyRange(int choice);

    // Shared with each menu it colours, which may outlive the panel.
    std::shared_ptr<juce::LookAndFeel_V4> menuLook = std::make_shared<juce::LookAndFeel_V4>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_Sync)
};
