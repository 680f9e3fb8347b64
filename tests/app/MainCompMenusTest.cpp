/*
 * Runs the menus with scripted answers instead of a user. A MenuAnswer picks an entry by its text
 * and records what was offered, and a DialogAnswer hands over a file and keeps the request. Both
 * have to be in place before the action that opens the menu and stay until the message loop has
 * handled it, which is why a settle or a pumpUntil follows inside the same scope. The outcome is
 * then read from the parameter table, the edit buffer, the slot bank or the bytes on disk. Files
 * to load are made by serialising the processor with one table row changed for the moment.
 */
#include "ByteHelpers.h"
#include "MenuAnswer.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "app/ReplaceQuestion.h"
#include "app/ScreensFixture.h"
#include "base/BarCode.h"
#include "base/PanelId.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

// The main window's pop-up menus, the arrangement files they load and save,
// and the host program-slot dialog.
namespace
{
using APT = AutoParamTable;
using cqstest::MenuAnswer;
using cqstest::settle;

// Answers file dialogs with one file (none: cancelled), keeping the requests.
struct DialogAnswer
{
    explicit DialogAnswer(std::optional<juce::File> file)
    {
        // The installed answerer holds `this`, so the object must stay where it was built. The
        // destructor puts an empty function in its place, and two of these must not overlap, as
        // the inner one's end would also take away the outer one's answers.
        FileMan::SetDialogAnswererForTests(
            [this, file](const FileMan::DialogRequest& r)
            {
                // The request is kept before the answer is given, so a cancelled dialog counts as
                // asked too.
                requests.push_back(r);
                return file;
            });
    }
    ~DialogAnswer() { FileMan::SetDialogAnswererForTests({}); }
    std::vector<FileMan::DialogRequest> requests;
};

struct Menus : cqstest::ScreensFixture
{
    int value(int row)
    {
        // The table is read under the state lock, so a test must not hold a value across a settle
        // and take it for current: each check reads again.
        const juce::ScopedLock sl(state.stateLock);
        return state.autoParam.Value(row);
    }

    // An arrangement file whose arrangement names program `program` on
    // channel 1, as the screens would save it.
    juce::MemoryBlock arrangementWith(int program)
    {
        // The row is changed only while the state is serialised and then put back. A later load
        // can therefore be told from the preparation: after arrangementWith(300) the table still
        // holds the old program, and only loading the block brings 300.
        const int before = value(APT::ChannelRow(0, ParamRows::program));
        state.autoParam.SetValue(APT::ChannelRow(0, ParamRows::program), program);
        juce::MemoryBlock block;
        processor.getCurrentProgramStateInformation(block);
        state.autoParam.SetValue(APT::ChannelRow(0, ParamRows::program), before);
        return block;
    }

    // Only builds a path inside the fixture's folder; nothing is created on disk, so a test that
    // needs the file must write it first.
    juce::File file(const char* name) const { return folder.root.getChildFile(name); }
};
} // namespace

// The About entry works as a switch, so the order matters: the first block opens the panel, the
// loop shows that other answers leave it open, and the last choice closes it.
TEST_F(Menus, TheFileMenuCarriesTheSlotNameAndOpensAbout)
{
    state.hostProgram = 2;
    state.plugBank.Set_Program_Name(2, "Evening");
    // The entry carries the slot name at its full width of 24 characters: "Evening" has 7, so 17
    // spaces follow. The same padded text is needed below to choose the entry, since a MenuAnswer
    // goes by the text.
    const juce::String save = "Save Evening" + juce::String::repeatedString(" ", 17);
    {
        MenuAnswer answer("About");
        main->Action_AppBar(BarCode::fileMenu);
        settle();
        juce::StringArray expected;
        // The empty third string belongs to the expected list: the menu reports four items, with
        // an empty one between Save and About.
        expected.addArray({juce::String("Load Arrangement"), save, juce::String(), juce::String("About")});
        EXPECT_EQ(answer.offered, expected);
    }
    EXPECT_TRUE(main->aboutShown);
    ASSERT_NE(main->aboutPanel, nullptr);
    EXPECT_FALSE(main->aboutPanel->isSplash);

    // Load and Save, and a dismissed menu, change nothing.
    for (const juce::String& choice : {juce::String("Load Arrangement"), save, juce::String()})
    {
        MenuAnswer answer(choice);
        main->showFileMenu();
        settle();
        // Proves that the menu did open; without this, a menu that never came up would pass as one
        // that changed nothing.
        EXPECT_EQ(answer.shown, 1);
        EXPECT_TRUE(main->aboutShown);
    }
    // About again closes it.
    MenuAnswer answer("About");
    main->showFileMenu();
    settle();
    EXPECT_FALSE(main->aboutShown);
    settle();
}

