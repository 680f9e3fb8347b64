#pragma once

#include "base/DeliberatePress.h"
#include "base/EventQueue.h"
#include "base/ObjType.h"
#include "base/PanelId.h"
#include "dialogs/WriteGrid.h"
#include "link/ObjectReader.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class MidiCntrState;
class ObjProgramEditClass;

// The write dialog: stores a channel's program edit buffer, or the setup edit
// buffer, in the instrument under a user number with a name the user may
// change, then reads the stored object back into the local bank. Reports to
// its owner through its event queue: 13 cancelled, 26 read back as sent
// (group the mode, value the number). What the instrument stores is its own
// edit buffer: when the read-back is not the edit shown under the name shown
// (the buffer emptied or changed on the instrument), the dialog stays and
// says what the number holds, and the edit stays where it is.
//
// What the instrument stores is the user's work, and the bank files are only
// notes: a slot counts as known when this run has seen from the instrument
// what it holds (MidiCntrState::seenSlots), and the list names what it saw.
// The number offered is one the instrument said is empty, found by asking it
// about one candidate after another. WRITE into a slot known to hold an
// object the instrument named replaces it, as the list showed it; WRITE into
// a slot not known asks the instrument first, and an object found there is
// named, so that only a second WRITE of the same slot replaces it: a single
// press made once the question could be read and a second after the press
// before it on any of the dialog's buttons or rows, never a later click of
// the double click that asked, a Return pressed twice or held. The question
// belongs to its slot: choosing another takes it back. Without an answer
// nothing is stored.
//
// Another editor or the instrument's panel may change the edit buffer while
// the dialog is open: before each store the instrument is asked what the
// channel (or the setup) holds now. A change renews the offer, the name and
// categories shown becoming the buffer's, and is told as a question that
// a WRITE on purpose answers; an emptied buffer withdraws it.
class WriteSnd : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 private juce::Timer
{
public:
    static constexpr int programMode = SelType::programs;
    static constexpr int setupMode = SelType::setups;
    static constexpr int storeAction = 20;
    static constexpr int infoAction = 21;
    static constexpr int readBackDelayMs = 200;

    WriteSnd(MidiCntrState& state, int mode, int item, int channel);
    ~WriteSnd() override;

    void ShowMe(int x, int y, int width, int height, int action);
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Return and Escape answer as the rename box's OK and Cancel while it is
    // open, else as WRITE and CANCEL.
    bool keyPressed(const juce::KeyPress& key) override;
    // The window's buttons take their clicks through the dialog.
    bool hitTest(int x, int y) override;

    // WRITE pressed now, by a single press.
    void WriteObject();
    // Offers the first number the instrument says is empty, asking it about
    // the candidates in order: those the bank holds nothing in first.
    void selectNextAvailable();
    void ChangeName(const juce::String& name);
    void Rename(const juce::String& text);
    void Change_CategoryM();
    void Change_CategoryS(int main);
    void PrgSelMessage(juce::uint64 word);
    // The read-back of the stored object: its reader takes the replies.
    void showProgressBar(bool show, int objType, int dir, int = 0);
    void hideProgressBar();

