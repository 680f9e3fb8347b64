#include "dialogs/ProgBar.h"
#include "dialogs/RecTrn.h"
#include "dialogs/WriteSnd.h"

#include "NameCases.h"
#include "TransferTestSupport.h"
#include "WriteDialogSteps.h"
#include "base/MenuRunner.h"
#include "protocol/FIFO_Class.h"

#include <gtest/gtest.h>

using namespace transfertest;
using cqstest::Offered;
using cqstest::PickNumber;
using cqstest::Questioned;

namespace
{
constexpr int first = 1025;
constexpr int last = 1036;
constexpr int absentId = 1028;
constexpr int refusedId = 1031;

// The 20-byte name of a stored object, trailing blanks removed.
juce::String nameOf(const juce::MemoryBlock& object)
{
    return juce::String(static_cast<const char*>(object.getData()), std::min<size_t>(object.getSize(), 20))
        .trimEnd();
}

bool hasEvent(const WriteSnd& w, int code)
{
    for (auto word : w.events)
        if (EventCode(word) == code) return true;
    return false;
}

class TransferThreads : public TransferTest
{
protected:
    // The simulator holds sample objects of the type at first..last, except
    // absentId; it refuses refusedId, which it holds. The local bank holds other objects at
    // those two IDs and nothing else in the range.
    void prepareRange(int type)
    {
        const auto samples = sampleObjects(type, last - first + 1);
        ASSERT_EQ(static_cast<int>(samples.size()), last - first + 1);
        for (int id = first; id <= last; ++id)
        {
            bank(type).RemoveItem(id);
            if (id != absentId) putSimObject(type, id, samples[static_cast<size_t>(id - first)]);
        }
        sim().setObjectRefused(type, refusedId, true);
        const auto local = localOnly();
        for (int id : {absentId, refusedId})
            ASSERT_TRUE(bank(type).SetItemWithName(id, juce::MemoryBlock(local.begin() + 20, 64),
                                                   juce::MemoryBlock(local.getData(), 20)));
    }

    // Receives first..last of the type through the chooser, as the user does.
    void receiveThroughChooser(RecTrn& chooser, int button)
    {
        chooser.buttons[button]->Action();
        ASSERT_TRUE(pumpUntil([&] { return chooser.progBar != nullptr; }));
        chooser.progBar->fromField.setText(juce::String(first));
        chooser.progBar->toField.setText(juce::String(last));
        chooser.progBar->startButton.Action();
        ASSERT_TRUE(pumpUntil([&] { return chooser.progBar == nullptr; }));
    }

    static juce::MemoryBlock localOnly() { return namedImage("Local only", 64, 3); }

    // The ID the simulator holds nothing in is empty here too; the object it
    // refused keeps the local item.
    void expectRangeEqualsSimulator(int type)
    {
        for (int id = first; id <= last; ++id)
        {
            if (id == absentId)
                EXPECT_FALSE(bank(type).ItemExists(id)) << type << " " << id;
            else if (id == refusedId)
                EXPECT_EQ(bank(type).GetItem(id), localOnly()) << type << " " << id;
            else
                EXPECT_EQ(bank(type).GetItem(id), simObject(type, id)) << type << " " << id;
        }
    }
};
} // namespace

TEST_F(TransferThreads, BulkReceiveOfProgramsSetupsAndFXChainsEqualsTheSimulator)
{
    RecTrn chooser(*state);
    chooser.ShowMe(1024, 704, 2012);
    const std::pair<int, int> kinds[] = {{138, 2}, {155, 3}, {156, 4}};
    for (auto [type, button] : kinds)
    {
        prepareRange(type);
        receiveThroughChooser(chooser, button);
        expectRangeEqualsSimulator(type);
    }
    EXPECT_FALSE(state->receiveToFifo);
    EXPECT_FALSE(state->qn8.fifo->running);
    EXPECT_TRUE(chooser.buttons[0]->isVisible());
}