TEST_F(Menus, AnArrangementIsSavedAndLoadedThroughTheDialogs)
{
    // Save: a save dialog for one arrangement, named Untitled by default.
    const auto saved = file("Saved.cadraqsarr");
    {
        // The entry texts must match the menu's letter for letter, including the spelling
        // "Arragement", while the dialog titles checked below spell the word in full.
        MenuAnswer answer("Save Current Arragement");
        DialogAnswer dialog(saved);
        main->Action_AppBar(BarCode::arrangementMenu);
        settle();
        EXPECT_EQ(answer.offered, juce::StringArray({"Save Current Arragement", "Load Arragement"}));
        // Asserted rather than expected, because the lines after it index the first request.
        ASSERT_EQ(dialog.requests.size(), 1u);
        EXPECT_EQ(dialog.requests[0].mode, FileMan::saveDialog);
        EXPECT_EQ(dialog.requests[0].title, "Save Arrangement");
        EXPECT_EQ(dialog.requests[0].start.getFileName(), "Untitled");
    }
    juce::MemoryBlock current;
    // Serialised after the save, with nothing changed in between, so the file must hold exactly
    // these bytes.
    processor.getCurrentProgramStateInformation(current);
    juce::MemoryBlock written;
    ASSERT_TRUE(saved.loadFileAsData(written));
    EXPECT_EQ(written, current);

    // Load: the arrangement's program reaches channel 1.
    const auto other = file("Other.cadraqsarr");
    // Two blocks are made, one for the pointer and one for the size. Both temporaries live until
    // the whole statement ends, so the pointer is still valid during the write, and both have the
    // same size because the row is restored after each.
    ASSERT_TRUE(other.replaceWithData(arrangementWith(300).getData(), arrangementWith(300).getSize()));
    {
        MenuAnswer answer("Load Arragement");
        DialogAnswer dialog(other);
        main->PopAppBarMenu();
        settle();
        ASSERT_EQ(dialog.requests.size(), 1u);
        EXPECT_EQ(dialog.requests[0].mode, FileMan::openDialog);
        EXPECT_EQ(dialog.requests[0].title, "Load Arrangement");
        EXPECT_EQ(dialog.requests[0].patterns, "*.cadraqsarr;");
    }
    // The load has to reach two places: the table row of channel 1, which has index 0, and the
    // edit buffer, which takes the name of program 300 from the bank.
    EXPECT_EQ(value(APT::ChannelRow(0, ParamRows::program)), 300);
    EXPECT_EQ(state.qn8.editBuffers[0]->GETNAME(), state.qn8.programBank->GETNAME(300, 0));
}