    MidiCntrState* midiState;
    int writeAction = 0;
    int writeMode;
    LCD_Comp lcd{LCD_NORM, 212, 103};
    int lcdOffsetY = 120;
    int lcdFrameWidth = 320;
    int lcdFrameHeight = 150;
    // WRITE, CANCEL, RENAME, and for programs the two category buttons.
    juce::OwnedArray<ZivBut> buttons;
    EventQueue events;
    std::unique_ptr<ObjectReader> reader;
    std::unique_ptr<WriteGrid> grid;
    int channel;
    bool renaming = false;
    std::unique_ptr<RenameCnt> renameBox;
    juce::String newName;
    // The instrument refused to return what it was asked to store.
    bool notConfirmed = false;
    // The slot whose object the user was told a WRITE replaces; a WRITE of
    // it pressed on purpose now stores. Choosing another slot takes it back.
    int confirmedId = 0;
    // The presses of the dialog, which tell an answer to the question: it
    // hears every click in the dialog, and WRITE's answer.
    DeliberatePress presses;
    // The latest WRITE was pressed on purpose once the question could be read.
    bool answering = false;
    // The slot the instrument is asked about, 0 when none; the instrument
    // silent for askTimeoutMs is told as no answer. Answers to reads asked
    // before come first, and askHeard counts them as the instrument's word.
    int askingId = 0;
    static constexpr int askTimeoutMs = 3000;
    juce::uint32 askHeard = 0;
    // The number to offer is still being asked for.
    bool offering = false;
    // What a WRITE waits for: what its slot holds, or the number to offer,
    // to be seen (unseen: an object found there is named, not replaced), or,
    // its slot seen, the end of an ask about another slot.
    enum class WriteWait
    {
        none,
        unseen,
        seen
    };
    WriteWait writeWaiting = WriteWait::none;
    // The slot stored into, until its read-back ends, and what the store
    // sent it: the edit buffer under the name shown (only the name when the
    // edit buffer's content is not known here).
    int storingId = 0;
    juce::MemoryBlock sent;
    // A WRITE waits for the instrument's word of what the edit buffer holds;
    // the number it was pressed for, and the buffer as the dialog showed it
    // then; none while the screens still waited for an object chosen here.
    bool readingBuffer = false;
    bool readUnseen = false;
    int readId = 0;
    std::optional<juce::MemoryBlock> shown;
    // Since when the instrument said nothing (readSince), and how much it
    // had said then: a read queued behind others waits while they are
    // answered.
    juce::int64 readSince = 0;
    juce::uint32 readHeard = 0;
    static constexpr int readPollMs = 20;
    static constexpr int readTimeoutMs = 10000;
    // The slot the status line speaks of, 0 when it speaks of none.
    int toldId = 0;
    juce::Label statusLabel;

    // An answer from the instrument is awaited, or the number to offer.
    bool Asking() const { return askingId != 0 || offering; }
    // A WRITE pressed has not ended: it waits for the instrument's word on
    // its number or on the edit buffer, or for its store's read-back.
    bool Writing() const { return storingId != 0 || readingBuffer || writeWaiting != WriteWait::none; }

private:
    void timerCallback() override;
    // The dialog's status line, speaking of slot id (0: of none).
    void Tell(int id, const juce::String& text);
    // Offers the first candidate the instrument said is empty, or asks it
    // about the next one.
    void OfferNext();
    int NextCandidate() const;
    // Asks the instrument what slot id holds; AskEnded follows its answer,
    // or its time-out.
    void Ask(int id);
    void AskEnded(int id);
    // WRITE pressed: its button (a click, Return), or the program's call.
    void WritePressed(bool byCall);
    // WRITE of the number shown; unseen when it waited for what the slot
    // holds, which the user has not been shown; bufferRead once the
    // instrument said the edit buffer is still the one shown.
    void Write(bool unseen, bool bufferRead = false);
    // Asks the instrument what the edit buffer holds; BufferRead follows.
    void ReadBuffer(bool unseen);
    void BufferRead();
    // The offer becomes what the edit buffer holds now, or is withdrawn when
    // it holds nothing; the user is told either way.
    void Renew(int id);
    // Names what a WRITE of slot id would replace: the question a later
    // WRITE answers.
    void Question(int id, const juce::String& text);
    // The WRITE that waited goes on.
    void ResumeWrite();
    void Store(int id, const juce::String& name);
    // The image the instrument stores from its edit buffer under the name.
    // Of a setup being read only the name is known; `asShown` takes the
    // setup the screens showed before the read began.
    juce::MemoryBlock Sending(const juce::String& name, bool asShown = false) const;
    // The read-back ended: done only when it returned what was sent.
    void StoreEnded(int id, bool refused, const juce::MemoryBlock& returned,
                    const juce::String& returnedName);
    void closeRenameBox();
    // The rename box's OK: the typed name is taken and the box closes.
    void TakeTypedName();
    void post(juce::uint64 word);
    bool isProgram() const { return writeMode == programMode; }
    int bankType() const { return isProgram() ? ObjType::program : ObjType::setup; }
    DataMBHolderClass& bank() const;
    // The edit buffer a program is written from; nullptr for a setup, or a
    // channel whose buffer holds nothing.
    const ObjProgramEditClass* ChannelBuffer() const;
    // Another instance stored into the number since the dialog showed it:
    // the grid and the status line show it taken, and nothing is written
    // over it unasked (the next WRITE replaces it).
    bool TakenMeanwhile(int id);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteSnd)
};