TEST_F(TransferThreads, ObjectsLongerThanOneChunkArriveWhole)
{
    putSimObject(138, 1500, namedImage("Long One", 5000, 1));
    putSimObject(138, 1501, namedImage("Exactly One Chunk", 2048, 2));
    putSimObject(138, 1502, namedImage("One Past", 2049, 3));
    ProgBar bar(*state, 1024, 704);
    bar.ShowMe(138, 2012, 1, 0);
    bar.fromField.setText("1500");
    bar.toField.setText("1502");
    bar.Start_Receive();
    ASSERT_TRUE(pumpUntil([&] { return !state->qn8.fifo->running; }));
    for (int id : {1500, 1501, 1502}) EXPECT_EQ(bank(138).GetItem(id), simObject(138, id)) << id;
}

TEST_F(TransferThreads, CancelInTheMiddleThenASecondTransferLandsOnlyItsOwnObjects)
{
    for (int id = 1100; id < 1140; ++id) putSimObject(138, id, namedImage("First run", 3000, id));
    for (int id = 1500; id <= 1504; ++id) putSimObject(138, id, namedImage("Second run", 300, id));
    for (int id = 1100; id < 1140; ++id) bank(138).RemoveItem(id);
    // Late answers keep a reply of the first run in flight across the switch.
    sim().setReplyDelayMs(25);

    auto firstRun = std::make_unique<ProgBar>(*state, 1024, 704);
    firstRun->ShowMe(138, 2012, 1, 0);
    firstRun->fromField.setText("1100");
    firstRun->toField.setText("1139");
    firstRun->Start_Receive();
    ASSERT_TRUE(pumpUntil([&] { return bank(138).ItemExists(1102); }));
    firstRun->cancelButton.Action();
    settle();
    firstRun.reset();
    EXPECT_FALSE(state->qn8.fifo->running);
    int storedFirst = 0;
    for (int id = 1100; id < 1140; ++id) storedFirst += bank(138).ItemExists(id) ? 1 : 0;

    ProgBar secondRun(*state, 1024, 704);
    secondRun.ShowMe(138, 2012, 1, 0);
    secondRun.fromField.setText("1500");
    secondRun.toField.setText("1504");
    secondRun.Start_Receive();
    ASSERT_TRUE(pumpUntil([&] { return !state->qn8.fifo->running; }));
    settle();

    for (int id = 1500; id <= 1504; ++id) EXPECT_EQ(bank(138).GetItem(id), simObject(138, id)) << id;
    int storedAfter = 0;
    for (int id = 1100; id < 1140; ++id)
    {
        storedAfter += bank(138).ItemExists(id) ? 1 : 0;
        if (bank(138).ItemExists(id))
        {
            EXPECT_EQ(bank(138).GetItem(id), simObject(138, id)) << id;
        }
    }
    EXPECT_EQ(storedAfter, storedFirst);
    EXPECT_LT(storedFirst, 40);
}

TEST_F(TransferThreads, ClosingTheChooserStopsATransferThatNeverGetsAnAnswer)
{
    putSimObject(155, 1025, namedImage("Setup", 500, 1));
    sim().setStallAfter(0);
    RecTrn chooser(*state);
    chooser.ShowMe(1024, 704, 2012);
    chooser.buttons[3]->Action();
    ASSERT_TRUE(pumpUntil([&] { return chooser.progBar != nullptr; }));
    chooser.progBar->startButton.Action();
    ASSERT_TRUE(pumpUntil([&] { return state->qn8.fifo->running; }));
    // A stalled instrument leaves the receive running for a while.
    pumpFor(50);
    EXPECT_TRUE(state->qn8.fifo->running);
    chooser.progBar->cancelButton.Action();
    ASSERT_TRUE(pumpUntil([&] { return chooser.progBar == nullptr; }));
    EXPECT_FALSE(state->qn8.fifo->running);
    EXPECT_FALSE(state->receiveToFifo);
}

