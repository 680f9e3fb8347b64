/*
 * Sorts a byte stream by state kept in the members, so a message may begin in one feed call and
 * end in a later one. Status bytes open or close a message; data bytes join the open SysEx or else
 * the short message in pending. The handler runs inside feed, and nothing here locks, so callers
 * must not overlap calls.
 */
#include "sim/MidiStreamParser.h"

namespace
{
// Data bytes that follow a status byte; -1 for status bytes that carry no message here.
int dataBytesAfter(juce::uint8 status)
{
    switch (status & 0xF0)
    {
    case 0xC0:
    case 0xD0:
        return 1;
    case 0xF0:
        break;
    default:
        return 2;
    }
    switch (status)
    {
    case 0xF1:
    case 0xF3:
        return 1;
    case 0xF2:
        return 2;
    case 0xF6:
        return 0;
    default:
        return -1;
    }
}
} // namespace

MidiStreamParser::MidiStreamParser(MessageHandler h) : handler(std::move(h)) {}

void MidiStreamParser::feed(const void* data, size_t size)
{
    auto* bytes = static_cast<const juce::uint8*>(data);
    for (size_t i = 0; i < size; ++i) feedByte(bytes[i]);
}

void MidiStreamParser::reset()
{
    // An open SysEx dropped here is not counted as discarded.
    sysEx.reset();
    inSysEx = false;
    runningStatus = 0;
    pendingCount = 0;
    pendingNeeded = 0;
}

void MidiStreamParser::emit(const juce::MemoryBlock& message)
{
    if (handler) handler(message);
}

void MidiStreamParser::feedByte(juce::uint8 byte)
{
    // Returns before any state is touched, so a half-read message goes on afterwards.
    if (byte >= 0xF8)
    {
        emit(juce::MemoryBlock(&byte, 1));
        return;
    }

    if (byte == 0xF7)
    {
        if (inSysEx)
        {
            sysEx.append(&byte, 1);
            inSysEx = false;
            juce::MemoryBlock done;
            // Swapping leaves sysEx empty before the handler runs.
            done.swapWith(sysEx);
            emit(done);
        }
        runningStatus = 0;
        return;
    }

    if (byte & 0x80)
    {
        if (inSysEx)
        {
            ++discardedSysEx;
            sysEx.reset();
            inSysEx = false;
        }
        pendingCount = 0;
        runningStatus = 0;
        if (byte == 0xF0)
        {
            inSysEx = true;
            sysEx.append(&byte, 1);
            return;
        }
        const int needed = dataBytesAfter(byte);
        // With both pendingCount and runningStatus at zero, data bytes after such a status are
        // dropped.
        if (needed < 0) return;
        if (needed == 0)
        {
            emit(juce::MemoryBlock(&byte, 1));
            return;
        }
        // Running status applies to channel messages only.
        if (byte < 0xF0) runningStatus = byte;
        pending[0] = byte;
        pendingCount = 1;
        pendingNeeded = needed;
        return;
    }

    if (inSysEx)
    {
        sysEx.append(&byte, 1);
        return;
    }

    if (pendingCount == 0)
    {
        // Data with no status to belong to is skipped.
        if (runningStatus == 0) return;
        pending[0] = runningStatus;
        pendingCount = 1;
        pendingNeeded = dataBytesAfter(runningStatus);
    }
    pending[pendingCount++] = byte;
    // After 90 3C 40, the bytes 3E 40 alone give 90 3E 40: the count returns to 0 but
    // runningStatus stays.
    if (pendingCount == pendingNeeded + 1)
    {
        emit(juce::MemoryBlock(pending, static_cast<size_t>(pendingCount)));
        pendingCount = 0;
    }
}