// A user-chosen file is read no further than an arrangement reaches; a short
// one, a missing one, a cancelled dialog or a dismissed menu change nothing.
TEST_F(Menus, ArrangementFilesAreReadWithinTheirSize)
{
    // The program in force before the cases is the expected result wherever a load must be
    // refused; only a load that goes through gives 77.
    const int before = value(APT::ChannelRow(0, ParamRows::program));
    const auto block = arrangementWith(77);
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes; // written to the chosen file; empty: no file
        const char* menuChoice;
        bool dialogAnswers;
        int expected;
    };
    juce::MemoryBlock longer = block;
    // Adds 4 * 1024 * 1024 = 4194304 zero bytes behind a complete arrangement. The load must still
    // succeed, so extra length alone is no reason to refuse a file.
    longer.append(juce::MemoryBlock(4 * 1024 * 1024, true).getData(), 4 * 1024 * 1024);
    const Case cases[] = {
        {"the head of the block only", juce::MemoryBlock(block.getData(), 100), "Load Arragement", true,
         before},
        {"one byte short", juce::MemoryBlock(block.getData(), block.getSize() - 1), "Load Arragement", true,
         before},
        {"an empty file", juce::MemoryBlock(), "Load Arragement", true, before},
        {"a missing file", juce::MemoryBlock(), "Load Arragement", true, before},
        {"a cancelled dialog", block, "Load Arragement", false, before},
        {"a dismissed menu", block, "", true, before},
        {"a block with megabytes after it", longer, "Load Arragement", true, 77},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Puts the row back, so that a case does not depend on what the one before it loaded.
        state.autoParam.SetValue(APT::ChannelRow(0, ParamRows::program), before);
        const auto chosen = file("Chosen.cadraqsarr");
        chosen.deleteFile();
        // Only the case with exactly this text goes without a file, so the text here and in the
        // table must change together. The case "an empty file" has an empty block as well, but
        // gets a file of zero bytes.
        if (juce::String(c.what) != "a missing file")
        {
            ASSERT_TRUE(chosen.replaceWithData(c.bytes.getData(), c.bytes.getSize()));
        }
        MenuAnswer answer(c.menuChoice);
        DialogAnswer dialog(c.dialogAnswers ? std::optional<juce::File>(chosen) : std::nullopt);
        main->PopAppBarMenu();
        settle();
        EXPECT_EQ(value(APT::ChannelRow(0, ParamRows::program)), c.expected);
        // A dismissed menu must not reach the dialog at all, whereas a cancelled dialog still
        // counts as one request.
        EXPECT_EQ(dialog.requests.size(), juce::String(c.menuChoice).isEmpty() ? 0u : 1u);
    }
}

TEST_F(Menus, TheVelocityAndKeyListsAnswerTheirValues)
{
    // What a menu answered once it closed.
    std::optional<int> picked;
    const auto pick = [&](int p) { picked = p; };
    const auto answered = [&]
    {
        EXPECT_TRUE(pumpUntil([&] { return picked.has_value(); }));
        // Taking the answer also clears it, so the next wait cannot be satisfied by an old one. If
        // no answer comes, -2 is returned, which differs from the -1 of a dismissed menu and from
        // the values expected here.
        return std::exchange(picked, std::nullopt).value_or(-2);
    };
    struct Case
    {
        const char* choice;
        int velocity;
    };
    for (const auto& c : {Case{"10", 10}, Case{"110", 110}, Case{"127", 127}, Case{"", -1}})
    {
        MenuAnswer answer(c.choice);
        main->PianoVelMenu(pick);
        EXPECT_EQ(answered(), c.velocity) << c.choice;
        EXPECT_EQ(answer.offered.size(), 12);
    }
    {
        MenuAnswer answer(ParDes::KeyListCol(60));
        main->KeyListMenu(pick);
        EXPECT_EQ(answered(), 60);
        // One entry for each MIDI note from 0 to 127, in order from 0, so choosing the text of key
        // 60 answers 60.
        EXPECT_EQ(answer.offered.size(), 128);
        EXPECT_EQ(answer.offered[0], ParDes::KeyListCol(0));
    }
    MenuAnswer dismissed("");
    main->KeyListMenu(pick);
    // Dismissal answers -1 and not 0, because 0 is itself a key.
    EXPECT_EQ(answered(), -1);
}

