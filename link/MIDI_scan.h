#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// Finds the port pair through which the instrument answers: the pair already
// open is asked first, then every input with every output, one pair per timer
// tick. The identification stores the answering pair in the settings; the
// scan only drives the ports and the requests. Its one output is a change
// message asking the owner to close it (instrument found, or the notice that
// nothing answered was clicked away).
class MIDI_scan : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    static constexpr int tickMs = 100;

    explicit MIDI_scan(MidiCntrState& state);
    ~MIDI_scan() override;

    void startScan();
    void EngageTimer(int ms);
    void timerCallback() override;
    // 0-based device indices; opens input in + 1 and output out + 1.
    void ask_Ports(int in, int out);
    void checkGlobals();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;

    MidiCntrState* processor;
    bool finished = false;
    juce::StringArray inputNames, outputNames;
    int inputCount = 0, outputCount = 0;
    int inputIndex = 0, outputIndex = 0;
    int noticeX = 0, noticeY = 0, noticeW = 0, noticeH = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_scan)
};
