/*
 * Keeps a queue in which one index selects a message's start, length, label and kind alike. ADD
 * fills it, Send moves position through it, Update cuts out the bytes to hand on, and Finish
 * empties it once the end is reached.
 */
#include "SpoolClass.h"

void SpoolClass::ADD(const juce::MemoryBlock& message, const juce::String& label, int kind)
{
    if (message.isEmpty()) return;
    // Taken before the append, so it is the new message's first byte: messages of 10 and 6 bytes
    // start at 0 and 10.
    starts.add(static_cast<juce::uint32>(messages.getSize()));
    lengths.add(static_cast<juce::uint32>(message.getSize()));
    messages.append(message.getData(), message.getSize());
    labels.add(label);
    kinds.add(kind);
    ++count;
}

void SpoolClass::Start()
{
    if (count == 0) return;
    currentLabel = labels[0];
    StartSmall();
}

void SpoolClass::StartSmall()
{
    if (count == 0) return;
    active = true;
    position = 0;
    Update(0);
    ++position;
    Finish();
}

void SpoolClass::Send()
{
    if (position < 0) return;
    if (position >= count)
    {
        Finish();
        return;
    }
    Update(position);
    // A paused spool leaves position alone, so Contin comes back to the same message.
    if (pauseA || pauseB) return;
    ++position;
    if (position >= count)
        Finish();
    else
        currentLabel = labels[position - 1];
}

void SpoolClass::Contin()
{
    pauseA = false;
    pauseB = false;
    Send();
}

void SpoolClass::Finish()
{
    active = false;
    RESET();
}

void SpoolClass::RESET()
{
    count = 0;
    position = 0;
    messages.setSize(0);
    starts.clearQuick();
    lengths.clearQuick();
    labels.clearQuick();
    kinds.clearQuick();
}

juce::MemoryBlock SpoolClass::Update(int i)
{
    pauseACopy = pauseA;
    pauseBCopy = pauseB;
    if (i < 0 || i >= count) return {};
    const auto start = starts[i];
    const auto length = lengths[i];
    const auto* bytes = static_cast<const char*>(messages.getData()) + start;
    if (length > 4 && static_cast<juce::uint8>(bytes[4]) == 0x5A) return juce::MemoryBlock(bytes, length);
    // Without 0x5A at byte 4 the first 11 bytes are dropped: 20 bytes give 9, and 11 or fewer give
    // none.
    if (length <= 11) return {};
    return juce::MemoryBlock(bytes + 11, length - 11);
}

juce::String SpoolClass::QN8ERRORMESS(const juce::MemoryBlock& message)
{
    auto at = [&](size_t i)
    { return i < message.getSize() ? static_cast<int>(static_cast<juce::uint8>(message[i])) : 0; };
    // The ID comes in two 7-bit halves, high one first: 2 and 5 give 261. Bytes past the end read
    // as 0.
    return "Error  ID#" + juce::String(128 * at(7) + at(8)) + " D: " + juce::String(at(6)) +
           " M: " + juce::String(at(9)) + " S: " + juce::String(at(10)) + " I: " + juce::String(at(11)) +
           " F: " + juce::String(at(12));
}
