/*
 * Plays the instrument's side of an object transfer: hand-built replies are put into the client's
 * queue, and the tests check what the dialog shows, what the program bank stores and which ID is
 * asked for next. An accepted info reply sets the name and size, load chunks then fill the buffer
 * up to that size, and the finished object is stored before the client moves to the next ID. The
 * dialog, the client and the bank share one central state, and settle() must run after a reply is
 * queued for it to take effect. The later tests cover the chooser that opens the dialog, the store
 * request's bytes and the write dialog.
 */
#include "dialogs/ProgBar.h"
#include "dialogs/RecTrn.h"
#include "dialogs/WriteSnd.h"

#include "TransferTestSupport.h"
#include "protocol/FIFO_Class.h"

#include <gtest/gtest.h>

using namespace transfertest;

namespace
{
// A received copy (no F0) of an IOI_INFO.
juce::MemoryBlock infoMessage(int type, int id, int size, const char* name)
{
    // Numbers are split into 7-bit parts, lowest first. Type 138 becomes 10, 1 and ID 1025 becomes
    // 1, 8; a size of 3000 becomes 56, 23, 0, since 23 * 128 + 56 = 3000.
    Bytes b{0x07,
            0x42,
            0x01,
            0x00,
            0x5A,
            0x05,
            0x00,
            type & 0x7F,
            type >> 7,
            id & 0x7F,
            id >> 7,
            size % 16384 % 128,
            size % 16384 / 128,
            size / 16384,
            0};
    // The name field is 20 bytes wide: shorter names are padded with blanks and longer ones are
    // cut.
    for (size_t i = 0; i < 20; ++i) b.push_back(i < strlen(name) ? name[i] : ' ');
    b.push_back(0xF7);
    return porttest::blockOf(b);
}

// A received copy of an IOI_LOAD: the sender's body with the head in place of its placeholders.
juce::MemoryBlock loadMessage(int type, int id, int offset, const juce::MemoryBlock& data)
{
    // Format_Object takes the offset before the type and ID, unlike this helper. Using the
    // sender's own formatter keeps the data packing the same on both sides.
    auto m = FIFO_Class::Format_Object(data, offset, type, id);
    const juce::uint8 head[] = {0x07, 0x42, 0x01, 0x00};
    m.copyFrom(head, 0, sizeof(head));
    return m;
}

// Builds a chunk, then overwrites its length field at bytes 14 to 16, lowest part first, so that a
// test chooses the announced length itself. 1452 becomes 44, 11, 0.
juce::MemoryBlock loadWithLengthField(int type, int id, int offset, int lengthField,
                                      const juce::MemoryBlock& data)
{
    auto m = loadMessage(type, id, offset, data);
    m[14] = static_cast<char>(lengthField % 128);
    m[15] = static_cast<char>(lengthField / 128 % 128);
    m[16] = static_cast<char>(lengthField / 16384);
    return m;
}

// A refusal, too short to name an object. The same bytes serve for 1026 and for 2048, so the
// client has to apply them to the ID it is currently on.
const juce::uint8 nackBytes[] = {0x07, 0x42, 0x01, 0x00, 0x5A, 0x03, 0x03, 0xF7};

class TransferDialogTest : public apptest::AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        state = std::make_unique<MidiCntrState>();
        // Fills the program bank with the factory objects; the spool and write dialog tests rely
        // on program 1 being there.
        state->qn8.Preload_Factory_Objects(138);
        bar = std::make_unique<ProgBar>(*state, 1024, 704);
    }

    void TearDown() override
    {
        // The dialog was built on the state and stops its transfer there when it closes, so it has
        // to go first.
        bar.reset();
        state.reset();
    }

    // Queues one reply as if it had been received and lets the dialog handle it. The lock covers
    // just the queueing and is released before settle().
    void deliver(const juce::MemoryBlock& m)
    {
        {
            const juce::ScopedLock sl(state->stateLock);
            state->qn8.fifo->RECEIVE_DATA(m);
        }
        settle();
    }

    FIFO_Class& client() { return *state->qn8.fifo; }
    DataMBHolderClass& programs() { return state->qn8.programBank->store; }

    std::unique_ptr<MidiCntrState> state;
    std::unique_ptr<ProgBar> bar;
};
} // namespace

