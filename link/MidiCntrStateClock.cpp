/*
 * Sends MIDI clock blocks with a delay taken from the sync mode and sample-rate index, and decides
 * which host messages pass. Both work under stateLock.
 */
#include "link/MidiCntrState.h"

namespace
{
constexpr int userModeLast = 99;
constexpr int userMode = 400;
constexpr int firstRangeMode = 401;
constexpr int userDelayOfUserMode = 6;

// Milliseconds per buffer range (401 SMALL, 402 MEDIUM, 403 LARGE) and
// sample-rate index (44100, 48000, 88200, 96000, 176400, 192000 Hz).
constexpr int rangeDelays[3][6] = {
    {66, 62, 34, 32, 22, 20},
    {67, 64, 34, 31, 23, 20},
    {138, 128, 70, 64, 45, 40},
};
} // namespace

void MidiCntrState::SEND_CLOCK(const juce::MidiBuffer& block, int, int rate)
{
    const juce::ScopedLock sl(stateLock);
    if (!midiClockOn || midiOut == nullptr) return;
    midiOut->Send_BUFFER_AFTER(block, GetOffSet(sampleRateIndex), rate);
}

// Mode 402 at index 1 (48000 Hz) is range 1 and gives 64 ms. Mode 400 has one delay for all rates
// and ignores the index; modes outside 0 to 99 and 400 to 403 give 0.
int MidiCntrState::GetOffSet(int index)
{
    const juce::ScopedLock sl(stateLock);
    if (syncMode >= 0 && syncMode <= userModeLast) return index >= 0 ? syncOffsets[index] : 0;
    if (syncMode == userMode) return syncOffsets[userDelayOfUserMode];
    const int range = syncMode - firstRangeMode;
    if (range >= 0 && range < 3 && index >= 0 && index < 6) return rangeDelays[range][index];
    return 0;
}

bool MidiCntrState::Filter_MM_From_Host(const juce::MidiMessage& message)
{
    if (message.isNoteOnOrOff())
    {
        const int note = message.getNoteNumber();
        const juce::ScopedLock sl(stateLock);
        // A note-on with velocity 0 counts as a note-off in JUCE, so it clears the flag.
        if (note >= 0 && note < notes) noteFlags.set(note, message.isNoteOn());
        return true;
    }
    if (message.isController()) return message.getControllerNumber() == 1;
    return !message.isProgramChange();
}