// OK stores the current arrangement under the typed name into the slot;
// CANCEL stores nothing; both close the dialog.
TEST_F(Menus, TheHostSlotDialogStoresIntoTheArrangementBank)
{
    // Gives the current arrangement a program that can be recognised later in the stored bytes.
    state.autoParam.SetValue(APT::ChannelRow(0, ParamRows::program), 222);
    juce::MemoryBlock before;
    state.plugBank.Get_Program_MB(5, before);

    state.hostProgram = 5;
    main->Action_AppBar(BarCode::hostSlot);
    ASSERT_NE(main->hostDialog, nullptr);
    main->hostDialog->nameEditor.setText("Live");
    main->hostDialog->cancelButton.Action();
    // The dialog goes away in a later turn of the message loop, so its pointer is waited on before
    // the slot is read.
    ASSERT_TRUE(pumpUntil([&] { return main->hostDialog == nullptr; }));
    juce::MemoryBlock afterCancel;
    state.plugBank.Get_Program_MB(5, afterCancel);
    EXPECT_EQ(afterCancel, before);

    // The second opening names the slot directly instead of going through the bar, and the pending
    // flag must be set for as long as the dialog is up.
    main->show_UPDATEHOST(true, 5);
    EXPECT_TRUE(state.hostUpdatePending);
    EXPECT_TRUE(main->hostDialog->isCurrentlyModal());
    main->hostDialog->nameEditor.setText("Live");
    main->hostDialog->okButton.Action();
    ASSERT_TRUE(pumpUntil([&] { return main->hostDialog == nullptr; }));
    EXPECT_FALSE(state.hostUpdatePending);
    // "Live" has 4 characters and 20 spaces follow, the same 24-character width as in the File
    // menu.
    EXPECT_EQ(state.plugBank.Get_Program_Name(5), "Live" + juce::String::repeatedString(" ", 20));
    juce::MemoryBlock stored;
    state.plugBank.Get_Program_MB(5, stored);
    const auto* bytes = static_cast<const juce::uint8*>(stored.getData());
    // Channel 1's program is stored high byte first at offsets 24 and 25: 0 * 256 + 222 = 222.
    // Reading the bytes as unsigned matters, since 222 would be negative in a signed byte.
    EXPECT_EQ(bytes[24] * 256 + bytes[25], 222);
}

// Saving the arrangement into a file that exists asks first, by the name the
// file has with its extension: typed without it, with it, or the "Untitled"
// offered. A press at once answers nothing, Escape keeps the file, and
// REPLACE pressed once the question could be read replaces it.
TEST_F(Menus, AnArrangementSavedOverAFileThatExistsReplacesItOnlyWhenAnsweredOnPurpose)
{
    // Searches the children afresh at each call and gives null once the question is gone. Its
    // result should not be kept across a settle, because an answer removes the component.
    const auto question = [&]() -> ReplaceQuestion*
    {
        for (auto* child : main->getChildren())
            if (auto* q = dynamic_cast<ReplaceQuestion*>(child)) return q;
        return nullptr;
    };
    // Returns as soon as the question is up. By then the menu and the dialog have been answered,
    // so both helpers may end with this call while the question stays open.
    const auto save = [&](const juce::File& typed)
    {
        MenuAnswer answer("Save Current Arragement");
        DialogAnswer dialog(typed);
        main->Action_AppBar(BarCode::arrangementMenu);
        EXPECT_TRUE(cqstest::pumpUntil([&] { return question() != nullptr; })) << "asked";
    };
    const struct
    {
        const char* typed;
        const char* file;
    } cases[] = {
        {"Gig", "Gig.cadraqsarr"}, {"Gig.cadraqsarr", "Gig.cadraqsarr"}, {"Untitled", "Untitled.cadraqsarr"}};
    // Bytes that are not an arrangement, so comparing the file with `kept` or `current` tells
    // whether it was replaced.
    const auto kept = cqstest::patternBytes(3000);
    juce::MemoryBlock current;
    processor.getCurrentProgramStateInformation(current);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const auto target = file(c.file);
        // Written again for each case, because the case before ends with the file replaced, and
        // the first two cases share one file.
        ASSERT_TRUE(target.replaceWithData(kept.getData(), kept.getSize()));

        save(file(c.typed));
        ASSERT_NE(question(), nullptr);
        question()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        settle();
        ASSERT_NE(question(), nullptr) << "answered by a Return right after the save";
        EXPECT_EQ(cqstest::readAll(target), kept);
        question()->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return question() == nullptr; }));
        settle();
        EXPECT_EQ(cqstest::readAll(target), kept);

        save(file(c.typed));
        ASSERT_NE(question(), nullptr);
        // Needed before the button: pressed straight after the save, it would be ignored like the
        // Return above.
        cqstest::ReadQuestion();
        question()->replaceButton.Action();
        ASSERT_TRUE(cqstest::pumpUntil([&] { return question() == nullptr; }));
        settle();
        // Compared whole, so none of the 3000 earlier bytes may remain in the file.
        EXPECT_EQ(cqstest::readAll(target), current);
    }
}
