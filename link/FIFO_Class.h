#pragma once

#include "link/SpoolClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The client of the object protocol: it reads stored objects from the
// instrument one chunk after another. Received messages are handed over from
// the MIDI input thread through receivedMessage and a change message; every
// member is read and written under the central state's lock. A component used
// as a plain object; never shown.
class FIFO_Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    FIFO_Class() = default;
    ~FIFO_Class() override = default;

    // The write side's spool.
    SpoolClass spool;

    // The last own message handed over, without its F0.
    juce::MemoryBlock receivedMessage;
    int lastId = 0;
    int firstId = 0;
    int ioiMode = 0;
    bool running = false;
    bool dackToSpool = false;
    bool waiting = false;
    int currentId = 0;
    int currentType = 0;
    int lastLength = 0;
    int lastOffset = 0;
    // 0 while no object is being read.
    int objectSize = 0;
    juce::MemoryBlock objectBuffer;
    // Why the client last broadcast: 2012 a message was handed over, 13 the
    // transfer stopped.
    int notifyCode = 0;

    // Object write side: message bodies with four placeholder bytes in front,
    // ready for the central state's head (DELETE_OBJECT excepted).
    static juce::MemoryBlock PREPARE_OBJECT(int type, int id, int length, const juce::String& name);
    static juce::MemoryBlock Format_Object(const juce::MemoryBlock& data, int offset, int type, int id);
    static juce::MemoryBlock SAVE_OBJECT(int type, int id);
    static juce::MemoryBlock SAVE_OBJECT_as(int type, int id, const juce::String& name);
    // The bare 8-byte body, without placeholders; the client's mode becomes
    // the after-delete mode.
    juce::MemoryBlock DELETE_OBJECT(int type, int id);
    // 18 zero bytes holding the first 16 characters.
    static juce::MemoryBlock FixName(const juce::String& name);
    // The sum of all bytes mod 16384.
    static int MakeCheckSum(const juce::MemoryBlock& block);
    // The write sequence of one object (announce, chunks, save) into spool,
    // with the spool's length after each message in ends.
    static void SPOOL_OBJECT(const juce::MemoryBlock& object, const juce::String& name, int type, int id,
                             juce::MemoryBlock& spool, juce::Array<int>& ends);

    static constexpr int writeChunk = 1024;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FIFO_Class)
};
