#pragma once

#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class FIFO_Class;

// The transfer dialog and the driver of the object-protocol client: it reads
// a range of stored objects of one type from the instrument, one ID after
// another, stores each object into the local bank of its type in place of the
// local item and removes the local item of every ID the instrument refuses.
// Shown over the receive chooser, or built hidden by the write dialog to read
// back one stored object. Message thread only; replies reach it through the
// client's broadcasts and are handled under the central state's lock.
class ProgBar : public juce::Component, public juce::ChangeListener
{
public:
    static constexpr int receive = 2012;
    static constexpr int transmit = 2013;
    static constexpr int allObjectTypes = 999;

    ProgBar(MidiCntrState& state, int width, int height);
    // Stops a transfer still running, so that no reply reaches the next one.
    ~ProgBar() override;

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Return starts as START does, Escape cancels as CANCEL does.
    bool keyPressed(const juce::KeyPress& key) override;
    // The window's buttons take their clicks while the dialog is modal.
    bool canModalEventBeSentToComponent(const juce::Component* target) override;

    // readBack 1 prepares the hidden reader of the write dialog for id.
    void ShowMe(int type, int dir, int id, int readBack);

    // Reads the range in the fields; a range that is not a number, lies
    // outside the type's IDs or runs backwards is refused on the status line
    // and starts nothing.
    void Start_Receive();
    void Stop_Receive();
    void IOI_REQUEST_ROM_BANK(int type, int first, int last);
    void Open_Object(int type, int id);
    void RECEIVE_DATA(const juce::MemoryBlock& message);
    void I_O_I_Receive(const juce::MemoryBlock& message);
    void Resp_Info(const juce::MemoryBlock& message);
    void Get_Opened_Obj(const juce::MemoryBlock& request);
    void Receive_Load(const juce::MemoryBlock& message);
    void Resp_Nack(int reason);
    void Object_Update(int type, int id, const juce::MemoryBlock& data, const juce::MemoryBlock& name);
    void Object_Delete(int type, int id);
    void ValueChangedRec();

    // The write side: the spool of the bank item (type, id); false for an
    // empty item or a type without a bank.
    bool Get_Spool(int type, int id);
    bool Send_Object(int, int index);

    static juce::String Object_Name(int type);
    static juce::String Object_Action(int code);
    static juce::String Resp_Nack_Text(int reason);
    int GetObjRange_Min(int) const;
    int GetObjRange_Max(int) const;
    // The highest ID a receive of the type may ask for.
    static int ReceiveEnd(int type);
    // Why the fields' range cannot be received; empty when it can.
    juce::String RangeRefusal() const;

    MidiCntrState* midiState;
    int readBack = 0;
    juce::String objName;
    juce::MemoryBlock nameBlock;
    int direction = receive;
    int objType = 0;
    bool allObjects = false;
    int fromId = 0;
    int toId = 0;
    ZivBut cancelButton{"CANCEL", 999, ZivButFlatText, false, 16.0f};
    ZivBut startButton{"START", 999, ZivButFlatText, false, 16.0f};
    int barWidth = 384;
    int originX = 400;
    int originY = 300;
    juce::MemoryBlock spool;
    juce::Array<int> spoolEnds;
    int spoolPosition = 0;
    juce::Label statusLabel;
    juce::Label titleLabel;
    juce::TextButton barBackground;
    juce::TextButton barFill;
    juce::TextEditor fromField;
    juce::TextEditor toField;
    juce::Label fromLabel{{}, "From ID#"};
    juce::Label toLabel{{}, "To ID#"};
    // The hidden reader's ID was refused: the local item stays and the store
    // counts as not confirmed.
    bool readBackRefused = false;
    // What the receive came to: the objects stored and refused, and, once it
    // ended or was cancelled, how far it got in words; empty before START.
    int storedCount = 0;
    int refusedCount = 0;
    juce::String outcome;
    // The banks this reader changed and has not written to their files yet.
    juce::SortedSet<int> changedBanks;

private:
    // Writes the changed banks' files once the reading stopped.
    void SaveChangedBanks();
    FIFO_Class& client() const;
    // After an object was stored, skipped or refused: the next ID, or the end
    // of a one-object read.
    void nextObject();
    // The range, what was stored and refused: "Programs 1025 to 1036: 10
    // received, 2 refused".
    juce::String Tally() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgBar)
};
