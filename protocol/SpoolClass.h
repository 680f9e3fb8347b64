#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The message spool of the object write side: queued messages one after
// another in one block, with where each starts, how long it is, a label and a
// kind per message. A component used as a plain object; never shown.
class SpoolClass : public juce::Component
{
public:
    SpoolClass() = default;
    ~SpoolClass() override = default;

    int count = 0;
    juce::MemoryBlock messages;
    juce::Array<juce::uint32> starts;
    juce::Array<juce::uint32> lengths;
    juce::StringArray labels;
    juce::Array<int> kinds;
    // The next message to hand on; -1 before the spool first starts.
    int position = -1;
    bool active = false;
    // Pause flags and the copies a hand-on takes of them.
    bool pauseA = false;
    bool pauseB = false;
    bool pauseACopy = false;
    bool pauseBCopy = false;
    juce::String currentLabel;

    // Queues a message with its label and kind; an empty message is not queued.
    void ADD(const juce::MemoryBlock& message, const juce::String& label, int kind);
    // Hands on the first message and ends the spool; StartSmall keeps no label.
    void Start();
    void StartSmall();
    // Hands on the message at position and moves on; past the last one the
    // spool ends. Nothing while paused or before the spool started.
    void Send();
    // Clears the pause flags, then Send.
    void Contin();
    void Finish();
    void RESET();
    // What message i hands on: the whole of an object-protocol body, the
    // part from byte 11 of any other message; empty for an index outside.
    juce::MemoryBlock Update(int i);
    // The text of an error answer of the instrument.
    static juce::String QN8ERRORMESS(const juce::MemoryBlock& message);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SpoolClass)
};