TEST_F(TransferThreads, StoreOfAChannelProgramAndItsReadBack)
{
    const auto edit = sampleObjects(138, 5).back();
    EditBuffer(2, edit);
    for (int id = 1025; id <= 1030; ++id) bank(138).RemoveItem(id);
    const auto other = namedImage("Taken", 40, 1);
    ASSERT_TRUE(bank(138).SetItemWithName(1025, juce::MemoryBlock(other.begin() + 20, 40),
                                          juce::MemoryBlock(other.getData(), 20)));

    WriteSnd w(*state, 11, 1, 2);
    w.ShowMe(0, 0, 1024, 768, 20);
    EXPECT_EQ(w.lcd.number, 1026);
    w.Rename("Stage Piano");
    w.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return hasEvent(w, 26); }));

    juce::MemoryBlock want(edit);
    const char name[] = "Stage Piano         ";
    memcpy(want.getData(), name, 20);
    EXPECT_EQ(simObject(138, 1026), want);
    EXPECT_EQ(bank(138).GetItem(1026), want);
    for (auto word : w.events)
        if (EventCode(word) == 26)
        {
            EXPECT_EQ(EventGroup(word), 11);
            EXPECT_EQ(EventValue(word), 1026);
        }
    EXPECT_FALSE(state->receiveToFifo);
    EXPECT_EQ(w.reader, nullptr);

    bool sawStore = false;
    for (const auto& m : porttest::bytesOf(sim().getReceivedMessages()))
        if (m.size() == 31 && m[5] == 2)
        {
            sawStore = true;
            EXPECT_EQ(Bytes(m.begin(), m.begin() + 12),
                      (Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x08, 0x02, 0x02, 0, 0, 0x11}));
        }
    EXPECT_TRUE(sawStore);
}

// A program's or a setup's name typed in the rename box is stored as the box
// showed it: what the instrument's names cannot hold is not taken, and no
// control character reaches the instrument.
TEST_F(TransferThreads, ATypedNameIsStoredAsTheBoxShowedIt)
{
    sim().withMemory(
        [&](SimMemory& m)
        {
            m.programEdit[2] = sampleObjects(138, 1).back();
            m.setupEdit = sampleObjects(155, 1).back();
        });
    for (const auto& c : cqstest::nameCases())
        for (int mode : {WriteSnd::programMode, WriteSnd::setupMode})
        {
            SCOPED_TRACE(juce::String(c.what) + (mode == WriteSnd::programMode ? ", program" : ", setup"));
            const auto expected = c.taken.substring(0, RenameCnt::maxLength);
            WriteSnd w(*state, mode, 1, 2);
            w.ShowMe(0, 0, 1024, 768, WriteSnd::storeAction);
            w.buttons[2]->Action();
            ASSERT_TRUE(pumpUntil([&] { return w.renameBox != nullptr; }));
            cqstest::typeName(w.renameBox->nameEditor, c.typed);
            EXPECT_EQ(w.renameBox->nameEditor.getText(), expected);
            w.renameBox->okButton.Action();
            ASSERT_TRUE(pumpUntil([&] { return w.renameBox == nullptr; }));
            EXPECT_EQ(w.lcd.objName, expected);

            const int id = w.lcd.number;
            w.buttons[0]->Action();
            ASSERT_TRUE(pumpUntil([&] { return hasEvent(w, 26); }));
            const auto stored = simObject(mode == WriteSnd::programMode ? 138 : 155, id);
            ASSERT_GE(stored.getSize(), 20u);
            const auto name = juce::MemoryBlock(stored.getData(), 20);
            EXPECT_EQ(name.toString(), expected.paddedRight(' ', 20));
            EXPECT_TRUE(cqstest::allPrintable(name));
        }
}

