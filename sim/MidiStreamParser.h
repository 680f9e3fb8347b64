#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Turns a MIDI byte stream, cut into pieces anywhere, back into whole messages:
// SysEx from F0 to F7 and channel messages (with running status). Real-time
// bytes may sit anywhere, even inside a SysEx, and are passed on at once.
class MidiStreamParser
{
public:
    using MessageHandler = std::function<void(const juce::MemoryBlock& message)>;

    explicit MidiStreamParser(MessageHandler handler);

    void feed(const void* data, size_t size);

    // Forgets any unfinished message.
    void reset();

    // SysEx messages cut off by a new status byte before their F7.
    int getDiscardedSysExCount() const noexcept { return discardedSysEx; }

private:
    void feedByte(juce::uint8 byte);
    void emit(const juce::MemoryBlock& message);

    MessageHandler handler;
    juce::MemoryBlock sysEx;
    bool inSysEx = false;
    juce::uint8 runningStatus = 0;
    juce::uint8 pending[3] = {};
    int pendingCount = 0;
    int pendingNeeded = 0;
    int discardedSysEx = 0;
};
