#pragma once

#include "SpoolClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The client of the object protocol: it reads stored objects from the
// instrument one chunk after another, and builds the dump requests the
// editors send. Received messages are handed over from the MIDI input thread
// through a queue and a change message; every member is read and written
// under the central state's lock. A component used as a plain object; never
// shown.
class FIFO_Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // Command byte of an object-protocol message.
    enum Command
    {
        IOI_DUMP = 0x00,
        IOI_LOAD = 0x01,
        IOI_DACK = 0x02,
        IOI_NACK = 0x03,
        IOI_DIR = 0x04,
        IOI_INFO = 0x05,
        IOI_NEW = 0x06,
        IOI_DELETE = 0x07,
        IOI_OPEN = 0x20,
        IOI_SAVE = 0x21,
        IOI_SAVE_AS = 0x22,
        IOI_DISPOSE = 0x23
    };

    enum IoiMode
    {
        GET_DELETED = 783,
        GET_BANK_NAMES = 784,
        GET_CHUNK = 785,
        GET_BANK = 786,
        GET_ONE = 787,
        GET_NAME = 789
    };

    enum NotifyCode
    {
        notifyStopped = 13,
        notifyReceived = 2012
    };

    static constexpr int sysExType = 0x5A;
    // Object bytes asked for per chunk.
    static constexpr int readChunk = 2048;
    static constexpr int nameLength = 20;

    FIFO_Class() = default;
    ~FIFO_Class() override = default;

    // Dump requests: 12-byte bodies in the placeholder form of the own-SysEx
    // sender (four placeholder bytes, type, number / 128, number % 128, bank,
    // sub, index, 0, F7). An id of 0 asks for an edit buffer, ch is the MIDI
    // channel 0-15. Kinds without an edit buffer give an empty block for id 0,
    // which is no request and must not be sent.
    static juce::MemoryBlock DUMP_REQUEST(int number, int type, int bank, int sub, int index);
    static juce::MemoryBlock ASK_PROGRAM_COMM(int id, int ch);
    static juce::MemoryBlock ASK_PROGRAM_LAYER(int id, int ch, int layer);
    static juce::MemoryBlock ASK_PROGRAM_ZB5(int id, int ch);
    static juce::MemoryBlock ASK_SUMMARY_PROGRAM(int id, int ch);
    static juce::MemoryBlock ASK_PROGRAM_INFO(int id, int ch);
    static juce::MemoryBlock ASK_PROGRAM_ARP(int id, int ch);
    static juce::MemoryBlock ASK_MASTER_MIDI();
    static juce::MemoryBlock ASK_MASTER_FX();
    static juce::MemoryBlock ASK_MASTER_EDIT();
    static juce::MemoryBlock ASK_MASTER_VOLP();
    static juce::MemoryBlock ASK_ALG(int id, int ch, int index);
    static juce::MemoryBlock ASK_SETUP_BASE(int id);
    static juce::MemoryBlock ASK_SETUP_FX(int id);
    static juce::MemoryBlock ASK_SETUP_ZONE(int id, int zone);
    static juce::MemoryBlock ASK_SUMMARY_SETUP(int id);
    static juce::MemoryBlock ASK_FX_CHAIN(int id, int ch, int index);
    static juce::MemoryBlock ASK_FX_CHAINBOX(int id, int ch, int box, int index);
    static juce::MemoryBlock ASK_FX_PRESET(int id, int, int);
    static juce::MemoryBlock ASK_SONG(int id);
    static juce::MemoryBlock ASK_PATTERN_SHIFT(int id);
    static juce::MemoryBlock ASK_PATTERN_VEL(int id);
    static juce::MemoryBlock ASK_PATTERN_INT(int id);
    // A master store body: 04 00 00 00 00 00 11 F7.
    static juce::MemoryBlock WRITE_MASTER();

    // Object-protocol bodies in the placeholder form of the own-SysEx sender.
    static juce::MemoryBlock OpenBody(int type, int id);
    static juce::MemoryBlock DumpBody(int type, int id, int offset, int length);

    // A received message (without F0) as object-protocol reply: its command,
    // or -1 when it is no object-protocol message or too short to hold one.
    static int CommandOf(const juce::MemoryBlock& received);

    // The instrument's reasons for an IOI_NACK that say it stores no object
    // of that type and ID.
    static constexpr int nackBadTypeOrId = 3;
    static constexpr int nackObjectNotFound = 4;
    // The reason byte of an IOI_NACK (without its F0); -1 when it carries none
    // or is no IOI_NACK.
    static int NackReason(const juce::MemoryBlock& received);
    // A refusal for this reason says the slot is empty; one without a reason
    // is taken so.
    static bool SaysEmpty(int reason);

    struct Info
    {
        int type = 0;
        int id = 0;
        int size = 0;
        // Bytes below 0x14, and name bytes the message does not hold, as spaces.
        juce::String name;
        juce::MemoryBlock nameBlock;
    };
    // An IOI_INFO without its F0; false when it is too short for its size field.
    static bool ReadInfo(const juce::MemoryBlock& received, Info& info);

    struct Load
    {
        int type = 0;
        int id = 0;
        int offset = 0;
        int length = 0;
        // The unpacked chunk; the sum is not checked.
        juce::MemoryBlock data;
    };
    // An IOI_LOAD without its F0; false when it is too short for its fields.
    static bool ReadLoad(const juce::MemoryBlock& received, Load& load);

    // Hands over an own message (without F0) from the MIDI input thread: it
    // joins the queue, and a change message follows. Nothing is lost when the
    // message thread falls behind.
    void RECEIVE_DATA(const juce::MemoryBlock& message);
    // The messages handed over since the last call, oldest first; the queue is
    // left empty.
    juce::Array<juce::MemoryBlock> TakeReceived();

    // Starts reading the IDs first to last of one type; the caller sends
    // OpenBody(type, first).
    void StartRead(int type, int first, int last, int mode);
    // Ends the transfer and broadcasts; a late chunk is then ignored.
    void STOP_RECEIVE();
    void RepeatReqest() { waiting = true; }
    void RepeatReqestCancel() { waiting = false; }

    // What a reply to the current read asks of the caller.
    enum class Step
    {
        ignored,  // not for the object being read
        request,  // send the returned body
        complete, // the object is whole in objectBuffer
        named,    // only the name was asked for (GET_NAME): nothing is read
    };
    // IOI_INFO for the current type and ID while running: takes its size and
    // name and returns the request of the first chunk (empty for an empty
    // object, which is then complete).
    Step TakeInfo(const Info& info, juce::MemoryBlock& next);
    // IOI_LOAD of the current object at the offset gathered so far: appends
    // at most what the object still lacks and returns the request of the next
    // chunk, or complete.
    Step TakeLoad(const Load& load, juce::MemoryBlock& next);

    // Bytes from index from up to, not including, to; bytes outside the block
    // are left out.
    static juce::MemoryBlock GetArray(const juce::MemoryBlock& block, int from, int to);

    // The write side's spool.
    SpoolClass spool;

    // Own messages handed over and not yet taken, oldest first, without F0.
    juce::Array<juce::MemoryBlock> receivedMessages;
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
    // The name of the object being read, from its IOI_INFO.
    juce::MemoryBlock objectName;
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