// Two instances on one home folder and one instrument, as a host runs them
// side by side, both open WRITE on the same free number: the second WRITE
// finds the number taken and writes nothing over it unasked; a dialog opened
// afterwards offers the next free number.
TEST_F(TransferThreads, WriteInTwoInstancesNeverOverwritesTheOthersObject)
{
    MidiCntrState other;
    other.midiOut = std::make_unique<MIDI_OUT_Control>();
    other.midiOut->Activate_Port(simulatorOutPort());
    other.Activate_MIDI_IN(simulatorInIndex() + 1);
    ASSERT_TRUE(other.midiInOpen);
    for (auto [mode, type] : {std::pair{WriteSnd::programMode, 138}, std::pair{WriteSnd::setupMode, 155}})
    {
        SCOPED_TRACE(type);
        for (int channel : {0, 1}) EditBuffer(channel, sampleObjects(138, 1).back(), {state.get(), &other});
        EditBuffer(-1, sampleObjects(155, 1).back(), {state.get(), &other});
        WriteSnd here(*state, mode, 1, 0), there(other, mode, 1, 1);
        here.ShowMe(0, 0, 1024, 768, WriteSnd::storeAction);
        there.ShowMe(0, 0, 1024, 768, WriteSnd::storeAction);
        // Both users see the number offered once the instrument said it is
        // free; a WRITE made while a dialog still asks goes on to its offer.
        ASSERT_TRUE(pumpUntil([&] { return Offered(here) && Offered(there); }));
        const int id = here.lcd.number;
        ASSERT_EQ(there.lcd.number, id);

        here.Rename("KeepMe");
        here.buttons[0]->Action();
        ASSERT_TRUE(pumpUntil([&] { return hasEvent(here, 26); }));
        there.Rename("Replacer");
        there.buttons[0]->Action();
        ASSERT_TRUE(pumpUntil([&] { return hasEvent(there, 26) || there.statusLabel.isVisible(); }));
        EXPECT_FALSE(hasEvent(there, 26));
        EXPECT_EQ(there.statusLabel.getText(),
                  "ID# " + juce::String(id) + " now holds KeepMe: WRITE again to replace it");
        EXPECT_EQ(nameOf(simObject(type, id)), "KeepMe");
        EXPECT_EQ(there.grid->holder.GetObjName(id).trim(), "KeepMe");

        WriteSnd later(other, mode, 1, 1);
        later.ShowMe(0, 0, 1024, 768, WriteSnd::storeAction);
        EXPECT_EQ(later.lcd.number, id + 1);

        // Asked again, the user replaces it knowingly.
        cqstest::ReadQuestion();
        there.buttons[0]->Action();
        ASSERT_TRUE(pumpUntil([&] { return hasEvent(there, 26); }));
        EXPECT_EQ(nameOf(simObject(type, id)), "Replacer");
    }
}

// What a slot holds is known only from the instrument's answers, never from
// the bank: the number offered is the first the instrument says is empty,
// the list shows the names it gave and says of a slot never asked that it
// was not, and WRITE into a slot the run has not seen asks the instrument and
// names its object; a second WRITE of the same number is the answer. The
// object read back is known.
TEST_F(TransferThreads, ASlotTheRunHasNotSeenIsWrittenOnlyAfterTheUserIsAsked)
{
    const auto edit = sampleObjects(138, 5).back();
    EditBuffer(2, edit);
    const auto first = namedImage("First", 40, 3), stored = namedImage("On the instrument", 40, 9);
    putSimObject(138, 1025, first);
    putSimObject(138, 1030, stored);
    for (int id = 1025; id <= 2048; ++id) bank(138).RemoveItem(id);

    WriteSnd w(*state, 11, 1, 2);
    w.ShowMe(0, 0, 1024, 768, 20);
    ASSERT_TRUE(pumpUntil([&] { return Offered(w); }));
    EXPECT_EQ(w.lcd.number, 1026) << "the first slot the instrument says is empty";
    EXPECT_EQ(w.grid->NameText(1025), "First") << "the name the instrument gave";
    EXPECT_EQ(w.grid->NameText(1026), "") << "a slot the instrument said is empty";
    for (const int never : {1030, 2048})
        EXPECT_EQ(w.grid->NameText(never), WriteGrid::unaskedText) << never << ": a slot never asked";
    EXPECT_FALSE(bank(138).ItemExists(1025)) << "no object made up for the bank";

    PickNumber(w, 1030);
    w.buttons[0]->Action();
    // The instrument is asked what the slot holds, and the question names it.
    ASSERT_TRUE(pumpUntil([&] { return Questioned(w); }));
    EXPECT_EQ(w.statusLabel.getText(), "ID# 1030 holds On the instrument: WRITE again to replace it");
    settle();
    EXPECT_EQ(simObject(138, 1030), stored) << "nothing written before the answer";

    cqstest::ReadQuestion();
    w.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return hasEvent(w, 26); }));
    EXPECT_NE(simObject(138, 1030), stored);
    EXPECT_EQ(bank(138).GetItem(1030), simObject(138, 1030));
    EXPECT_EQ(state->seenSlots.At(138, 1030).holds, InstrumentSlots::Holds::object) << "read back, so known";
    EXPECT_EQ(simObject(138, 1025), first);
}

