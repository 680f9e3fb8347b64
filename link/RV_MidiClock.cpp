/*
 * Turns the host's play position into MIDI clock, continue, stop and song position messages, one
 * audio block at a time. generateMidiclock handles stopped blocks itself and passes playing ones
 * to playBlock. The last position, the playing state and the pending flags carry over from block
 * to block, so blocks must come in order: a jump shows only against the position the block before
 * left.
 */
#include "link/RV_MidiClock.h"

#include <cmath>

namespace
{
double roundHalfUp(double x)
{
    // Halves go up on both sides of zero: -2.5 gives -2, where std::round gives -3.
    return std::floor(x + 0.5);
}

bool isPositive(double x)
{
    return std::isfinite(x) && x > 0.0;
}

// Sample counters stay far inside int64 so their sums cannot overflow.
constexpr double sampleLimit = 4.0e18;
} // namespace

RV_MidiClock::RV_MidiClock()
    : clockMessage(juce::MidiMessage::midiClock()), continueMessage(juce::MidiMessage::midiContinue()),
      stopMessage(juce::MidiMessage::midiStop()),
      songPositionMessage(juce::MidiMessage::songPositionPointer(0))
{
}

bool RV_MidiClock::positionJumped(double last, double position, double ppqPerSample, double sampleRate) const
{
    // ppqPerSample times sampleRate is quarter notes per second, 2 at 120 bpm, so tolerance counts
    // in seconds.
    const double t = tolerance * ppqPerSample * sampleRate;
    return position < last - t || position > last + t;
}

void RV_MidiClock::sendSongPositionPointerMessage(double position, int sample, juce::MidiBuffer* buffer)
{
    // Song position counts sixteenths, four to a quarter note, rounded up: 1.1 gives 5. The limits
    // are tested before the cast, since converting a double outside int's range is undefined.
    const double sixteenths = std::ceil(4.0 * position);
    int beats = 0;
    if (sixteenths >= maxSongPosition)
        beats = maxSongPosition;
    else if (sixteenths > 0.0)
        beats = static_cast<int>(sixteenths);
    songPositionMessage = juce::MidiMessage::songPositionPointer(beats);
    if (buffer != nullptr) buffer->addEvent(songPositionMessage, sample);
}

void RV_MidiClock::generateMidiclock(juce::AudioPlayHead::CurrentPositionInfo& info, juce::MidiBuffer* buffer,
                                     int numSamples, double sampleRate)
{
    if (buffer == nullptr || !std::isfinite(info.ppqPosition)) return;

    if (info.isPlaying || info.isRecording)
    {
        if (isPositive(info.bpm) && isPositive(sampleRate)) playBlock(info, *buffer, numSamples, sampleRate);
        return;
    }

    // Stopping needs no tempo: without one, any move of the position counts.
    const double pos = info.ppqPosition;
    const bool timed = isPositive(info.bpm) && isPositive(sampleRate);
    const bool jumped = timed ? positionJumped(lastPosition, pos, info.bpm / 60.0 / sampleRate, sampleRate)
                              : pos != lastPosition;
    if (wasPlaying || jumped)
    {
        buffer->addEvent(stopMessage, 0);
        sendSongPositionPointerMessage(pos, 0, buffer);
    }
    lastPosition = pos;
    // Assigning, not adding, also clears stoppedAtLoopEnd; the next playing block then owes a
    // continue.
    pendingFlags = continuePending;
    wasPlaying = false;
}

void RV_MidiClock::playBlock(const juce::AudioPlayHead::CurrentPositionInfo& info, juce::MidiBuffer& buffer,
                             int numSamples, double sampleRate)
{
    const double bpm = info.bpm;
    const double pos = info.ppqPosition;
    const double ppqPerSample = bpm / 60.0 / sampleRate;
    // MIDI clock runs at 24 ticks a quarter note: 120 bpm at 48000 Hz gives 1000 samples a tick.
    const double tickLength = std::nearbyint(60.0 * sampleRate / (bpm * 24.0));
    const double startSample = roundHalfUp(60.0 / bpm * pos * sampleRate);
    // Keeps the modulo below from dividing by zero and both casts within int64. The negated form
    // also rejects NaN.
    if (!(tickLength >= 1.0 && tickLength < sampleLimit && std::abs(startSample) < sampleLimit)) return;

    const bool jumped = positionJumped(lastPosition, pos, ppqPerSample, sampleRate);
    if (wasPlaying)
    {
        if (jumped)
        {
            // The next sixteenth at or after the position, where a continue may go out: 1.1 gives
            // 1.25.
            resumePosition = std::ceil(4.0 * pos) / 4.0;
            if (pendingFlags == 0)
            {
                buffer.addEvent(stopMessage, 0);
                sendSongPositionPointerMessage(pos, 0, &buffer);
                pendingFlags = continuePending;
            }
            else if (loopHandling)
            {
                // After a loop end the stop has already gone out, so only the new position and a
                // continue are needed.
                sendSongPositionPointerMessage(pos, 0, &buffer);
                pendingFlags = continuePending;
            }
            else
            {
                pendingFlags = 0;
            }
        }
    }
    else
    {
        resumePosition = std::ceil(4.0 * pos) / 4.0;
        if (jumped) sendSongPositionPointerMessage(resumePosition, 0, &buffer);
    }

    const auto tick = static_cast<juce::int64>(tickLength);
    const auto first = static_cast<juce::int64>(startSample);
    const bool looping = info.isLooping && info.ppqLoopStart != info.ppqLoopEnd;
    for (int j = 0; j < numSamples; ++j)
    {
        const double p = pos + j * ppqPerSample;
        // Left at the block's last sample, which the next block's start is compared with.
        lastPosition = p;
        if (p >= resumePosition)
        {
            if ((pendingFlags & continuePending) != 0)
            {
                buffer.addEvent(continueMessage, j);
                pendingFlags &= static_cast<juce::uint8>(~continuePending);
            }
            if (looping)
            {
                const double toEnd = roundHalfUp(60.0 / bpm * std::abs(info.ppqLoopEnd - p) * sampleRate);
                // Within one tick of the loop end the stop is due, once per pass. The flag is set
                // even without loopHandling, so the jump back does not count as an unexpected one.
                if (toEnd <= tickLength && (pendingFlags & stoppedAtLoopEnd) == 0)
                {
                    if (loopHandling) buffer.addEvent(stopMessage, j);
                    pendingFlags |= stoppedAtLoopEnd;
                }
            }
        }
        // Ticks are counted from the song's start, not the block's: with first 24500 and tick
        // 1000, the clock falls on j = 500.
        if (sendClock && (first + j) % tick == 0) buffer.addEvent(clockMessage, j);
    }
    wasPlaying = true;
}
