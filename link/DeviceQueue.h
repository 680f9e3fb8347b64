#pragma once

#include "base/BoundedQueue.h"
#include "base/EventWord.h"

#include <juce_core/juce_core.h>

// One device-to-screen queue of the central state: producers append (under
// the central lock) and ring the screens' notifier; the screen manager takes
// the whole queue in one step (takeAll) and handles the copy without the lock.
//
// Until the screens exist, and in a host with the editor closed, nothing
// drains; so the queue keeps at most `capacity` entries and an entry added to
// a full queue pushes out the oldest: the screens only need the latest state.
template <typename Entry> using DeviceQueue = BoundedQueue<Entry, 8192>;

// The words that travel through the two queues. State codes carry the code in
// bits 24-31; in the 80, 90, B0, C0 and E0 codes the MIDI channel 1-16 is in
// bits 16-22, in 0B and 0C the channel 0-15 in bits 20-23. Fields are added,
// so each producer keeps its fields within their widths.
namespace DeviceCodes
{
constexpr juce::uint32 online = 0x03000000;
constexpr juce::uint32 offline = 0x04000000;
constexpr juce::uint32 midiController = 0x0B000000;
constexpr juce::uint32 midiProgram = 0x0C000000;
constexpr juce::uint32 noteOff = 0x80000000;
constexpr juce::uint32 noteOn = 0x90000000;
constexpr juce::uint32 controlChange = 0xB0000000;
constexpr juce::uint32 programChange = 0xC0000000;
constexpr juce::uint32 pitch = 0xE0000000;

constexpr int Code(juce::uint32 stateCode)
{
    return static_cast<int>(stateCode >> 24);
}

// A parameter-queue entry is an event word: code 1 in bits 48-63, the row in
// bits 32-47, the value's low 16 bits in bits 0-15.
constexpr juce::uint64 paramCode = 1;

constexpr juce::uint64 ParamEntry(int row, int value)
{
    return ((static_cast<juce::uint64>(row) + 0x10000) << 32) | (static_cast<juce::uint64>(value) & 0xFFFF);
}

constexpr int ParamEntryCode(juce::uint64 entry)
{
    return static_cast<int>(entry >> 48);
}

constexpr int ParamEntryRow(juce::uint64 entry)
{
    return static_cast<int>((entry >> 32) & 0xFFFF);
}

// The value as every event word is read: the low 16 bits as a signed number,
// so 32768 and above stand for value - 65536.
constexpr int ParamEntryValue(juce::uint64 entry)
{
    return EventValue(entry);
}
} // namespace DeviceCodes
