#pragma once

#include "link/ObjectReader.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class FIFO_Class;

// The transfer dialog: the user gives a range of stored objects of one type,
// which its reader takes from the instrument one ID after another, while the
// dialog shows how far it got. Shown over the receive chooser. Message thread
// only.
class ProgBar : public juce::Component, public juce::ChangeListener
{
public:
    static constexpr int receive = 2012;
    static constexpr int transmit = 2013;
    static constexpr int allObjectTypes = 999;

    ProgBar(MidiCntrState& state, int width, int height);
    ~ProgBar() override;

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Return starts as START does, Escape cancels as CANCEL does.
    bool keyPressed(const juce::KeyPress& key) override;
    // The window's buttons take their clicks while the dialog is modal.
    bool canModalEventBeSentToComponent(const juce::Component* target) override;

    // The ID and read-back arguments stay for the callers; a read-back is
    // the write dialog's own reader's.
    void ShowMe(int type, int dir, int, int);

    // Reads the range in the fields; a range that is not a number, lies
    // outside the type's IDs or runs backwards is refused on the status line
    // and starts nothing.
    void Start_Receive();
    // The range ran out: the next type of an all-objects receive, else the
    // end of the transfer.
    void Stop_Receive();
    // The status line and the bar show the ID asked for.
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
    ObjectReader reader;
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
    // What the receive came to, once it ended or was cancelled: how far it
    // got in words; empty before START.
    juce::String outcome;

private:
    FIFO_Class& client() const;
    // The range, what was stored, found empty and refused: "Programs 1025
    // to 1036: 10 received, 1 empty, 1 refused" (a count of none left out).
    juce::String Tally() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgBar)
};
