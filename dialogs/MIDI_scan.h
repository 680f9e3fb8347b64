#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// Finds the port pair through which the instrument answers: the pair already
// open is asked first, then every input with every output, one pair per timer
// tick. A reply may come later than a tick, when the next pair is open, so a
// reply only marks the open input: the pairs asked on it are then asked
// again alone, the last one first, each given confirmMs to answer. Only a
// pair asked alone is named to the identification, which stores the pair
// that answers in the settings; the scan only drives the ports and the
// requests. Its one output is a change message asking the owner to close it
// (instrument found, or the notice that nothing answered was clicked away).
class MIDI_scan : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    static constexpr int tickMs = 100;
    // Long enough for a slow interface to answer a pair asked alone.
    static constexpr int confirmMs = 2000;

    explicit MIDI_scan(MidiCntrState& state);
    ~MIDI_scan() override;

    void startScan();
    void EngageTimer(int ms);
    void timerCallback() override;
    // 0-based device indices; opens input in + 1 and output out + 1 and asks
    // them, naming no pair: a reply may come after the next pair is open.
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
    // Opens the pair and asks it; named, a reply is credited to it.
    void ask(int in, int out, bool named);
    void confirm(int out);
    void nameNoPair();
    bool confirming() const { return confirmOut >= 0; }

    // The pair asked last while stepping through the pairs, and the first
    // output asked with that input: a late reply answers one of these.
    int askedIn = -1, askedOut = -1, firstOut = 0;
    // The output asked alone with askedIn, -1 while none is.
    int confirmOut = -1;
    juce::uint32 confirmAskedAt = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_scan)
};