namespace
{
// The label shows its text whole, as a label lays it out: every character,
// none squeezed, inside the label's text area.
bool ShownWhole(const juce::Label& label)
{
    const auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds()).toFloat();
    const auto font = label.getFont();
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText(font, label.getText(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         label.getJustificationType(),
                         std::max(1, static_cast<int>(area.getHeight() / font.getHeight())), 1.0f);
    juce::String shown;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        shown << juce::String::charToString(glyphs.getGlyph(i).getCharacter());
    return shown.removeCharacters(" ") == label.getText().removeCharacters(" ") &&
           area.contains(glyphs.getBoundingBox(0, -1, true));
}
} // namespace

// The question names an object of the widest name the instrument gives, and
// a number of four digits, in its box beside the list, never over it.
TEST_F(TransferThreads, TheQuestionStandsWholeInItsBoxBesideTheList)
{
    sim().withMemory([&](SimMemory& m) { m.programEdit[2] = sampleObjects(138, 1).back(); });
    putSimObject(138, 2048, namedImage("WWWWWWWWWWWWWWWWWWWW", 40, 9));
    WriteSnd w(*state, 11, 1, 2);
    w.ShowMe(16, 0, 992, 768, WriteSnd::storeAction);
    ASSERT_TRUE(pumpUntil([&] { return Offered(w); }));
    PickNumber(w, 2048);
    w.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return Questioned(w); }));
    EXPECT_EQ(w.statusLabel.getText(), "ID# 2048 holds WWWWWWWWWWWWWWWWWWWW: WRITE again to replace it");
    EXPECT_TRUE(ShownWhole(w.statusLabel));
    EXPECT_FALSE(w.statusLabel.getBounds().intersects(w.grid->getBounds()));
    EXPECT_TRUE(w.getLocalBounds().reduced(50).contains(w.statusLabel.getBounds())) << "inside the panel";
}

// An answer later than the dialog waits is still the answer to the ask it
// gave up on: the instrument answers in order, and a refusal names no slot,
// so a late "empty" never passes for the next slot's answer.
TEST_F(TransferThreads, ALateAnswerIsNeverTakenForTheNextSlots)
{
    sim().withMemory([&](SimMemory& m) { m.programEdit[2] = sampleObjects(138, 1).back(); });
    const auto farAway = namedImage("Far away", 40, 4);
    putSimObject(138, 1030, farAway);
    for (int id = 1025; id <= 2048; ++id) bank(138).RemoveItem(id);
    WriteSnd w(*state, 11, 1, 2);
    w.ShowMe(16, 0, 992, 768, WriteSnd::storeAction);
    ASSERT_TRUE(pumpUntil([&] { return Offered(w); }));

    // The instrument holds its answers back, longer than the dialog waits.
    sim().holdReplies(true);
    PickNumber(w, 1027);
    w.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return w.statusLabel.getText().startsWith("No answer"); },
                          WriteSnd::askTimeoutMs + cqstest::waitLimitMs));
    PickNumber(w, 1030);
    w.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return w.askingId == 1030; }));
    // The answer about 1027, "empty", comes first.
    sim().holdReplies(false);
    ASSERT_TRUE(pumpUntil([&] { return Questioned(w); }));
    EXPECT_EQ(w.statusLabel.getText(), "ID# 1030 holds Far away: WRITE again to replace it");
    settle();
    EXPECT_EQ(simObject(138, 1030), farAway);
}

TEST_F(TransferThreads, StoreOfTheSetupReadsItBack)
{
    const auto setup = sampleObjects(155, 2).back();
    EditBuffer(-1, setup);
    for (int id = 1025; id <= 1030; ++id) bank(155).RemoveItem(id);

    WriteSnd w(*state, 14, 1, 0);
    w.ShowMe(0, 0, 1024, 768, 20);
    ASSERT_EQ(w.lcd.number, 1025);
    w.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return hasEvent(w, 26); }));
    EXPECT_EQ(bank(155).GetItem(1025), simObject(155, 1025));
    EXPECT_EQ(bank(155).GetItemNoName(1025), juce::MemoryBlock(setup.begin() + 20, setup.getSize() - 20));
}