TEST_F(TransferDialogTest, DefaultRangesAndTitlesByType)
{
    struct Case
    {
        int type, direction;
        const char* title;
        int from, to;
    };
    // The default range depends on the type: four of these open on 1025 to 2048, the two
    // table-like ones on 1 to 2560. The unknown type 168 has an empty name, which leaves the title
    // with a trailing blank, and gets 0 to 1025.
    const Case cases[] = {
        {138, 2012, "Receive Programs", 1025, 2048},
        {155, 2012, "Receive Multi", 1025, 2048},
        {156, 2013, "Transmit FX Chains", 1025, 2048},
        {133, 2012, "Receive Keymaps", 1025, 2048},
        {103, 2012, "Receive Intonation Table", 1, 2560},
        {164, 2013, "Transmit Velocity Patterns", 1, 2560},
        {168, 2012, "Receive ", 0, 1025},
    };
    for (const auto& c : cases)
    {
        ProgBar b(*state, 1024, 704);
        b.ShowMe(c.type, c.direction, 1, 0);
        EXPECT_EQ(b.titleLabel.getText(), c.title);
        EXPECT_EQ(b.fromField.getText(), juce::String(c.from)) << c.type;
        EXPECT_EQ(b.toField.getText(), juce::String(c.to)) << c.type;
        EXPECT_FALSE(b.allObjects);
    }

    ProgBar all(*state, 1024, 704);
    // 999 is a request for all objects rather than a type of its own: the dialog begins with type
    // 138 and hides the range fields.
    all.ShowMe(999, 2012, 1, 0);
    EXPECT_TRUE(all.allObjects);
    EXPECT_EQ(all.objType, 138);
    EXPECT_FALSE(all.fromField.isVisible());
    EXPECT_EQ(all.titleLabel.getText(), "Receive Programs");
}

