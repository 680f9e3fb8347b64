#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Turns the host play head of one audio block into MIDI clock (24 per quarter
// note), stop, continue and song-position messages, so the instrument's
// sequencer can follow the host's transport. A start or a jump sends the
// song position (in sixteenths, rounded up) and the continue follows at the
// next sixteenth; with loop handling a stop goes out within one clock of the
// loop end, and the song position and continue follow at the loop start.
//
// Not thread-safe: the processor drives it under its own lock.
class RV_MidiClock
{
public:
    // Highest song position the two 7-bit bytes carry.
    static constexpr int maxSongPosition = 16383;

    RV_MidiClock();

    // Appends the messages of one block to `buffer`, each at its sample offset
    // 0 .. numSamples - 1; nothing when `buffer` is null. While playing, a
    // tempo or sample rate that is not a positive number, or one that makes a
    // clock shorter than one sample, writes nothing and leaves the state as it
    // was: there is no clock to give.
    void generateMidiclock(juce::AudioPlayHead::CurrentPositionInfo& info, juce::MidiBuffer* buffer,
                           int numSamples, double sampleRate);

    // Appends the song position ceil(4 * position) sixteenths at `sample`,
    // held to 0 .. maxSongPosition.
    void sendSongPositionPointerMessage(double position, int sample, juce::MidiBuffer* buffer);

    // True when position lies outside last +/- tolerance seconds.
    bool positionJumped(double last, double position, double ppqPerSample, double sampleRate) const;

    bool sendClock = true;
    bool wasPlaying = false;
    double lastPosition = -999.0;
    double tolerance = 0.001;
    double resumePosition = 0.0;
    bool loopHandling = true;
    // continuePending: a continue waits for resumePosition; stoppedAtLoopEnd:
    // the stop before the loop end went out.
    juce::uint8 pendingFlags = 0;
    static constexpr juce::uint8 stoppedAtLoopEnd = 1;
    static constexpr juce::uint8 continuePending = 2;

    juce::MidiMessage clockMessage;
    juce::MidiMessage continueMessage;
    juce::MidiMessage stopMessage;
    juce::MidiMessage songPositionMessage;

private:
    void playBlock(const juce::AudioPlayHead::CurrentPositionInfo& info, juce::MidiBuffer& buffer,
                   int numSamples, double sampleRate);
};