TEST_F(TransferThreads, RefusedReadBackKeepsTheItemAndReportsTheStoreAsNotConfirmed)
{
    EditBuffer(0, sampleObjects(138, 2).back());
    sim().setObjectRefused(138, 1030, true);
    const auto local = namedImage("Keep me", 90, 8);
    ASSERT_TRUE(bank(138).SetItemWithName(1030, juce::MemoryBlock(local.begin() + 20, 90),
                                          juce::MemoryBlock(local.getData(), 20)));

    WriteSnd w(*state, 11, 1, 0);
    w.ShowMe(0, 0, 1024, 768, 20);
    ASSERT_TRUE(pumpUntil([&] { return Offered(w); }));
    PickNumber(w, 1030);
    // An object the instrument would not name is still named as there.
    w.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return Questioned(w); }));
    EXPECT_EQ(w.statusLabel.getText(), "ID# 1030 is taken: WRITE again to replace it");
    cqstest::ReadQuestion();
    w.buttons[0]->Action();
    ASSERT_TRUE(pumpUntil([&] { return w.notConfirmed; }));
    settle();
    EXPECT_EQ(bank(138).GetItem(1030), local);
    EXPECT_FALSE(hasEvent(w, 26));
    EXPECT_TRUE(w.statusLabel.isVisible());
    EXPECT_EQ(w.reader, nullptr);
    EXPECT_FALSE(state->receiveToFifo);
}

TEST_F(TransferThreads, ReadBackIsReportedEvenWhileTheRenameBoxIsOpen)
{
    EditBuffer(4, sampleObjects(138, 3).back());
    WriteSnd w(*state, 11, 1, 4);
    w.ShowMe(0, 0, 1024, 768, 20);
    ASSERT_TRUE(pumpUntil([&] { return Offered(w); }));
    const int id = w.lcd.number;
    w.buttons[0]->Action();
    // Slow replies keep the read-back running while the rename box opens.
    ASSERT_TRUE(pumpUntil([&] { return w.storingId == id; }));
    sim().setReplyDelayMs(1000);
    // The read-back under way.
    ASSERT_TRUE(pumpUntil([&] { return w.storingId == id && w.reader != nullptr; }));
    w.ChangeName("Renaming");
    ASSERT_TRUE(w.renaming);
    ASSERT_TRUE(pumpUntil([&] { return hasEvent(w, 26); }));
    EXPECT_TRUE(bank(138).ItemExists(id));
    EXPECT_TRUE(w.renaming);
}

TEST_F(TransferThreads, ReadBackOpensTheStoredObjectOnlyForProgramsAndSetups)
{
    const auto before = sim().getReceivedMessages().size();
    state->Get_Written_Obj(2, 0);
    state->Get_Written_Obj(5, 1100);
    EXPECT_FALSE(state->qn8.fifo->running);
    state->Get_Written_Obj(2, 1100);
    EXPECT_TRUE(state->qn8.fifo->running);
    EXPECT_EQ(state->qn8.fifo->ioiMode, FIFO_Class::GET_ONE);
    EXPECT_EQ(state->qn8.fifo->currentType, 138);
    ASSERT_TRUE(sim().waitForMessages(before + 1, porttest::timeoutMs));
    const auto got = porttest::bytesOf(sim().getReceivedMessages());
    ASSERT_EQ(got.size(), before + 1);
    EXPECT_EQ(got.back(),
              (Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x4C, 0x08, 0xF7}));
}

TEST_F(TransferThreads, CategoryPickGoesToTheInstrumentsEditBufferAndADismissalSendsNothing)
{
    WriteSnd w(*state, 11, 1, 6);
    w.ShowMe(0, 0, 1024, 768, 20);
    int answer = 0;
    MenuRunner::SetAnswererForTests([&](const juce::PopupMenu&) { return answer; });
    w.Change_CategoryM();
    settle();
    answer = 5; // main category 4
    w.Change_CategoryM();
    settle();
    MenuRunner::SetAnswererForTests({});
    EXPECT_EQ(w.lcd.mainCat, 4);

    const juce::uint8 marker[] = {0xF0, 0x7D, 0x01, 0xF7};
    state->midiOut->Send_SYSEX(juce::MemoryBlock(marker, sizeof(marker)));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const auto got = sim().getReceivedMessages();
            return !got.empty() && porttest::bytesOf(got.back()) == Bytes{0xF0, 0x7D, 0x01, 0xF7};
        }));
    const auto edits = sim().getQarEdits(6);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].domain, 1);
    EXPECT_EQ(edits[0].param, 0);
    EXPECT_EQ(edits[0].value, 4);
}