// A range of numbers within the type's IDs starts the read as typed; any
// other is refused on the status line and starts nothing.
TEST_F(TransferDialogTest, StartTakesARangeOfTheTypesIdsAndRefusesAnyOther)
{
    struct Case
    {
        int type;
        const char* from;
        const char* to;
        const char* refusal; // none: the range is read
    };
    // The upper limit varies with the type: 2048, 8192 or 16383. From is judged before To, so 0 to
    // 5000 is refused for its From although both ends are outside, and 3000 to 10 is reported as
    // out of range rather than as reversed.
    const Case cases[] = {
        {138, "1", "2048", nullptr},
        {138, " 1200 ", "1200", nullptr},
        {155, "1025", "1100", nullptr},
        {156, "8000", "8192", nullptr},
        {133, "1025", "5000", nullptr},
        {168, "1", "16383", nullptr},
        {138, "0", "5000", "From ID# 0 lies outside 1 to 2048"},
        {138, "3000", "10", "From ID# 3000 lies outside 1 to 2048"},
        {155, "1200", "1100", "To ID# lies below From ID#"},
        {156, "8000", "9000", "To ID# 9000 lies outside 1 to 8192"},
        {133, "20000", "30000", "From ID# 20000 lies outside 1 to 16383"},
        {168, "abc", "17000", "From ID# is not a number"},
        {138, "12x", " 40", "From ID# is not a number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.type) + " " + c.from + " " + c.to);
        ProgBar b(*state, 1024, 704);
        b.ShowMe(c.type, 2012, 1, 0);
        b.fromField.setText(c.from);
        b.toField.setText(c.to);
        b.Start_Receive();
        if (c.refusal != nullptr)
        {
            EXPECT_EQ(b.statusLabel.getText(), c.refusal);
            EXPECT_TRUE(b.fromField.isEnabled());
            EXPECT_TRUE(b.startButton.isVisible());
            EXPECT_FALSE(client().running);
            continue;
        }
        // Blanks around a number are accepted, and the fields are rewritten from the parsed value:
        // \" 1200 \" comes back as \"1200\".
        const int from = juce::String(c.from).trim().getIntValue(),
                  to = juce::String(c.to).trim().getIntValue();
        EXPECT_EQ(b.fromField.getText(), juce::String(from));
        EXPECT_EQ(b.toField.getText(), juce::String(to));
        EXPECT_EQ(b.fromId, from);
        EXPECT_EQ(b.toId, to);
        EXPECT_FALSE(b.fromField.isEnabled());
        EXPECT_FALSE(b.startButton.isVisible());
        // Cancel moves onto the place of the hidden start button.
        EXPECT_EQ(b.cancelButton.getBounds(), b.startButton.getBounds());
        // A type the dialog does not know is asked for as programs.
        EXPECT_EQ(client().currentType, c.type == 168 ? 138 : c.type);
        EXPECT_TRUE(client().running);
    }
    // Each dialog stopped its transfer when it closed.
    EXPECT_FALSE(client().running);
}

TEST_F(TransferDialogTest, RepliesForAnotherObjectOrOffsetAreIgnoredAndChunksAddOnlyWhatIsMissing)
{
    // A reply left over from before the start is dropped with the queue.
    {
        const juce::ScopedLock sl(state->stateLock);
        // This reply matches the type and first ID about to be read, so it would be accepted if
        // the start did not empty the queue.
        client().RECEIVE_DATA(infoMessage(138, 1025, 5, "Stale"));
    }
    bar->ShowMe(138, 2012, 1, 0);
    bar->fromField.setText("1025");
    bar->toField.setText("1026");
    bar->Start_Receive();
    settle();
    EXPECT_EQ(client().objectSize, 0);
    EXPECT_TRUE(bar->reader.objName.isEmpty());

    // Each of these two replies differs from the requested object in one field, which shows that
    // the ID and the type are both compared.
    deliver(infoMessage(138, 1026, 10, "Other ID"));
    deliver(infoMessage(155, 1025, 10, "Other type"));
    EXPECT_EQ(client().objectSize, 0);
    EXPECT_TRUE(bar->reader.objName.isEmpty());

    deliver(infoMessage(138, 1025, 3000, "Wide Strings"));
    EXPECT_EQ(client().objectSize, 3000);
    // The name is shown with its padding, all 20 characters of it.
    EXPECT_EQ(bar->statusLabel.getText(), "Receiving ID#: 1025 Wide Strings        ");

    const auto object = cqstest::patternBytes(3000, 5);
    deliver(loadMessage(138, 1025, 100, cqstest::patternBytes(2048, 1))); // not the offset gathered so far
    deliver(loadMessage(138, 1026, 0, cqstest::patternBytes(2048, 1)));   // not the object being read
    EXPECT_EQ(client().objectBuffer.getSize(), 0u);
    // The first accepted chunk brings 2048 of the 3000 bytes and leaves 952 to come.
    deliver(loadMessage(138, 1025, 0, juce::MemoryBlock(object.begin(), 2048)));
    EXPECT_EQ(client().objectBuffer.getSize(), 2048u);
    // A last chunk longer than the object lacks completes the object at its size.
    juce::MemoryBlock tail(object.begin() + 2048, 952);
    // The chunk now holds 952 + 500 = 1452 bytes and announces that length. The extra 500 use
    // another pattern, so any of them reaching the bank would show in the comparison.
    tail.append(cqstest::patternBytes(500, 9).getData(), 500);
    deliver(loadWithLengthField(138, 1025, 2048, 1452, tail));

    const auto stored = programs().GetItemNoName(1025);
    ASSERT_EQ(stored.getSize(), 3000u);
    EXPECT_EQ(stored, object);
    EXPECT_EQ(programs().GetObjName(1025).substring(0, 12), "Wide Strings");
    EXPECT_EQ(client().currentId, 1026);
}

TEST_F(TransferDialogTest, RefusalRemovesTheLocalItemAndTheLastIdEndsTheRange)
{
    // The item must exist beforehand, or its absence after the refusal would prove nothing.
    ASSERT_TRUE(programs().SetItemWithName(1026, cqstest::patternBytes(400, 3),
                                           juce::MemoryBlock("Doomed              ", 20)));
    int cancels = 0;
    struct Counter : juce::ChangeListener
    {
        int& n;
        explicit Counter(int& c) : n(c) {}
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++n; }
    } counter(cancels);
    bar->cancelButton.addChangeListener(&counter);

    bar->ShowMe(138, 2012, 1, 0);
    bar->fromField.setText("1026");
    bar->toField.setText("1027");
    bar->Start_Receive();
    deliver(juce::MemoryBlock(nackBytes, sizeof(nackBytes)));
    EXPECT_FALSE(programs().ItemExists(1026));
    // The client has already moved on to 1027 while the status line still names the refused ID.
    EXPECT_EQ(bar->statusLabel.getText(), "Checking...  ID#: 1026");
    EXPECT_EQ(client().currentId, 1027);

    // The last ID: the bar is full while it is read.
    deliver(infoMessage(138, 1027, 10, "Last"));
    EXPECT_EQ(bar->barFill.getWidth(), 384);
    // Ten bytes complete the announced size, so this one chunk both stores the object and ends the
    // range.
    deliver(loadMessage(138, 1027, 0, cqstest::patternBytes(10, 2)));
    EXPECT_EQ(programs().GetItemNoName(1027), cqstest::patternBytes(10, 2));
    EXPECT_FALSE(client().running);
    settle();
    // Nobody pressed the button: the dialog sends the cancel message itself when the range is
    // done, and sends it once.
    EXPECT_EQ(cancels, 1);

    // Late replies after the end change nothing.
    deliver(juce::MemoryBlock(nackBytes, sizeof(nackBytes)));
    // A refusal handled now would remove 1027, and this chunk would replace its content with a
    // different pattern; the stopped client must do neither.
    deliver(loadMessage(138, 1027, 0, cqstest::patternBytes(10, 9)));
    EXPECT_EQ(programs().GetItemNoName(1027), cqstest::patternBytes(10, 2));
    EXPECT_TRUE(programs().ItemExists(1027));
    // The dialog belongs to the fixture and outlives this local listener.
    bar->cancelButton.removeChangeListener(&counter);
}

TEST_F(TransferDialogTest, CancelStopsTheClientSoLateRepliesStoreNothing)
{
    bar->ShowMe(138, 2012, 1, 0);
    bar->fromField.setText("1030");
    bar->toField.setText("1040");
    bar->Start_Receive();
    // The size is known after this reply, so the ten-byte chunk sent after the cancel would
    // complete and store the object if the client were still running.
    deliver(infoMessage(138, 1030, 10, "In flight"));
    bar->cancelButton.Action();
    settle();
    EXPECT_FALSE(client().running);
    deliver(loadMessage(138, 1030, 0, cqstest::patternBytes(10, 4)));
    EXPECT_FALSE(programs().ItemExists(1030));
}

TEST_F(TransferDialogTest, AllObjectsChainReadsEveryTypeOverTheFirstRange)
{
    bar->ShowMe(999, 2012, 1, 0);
    bar->Start_Receive();
    std::vector<int> types;
    // Ten types are expected; the limit of 12 makes a chain that does not stop fail instead of
    // hanging.
    for (int i = 0; i < 12 && client().running; ++i)
    {
        types.push_back(client().currentType);
        // The range of the first type is kept along the chain, even for 103, which opens on 1 to
        // 2560 when chosen alone.
        EXPECT_EQ(client().firstId, 1025);
        EXPECT_EQ(client().lastId, 2048);
        // Ending the range moves the chain on.
        const juce::ScopedLock sl(state->stateLock);
        // Jumping to the last ID lets one refusal end the type, instead of one for each of the
        // 1024 IDs.
        client().currentId = 2048;
        client().RECEIVE_DATA(juce::MemoryBlock(nackBytes, sizeof(nackBytes)));
        // The lock is still held here. It is re-entrant, so a handler running on this thread can
        // take it again.
        settle();
    }
    EXPECT_EQ(types, (std::vector<int>{138, 149, 156, 155, 133, 158, 103, 163, 164, 112}));
    EXPECT_EQ(bar->titleLabel.getText(), "Receive Songs");
}

TEST_F(TransferDialogTest, NamesOfTypesActionsAndRefusals)
{
    EXPECT_EQ(ProgBar::Object_Name(163), "Shift Patterns");
    EXPECT_EQ(ProgBar::Object_Name(168), "");
    EXPECT_EQ(ProgBar::Object_Action(0x20), "Open Object");
    EXPECT_EQ(ProgBar::Object_Action(786), "Get Bank");
    EXPECT_EQ(ProgBar::Object_Action(788), "");
    EXPECT_EQ(ProgBar::Resp_Nack_Text(7), "Nack_size_or_offset_bad");
    EXPECT_EQ(ProgBar::Resp_Nack_Text(5), "");
}

TEST_F(TransferDialogTest, SpoolOfABankItemIsBuiltButNothingIsSent)
{
    ASSERT_TRUE(programs().ItemExists(1));
    // The result is false here as well as for the two calls below, so it does not tell whether a
    // spool was built. The evidence is in spoolEnds, whose last entry must equal the spool's size.
    EXPECT_FALSE(bar->Get_Spool(138, 1));
    EXPECT_GE(bar->spoolEnds.size(), 3);
    EXPECT_EQ(bar->spoolEnds.getLast(), static_cast<int>(bar->spool.getSize()));
    EXPECT_FALSE(bar->Get_Spool(151, 1));
    EXPECT_FALSE(bar->Get_Spool(138, 2000));
}

TEST_F(TransferDialogTest, ChooserOffersFourKindsAndOpensTheDialogOverItself)
{
    RecTrn r(*state);
    r.ShowMe(1024, 704, 2012);
    EXPECT_EQ(r.getBounds(), juce::Rectangle<int>(0, 64, 1024, 704));
    struct Want
    {
        const char* caption;
        int id;
        juce::Rectangle<int> bounds;
        bool visible;
    };
    // The order matters because the tests press buttons by index: 0 closes, 2 is Programs and 4 is
    // FX Chains. All Objects keeps its place in the array although it is hidden.
    const Want want[] = {
        {"CLOSE", 1111, {660, 240, 100, 30}, true},    {"All Objects", 999, {120, 40, 140, 30}, false},
        {"Programs", 138, {120, 90, 140, 30}, true},   {"Multi", 155, {120, 140, 140, 30}, true},
        {"FX Chains", 156, {120, 190, 140, 30}, true}, {"Key Maps", 133, {120, 240, 140, 30}, true},
    };
    ASSERT_EQ(r.buttons.size(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(r.buttons[i]->caption, want[i].caption);
        EXPECT_EQ(r.buttons[i]->id, want[i].id);
        EXPECT_EQ(r.buttons[i]->getBounds(), want[i].bounds);
        EXPECT_EQ(r.buttons[i]->isVisible(), want[i].visible);
    }

    r.buttons[4]->Action();
    settle();
    ASSERT_NE(r.progBar, nullptr);
    EXPECT_TRUE(r.progBar->isVisible());
    EXPECT_EQ(r.progBar->titleLabel.getText(), "Receive FX Chains");
    // The flag is set while the receive dialog is open and cleared when it closes.
    EXPECT_TRUE(state->receiveToFifo);
    EXPECT_FALSE(r.buttons[0]->isVisible());

    r.progBar->cancelButton.Action();
    // The click only sends a message; the chooser drops the dialog later, when that message is
    // handled, so the test has to wait for it.
    ASSERT_TRUE(pumpUntil([&] { return r.progBar == nullptr; }));
    EXPECT_FALSE(state->receiveToFifo);
    EXPECT_TRUE(r.buttons[0]->isVisible());

    r.buttons[0]->Action();
    settle();
    EXPECT_EQ(r.eventCode, 1111);
}

TEST_F(TransferDialogTest, TransmitShowsItsTitleButStartsNothing)
{
    RecTrn r(*state);
    r.ShowMe(1024, 704, 2013);
    r.buttons[2]->Action();
    settle();
    ASSERT_NE(r.progBar, nullptr);
    EXPECT_EQ(r.progBar->titleLabel.getText(), "Transmit Programs");
    r.progBar->startButton.Action();
    settle();
    // In direction 2013 the start button leaves the client idle and the fields editable, whereas a
    // receive would lock them.
    EXPECT_FALSE(client().running);
    EXPECT_TRUE(r.progBar->fromField.isEnabled());
}

TEST_F(TransferDialogTest, StoreRequestCarriesTypeNumberChannelAndSixteenNameCodes)
{
    auto name = [](const juce::String& text)
    {
        Bytes b;
        for (auto c : text) b.push_back(static_cast<int>(c));
        return b;
    };
    auto request = [&](int type, int id, int bank, const juce::String& n)
    { return porttest::bytesOf(state->StoreRequest(type, id, bank, 0, 0, n)); };

    // The object number goes out high part first, the reverse of the info reply: 1100 = 8 * 128 +
    // 76 gives 0x08, 0x4C. The type 2 stands before it and the bank 3 after it.
    Bytes want{0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x08, 0x4C, 0x03, 0x00, 0x00, 0x11};
    for (int b : name("Warm Pad  Choir  ")) want.push_back(b);
    // Twelve head bytes and 16 name codes make 28. The text has 17 characters, so its last blank
    // is cut here, just as the request must drop everything past the sixteenth.
    want.resize(28);
    for (int b : {0x00, 0x00, 0xF7}) want.push_back(b);
    EXPECT_EQ(request(2, 1100, 3, "Warm Pad  Choir  X"), want);
    EXPECT_EQ(want.size(), 31u);

    const auto setup = request(11, 1025, 0, "Gig");
    EXPECT_EQ(Bytes(setup.begin() + 5, setup.begin() + 12),
              (Bytes{0x0B, 0x08, 0x01, 0x00, 0x00, 0x00, 0x11}));
    EXPECT_EQ(Bytes(setup.begin() + 12, setup.begin() + 28), name("Gig             "));

    // Characters other than printable ASCII go out as blanks.
    const auto odd =
        request(2, 1025, 0, juce::String::fromUTF8("A\xc3\xa9") + juce::String::charToString(5) + "B");
    // The accented letter takes two bytes in UTF-8 but counts as one character, so it gives one
    // blank and the control character gives the other.
    EXPECT_EQ(Bytes(odd.begin() + 12, odd.begin() + 16), name("A  B"));

    // Number 0 yields an empty message.
    EXPECT_TRUE(request(2, 0, 0, "x").empty());
    // A number the two bytes cannot carry goes to the end of the user range.
    const auto high = request(2, 20000, 0, "x");
    // Two 7-bit parts reach 16383 at most, so 20000 is replaced by 2048, which is 16 * 128 and
    // goes out as 0x10, 0x00.
    EXPECT_EQ(Bytes(high.begin() + 6, high.begin() + 8), (Bytes{0x10, 0x00}));
}

TEST_F(TransferDialogTest, WriteDialogOpensOnTheFirstFreeUserNumberAndFollowsTheGrid)
{
    // Fills the gaps in the user range and leaves existing programs alone, so that no free number
    // remains.
    for (int id = 1025; id <= 2048; ++id)
    {
        if (!programs().ItemExists(id))
        {
            ASSERT_TRUE(programs().SetItemWithName(id, cqstest::patternBytes(30, id),
                                                   juce::MemoryBlock("Filled              ", 20)));
        }
    }
    {
        WriteSnd full(*state, 11, 1, 0);
        full.ShowMe(0, 0, 1024, 768, 20);
        // With nothing free the dialog falls back to the start of the user range.
        EXPECT_EQ(full.lcd.number, 1025);
    }
    programs().RemoveItem(1031);
    programs().RemoveItem(1040);
    WriteSnd w(*state, 11, 1, 0);
    w.ShowMe(0, 0, 1024, 768, 20);
    // Of the two numbers just freed, the lower one is chosen.
    EXPECT_EQ(w.lcd.number, 1031);
    const auto shownName = w.lcd.objName;
    // The name is that of program 1, not of the empty destination, and it stays when the
    // destination number changes.
    EXPECT_EQ(shownName, programs().GetObjName(1));

    w.PrgSelMessage(MakeEventWord(7, 11, 11, 0, 1500));
    EXPECT_EQ(w.lcd.number, 1500);
    // The word differs from the accepted one in its first field and its number; code 88 is
    // ignored, so 1600 is not taken over.
    w.PrgSelMessage(MakeEventWord(88, 11, 11, 0, 1600));
    EXPECT_EQ(w.lcd.number, 1500);
    EXPECT_EQ(w.lcd.objName, shownName);

    w.Rename("Short");
    // The stored name is padded to 16 characters, the width of the name in a store request, while
    // the display keeps it as typed.
    EXPECT_EQ(w.newName, "Short           ");
    EXPECT_EQ(w.lcd.objName, "Short");

    w.buttons[1]->Action();
    settle();
    ASSERT_EQ(w.events.size(), 1);
    // The press leaves a single event word with code 13 in the dialog's queue.
    EXPECT_EQ(w.events[0], MakeEventWord(13, 0, 0, 0, 0));
}
