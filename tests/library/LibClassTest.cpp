/*
 * Drives the library panel as a user would, by presses on its buttons, clicks in its list and
 * names typed in its input box, and compares what the panel shows with the bytes of the library
 * file. Items live in the panel's list until DONE writes them, so tests close one panel and open
 * another to see what was stored. DONE also merges with the file as it stands by then, which the
 * tests with a second panel or a writing thread rely on. The fixture's scratch folder, processor
 * and dialog answer are shared by every panel a test opens, and the answer must be set before the
 * press that opens a dialog.
 */
#include "library/LibClass.h"
#include "ByteHelpers.h"
#include "NameCases.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "app/FileMan.h"
#include "base/Notices.h"
#include "base/ParamRows.h"
#include "library/LibObj.h"
#include "library/LibraryFile.h"
#include "widgets/TextProbe.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using cqstest::bytesOf;
using cqstest::readAll;
using B = LibClass::Button;

// The library panel at the main window's size on a scratch application
// folder, with a processor to take arrangements from and apply them to. File
// dialogs are answered by the test: `answer` is the file the user picks, none
// for a cancelled dialog.
class LibraryPanel : public ::testing::Test
{
protected:
    // Installs the dialog answerer before a test body runs, so no press can open a real file
    // dialog.
    void SetUp() override
    {
        // The lambda holds `this` and reads `answer` when a dialog opens, so a test can change the
        // answer between two presses.
        FileMan::SetDialogAnswererForTests(
            [this](const FileMan::DialogRequest& r)
            {
                // The mode is noted before the answer is given, so a cancelled dialog counts too
                // and the order of dialogs can be compared.
                dialogs.push_back(r.mode);
                return answer;
            });
    }
    // The answerer points into this fixture, so it is taken out before the fixture is destroyed.
    void TearDown() override { FileMan::SetDialogAnswererForTests({}); }

    // Opens a new panel on the same library file. Calling it again within a test shows what the
    // file holds, since unsaved items live in the earlier panel alone.
    std::unique_ptr<LibClass> Open()
    {
        auto panel = std::make_unique<LibClass>(&processor, AppFiles::ObjectLib());
        panel->setSize(1024, 768);
        panel->addChangeListener(&heard);
        return panel;
    }

    // A press, and what it leads to: a file dialog answers once the press
    // has been handled.
    static void Press(LibBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        // The button's pending change message is delivered first, which lets the panel react;
        // settling then gives a dialog opened by that reaction time to answer.
        b.dispatchPendingMessages();
        cqstest::settle();
    }
    // Presses a button by its index, after checking that a user could see it. The assertion
    // returns from this helper alone: a hidden button fails the test and is not pressed, but the
    // test body goes on.
    static void Press(LibClass& panel, B b)
    {
        ASSERT_TRUE(panel.buttons[b]->isVisible()) << panel.buttons[b]->caption;
        Press(*panel.buttons[b]);
    }
    static void Click(LibClass& panel, int row)
    {
        auto& list = *panel.fileList;
        // Rows are 34 high, and 10 lands inside one: row 1 is clicked at y = 1 * 34 + 10 = 44,
        // within 34 to 67.
        list.mouseDown(mouseAt(list, 100, row * 34 + 10));
        list.dispatchPendingMessages();
    }
    static bool Asking(const LibClass& panel)
    {
        // The box may not exist before the first question, and it stays in place hidden after an
        // answer, so both are checked.
        return panel.inputBox != nullptr && panel.inputBox->isVisible();
    }

    // Adds the processor's present arrangement under the given name by way of the input box. The
    // item is in the list afterwards but neither selected nor written to the file.
    void AddCurrent(LibClass& panel, const juce::String& name)
    {
        Press(panel, B::addCurrentButton);
        ASSERT_TRUE(Asking(panel));
        panel.inputBox->textField.setText(name);
        Press(panel.inputBox->okButton);
    }

    // Changes the program a channel plays through the parameter path; channels count from 0, so
    // channel 0 is the one a user calls 1.
    void SetProgram(int channel, int program)
    {
        processor.PARAM_CHANGE(ParamRows::ChannelRow(channel, ParamRows::program), program, false, false,
                               false, false);
    }

    // Reads the names from the panel's list, not from the file, in list order.
    static juce::StringArray Names(const LibClass& panel)
    {
        juce::StringArray n;
        for (const auto* item : panel.fileList->items) n.add(item->NAME());
        return n;
    }

    // Captions come in the order of the panel's button array, so an expected list must follow that
    // order and not the layout on screen.
    static juce::StringArray Shown(const LibClass& panel)
    {
        juce::StringArray s;
        for (const auto* b : panel.buttons)
            if (b->isVisible()) s.add(b->caption);
        return s;
    }

    // Declared first, so the folder is made before the processor and removed after it.
    cqstest::TempAppFolder folder{"cqs_library"};
    PlugQSAudioProcessor processor;
    ChangeRecorder heard;
    // Modes of the file dialogs opened so far, oldest first. Tests clear it to count from a chosen
    // point.
    std::vector<int> dialogs;
    std::optional<juce::File> answer;
};

// Three states are passed through. An empty list offers no CLEAR ALL or SAVE, an item brings both,
// and a selected row adds RENAME, DELETE and APPLY. The second state also shows that adding an
// item does not select it.
TEST_F(LibraryPanel, TheButtonsFollowTheListAndItsSelection)
{
    auto panel = Open();
    EXPECT_EQ(Shown(*panel), juce::StringArray({"DONE", "CANCEL", "ADD CURRENT", "LOAD"}));
    AddCurrent(*panel, "First");
    EXPECT_EQ(Shown(*panel),
              juce::StringArray({"DONE", "CANCEL", "CLEAR ALL", "ADD CURRENT", "SAVE", "LOAD"}));
    Click(*panel, 0);
    EXPECT_EQ(Shown(*panel), juce::StringArray({"DONE", "CANCEL", "RENAME", "DELETE", "CLEAR ALL", "APPLY",
                                                "ADD CURRENT", "SAVE", "LOAD"}));

    const auto at = [&](B b) { return panel->buttons[b]->getBounds(); };
    // The list begins where the upper buttons end, 22 + 34 = 56, and its height of 680 holds 20
    // rows of 34.
    EXPECT_EQ(panel->fileList->getBounds(), juce::Rectangle<int>(20, 56, 334, 680));
    EXPECT_EQ(at(B::loadButton), juce::Rectangle<int>(20, 22, 100, 34));
    EXPECT_EQ(at(B::clearAllButton), juce::Rectangle<int>(240, 22, 100, 34));
    EXPECT_EQ(at(B::doneButton), juce::Rectangle<int>(904, 708, 100, 34));
    EXPECT_EQ(at(B::applyButton), juce::Rectangle<int>(784, 708, 100, 34));
    EXPECT_EQ(at(B::addCurrentButton), juce::Rectangle<int>(904, 508, 100, 34));
}

// Follows one item from the processor to the file and checks the file byte by byte, which fixes
// the stored format.
TEST_F(LibraryPanel, AddCurrentAndDoneWriteTheCurrentArrangementUnderItsName)
{
    SetProgram(0, 300);
    auto panel = Open();
    Press(*panel, B::addCurrentButton);
    ASSERT_TRUE(Asking(*panel));
    EXPECT_EQ(panel->inputBox->prompt.getText(), "Name:");
    EXPECT_EQ(panel->inputBox->textField.getText(), "Untitled");
    EXPECT_EQ(panel->inputBox->pendingCode, 1207);
    Press(panel->inputBox->okButton);
    EXPECT_FALSE(Asking(*panel));
    EXPECT_EQ(Names(*panel), juce::StringArray({"Untitled"}));

    Press(*panel, B::doneButton);
    EXPECT_EQ(panel->commandCode, LibClass::closeCode);
    // The panel's own change message is still pending after the button's was delivered; once
    // dispatched, it is the one change heard in the whole test.
    panel->dispatchPendingMessages();
    EXPECT_EQ(heard.sources.size(), 1u);

    juce::MemoryBlock current;
    // Nothing has changed the processor since the item was added, so its state now equals the
    // stored payload.
    processor.getCurrentProgramStateInformation(current);
    const auto file = bytesOf(readAll(AppFiles::ObjectLib()));
    // 649 is 10 bytes for the number of items, 10 for the size of the record, 300 for the item's
    // head and 329 for its payload.
    ASSERT_EQ(file.size(), 649u);
    // Numbers take ten bytes with seven bits in each, lowest first: the record's size is 0x75 + 4
    // * 128 = 117 + 512 = 629, which is the head of 300 and the payload of 329.
    EXPECT_EQ(cqstest::Bytes(file.begin(), file.begin() + 20),
              (cqstest::Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x75, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(cqstest::Bytes(file.begin() + 20, file.begin() + 28), bytesOf("Untitled", 8));
    // The payload starts at 10 + 10 + 300 = 320 and runs to the end of the file.
    EXPECT_EQ(cqstest::Bytes(file.begin() + 320, file.end()), bytesOf(current));
    // The program number is stored high byte first: 1 * 256 + 44 = 300. A number above 255 is used
    // so that both bytes matter.
    EXPECT_EQ(file[320 + 29 + 24], 1);
    EXPECT_EQ(file[320 + 29 + 25], 44) << "channel 1 plays program 300";
}

// A single \"Untitled\" at the end covers both halves: the empty name was replaced, and the
// cancelled box added no second item.
TEST_F(LibraryPanel, AnEmptyNameIsUntitledAndCancelAddsNothing)
{
    auto panel = Open();
    AddCurrent(*panel, "");
    Press(*panel, B::addCurrentButton);
    Press(panel->inputBox->cancelButton);
    EXPECT_FALSE(Asking(*panel));
    EXPECT_EQ(Names(*panel), juce::StringArray({"Untitled"}));
}

// The first panel is destroyed before the file is read, so the later panels can know \"Kept\" from
// the file alone.
TEST_F(LibraryPanel, CancelLeavesTheFileAndTheNextOpeningShowsTheOldList)
{
    {
        auto panel = Open();
        AddCurrent(*panel, "Kept");
        Press(*panel, B::doneButton);
    }
    const auto before = readAll(AppFiles::ObjectLib());
    auto panel = Open();
    EXPECT_EQ(Names(*panel), juce::StringArray({"Kept"}));
    // Reading the library on opening does not count as a change by the user.
    EXPECT_FALSE(panel->fileList->modified);
    AddCurrent(*panel, "Dropped");
    Press(*panel, B::cancelButton);
    EXPECT_EQ(panel->commandCode, LibClass::closeCode);
    EXPECT_EQ(readAll(AppFiles::ObjectLib()), before);
    // A third panel reads the file anew, so an item left over in the cancelled panel's memory
    // could not pass for a stored one.
    EXPECT_EQ(Names(*Open()), juce::StringArray({"Kept"}));
}

TEST_F(LibraryPanel, RenameShowsTheNameAndKeepsItWhenTheFieldIsEmptied)
{
    auto panel = Open();
    AddCurrent(*panel, "Old name");
    // Adding the item marked the list as changed. The mark is cleared by hand so that the checks
    // below see what renaming alone does to it.
    panel->fileList->modified = false;
    Click(*panel, 0);

    Press(*panel, B::renameButton);
    EXPECT_EQ(panel->inputBox->prompt.getText(), "Rename Old name:");
    EXPECT_EQ(panel->inputBox->textField.getText(), "Old name");
    panel->inputBox->textField.setText("");
    Press(panel->inputBox->okButton);
    EXPECT_EQ(Names(*panel), juce::StringArray({"Old name"}));
    // An emptied field keeps the old name, and a rename that changes nothing must not mark the
    // list, or a later LOAD or CLEAR ALL would ask to save for no reason.
    EXPECT_FALSE(panel->fileList->modified);

    Press(*panel, B::renameButton);
    panel->inputBox->textField.setText("New name");
    Press(panel->inputBox->cancelButton);
    EXPECT_EQ(Names(*panel), juce::StringArray({"Old name"}));

    Press(*panel, B::renameButton);
    panel->inputBox->textField.setText("New name");
    Press(panel->inputBox->okButton);
    EXPECT_EQ(Names(*panel), juce::StringArray({"New name"}));
    EXPECT_TRUE(panel->fileList->modified);
}

// A name typed for a new item or a renamed one keeps only what the file can
// hold, as the box showed it while typed; no control character is stored.
TEST_F(LibraryPanel, NamesKeepWhatTheBoxShowsAndNoControlCharacter)
{
    for (const auto& c : cqstest::nameCases())
    {
        SCOPED_TRACE(c.what);
        // The text the box accepts is also cut at the length of the name field, so a long case is
        // expected shortened while typing and not merely when stored.
        const auto expected = c.taken.substring(0, LibObj::nameSize);
        // Adding and renaming reach the stored name by different buttons, so each case runs
        // through both.
        for (bool rename : {false, true})
        {
            {
                auto panel = Open();
                if (rename)
                {
                    AddCurrent(*panel, "Before");
                    Click(*panel, 0);
                }
                Press(*panel, rename ? B::renameButton : B::addCurrentButton);
                // Typed key by key into the field, since setting the text at once might not pass
                // through the same filter.
                cqstest::typeName(panel->inputBox->textField, c.typed);
                EXPECT_EQ(panel->inputBox->textField.getText(), expected);
                Press(panel->inputBox->okButton);
                Press(*panel, B::doneButton);
                ASSERT_EQ(panel->commandCode, LibClass::closeCode);
            }
            // The panel is gone by now; what is checked from here on comes from the file.
            const auto stored = LibraryFile::Parse(readAll(AppFiles::ObjectLib()));
            ASSERT_TRUE(stored.has_value());
            const auto& item = stored->back();
            // Reading a name drops the blanks at its end, though the stored bytes compared below
            // still hold them.
            EXPECT_EQ(LibObj(item).NAME(), expected.trimEnd()) << rename;
            auto field = cqstest::Bytes(LibObj::nameSize, 0);
            // One byte for each character, with zeros behind the last one up to the end of the
            // field.
            for (int i = 0; i < expected.length(); ++i) field[static_cast<size_t>(i)] = expected[i];
            EXPECT_EQ(bytesOf(item.getData(), LibObj::nameSize), field) << rename;
            // Each round starts without a library file; otherwise the item of the round before
            // would be in the list and a click on row 0 would select that one.
            AppFiles::ObjectLib().deleteFile();
        }
    }
}

// Two instances on one home folder, as a host runs them side by side: DONE in
// both keeps what each added, and what one deleted stays deleted.
TEST_F(LibraryPanel, DoneInTwoInstancesKeepsTheWorkOfBoth)
{
    {
        auto panel = Open();
        AddCurrent(*panel, "Shared");
        Press(*panel, B::doneButton);
    }
    PlugQSAudioProcessor otherProcessor;
    auto mine = Open();
    // Built by hand because Open gives every panel the fixture's processor, and a second instance
    // has its own.
    LibClass other(&otherProcessor, AppFiles::ObjectLib());
    other.setSize(1024, 768);

    AddCurrent(*mine, "Added here");
    // Both panels were opened while the file held \"Shared\", so each has it in its list when this
    // one deletes it.
    Click(other, 0);
    Press(other, B::deleteButton);
    Press(other.inputBox->okButton);
    AddCurrent(other, "Added there");

    Press(other, B::doneButton);
    ASSERT_EQ(other.commandCode, LibClass::closeCode);
    // The second DONE finds a file without \"Shared\", which its own list still holds. It takes
    // the deletion over and adds \"Added there\" behind its own items.
    Press(*mine, B::doneButton);
    ASSERT_EQ(mine->commandCode, LibClass::closeCode);
    // The merged result is put into the panel's list as well as into the file.
    EXPECT_EQ(Names(*mine), juce::StringArray({"Added here", "Added there"}));
    EXPECT_EQ(Names(*Open()), juce::StringArray({"Added here", "Added there"}));
}

// The same question is cancelled first and confirmed second, so the item's survival and its
// removal are both seen.
TEST_F(LibraryPanel, DeleteAsksFirst)
{
    auto panel = Open();
    AddCurrent(*panel, "One");
    AddCurrent(*panel, "Two");
    Click(*panel, 1);
    Press(*panel, B::deleteButton);
    EXPECT_EQ(panel->inputBox->prompt.getText(), "Delete Two ?");
    // The box also serves for names, so the field and the NO button must be hidden for a plain
    // question.
    EXPECT_FALSE(panel->inputBox->textField.isVisible());
    EXPECT_FALSE(panel->inputBox->noButton.isVisible());
    Press(panel->inputBox->cancelButton);
    EXPECT_EQ(Names(*panel), juce::StringArray({"One", "Two"}));

    Press(*panel, B::deleteButton);
    Press(panel->inputBox->okButton);
    EXPECT_EQ(Names(*panel), juce::StringArray({"One"}));
    EXPECT_FALSE(panel->buttons[B::deleteButton]->isVisible()) << "nothing is selected any more";
}

// Runs the question's three answers, with YES split by what happens to the save dialog. The items
// may go after NO or after a completed save, and must stay otherwise.
TEST_F(LibraryPanel, ClearAllAsksToSaveAndNeverDropsUnsavedItemsForACancelledDialog)
{
    const auto saved = AppFiles::AppDirectory().getChildFile("Before clearing.cadraqsarrlib");
    const struct
    {
        const char* what;
        int answer; // 0 CANCEL, 1 YES, 2 NO
        std::optional<juce::File> chosen;
        int itemsAfter;
        size_t dialogsAfter;
    } cases[] = {
        {"CANCEL", 0, {}, 2, 0},
        {"NO", 2, {}, 0, 0},
        {"YES, dialog cancelled", 1, {}, 2, 1},
        {"YES, file chosen", 1, saved, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        // The dialog list and the answer belong to the fixture and outlive the panel, so both are
        // set anew for each case.
        answer = c.chosen;
        auto panel = Open();
        AddCurrent(*panel, "One");
        AddCurrent(*panel, "Two");
        Press(*panel, B::clearAllButton);
        ASSERT_TRUE(Asking(*panel));
        EXPECT_EQ(panel->inputBox->prompt.getText(), "Save changes?");
        EXPECT_EQ(panel->inputBox->okButton.caption, "YES");
        EXPECT_TRUE(panel->inputBox->noButton.isVisible());
        auto& box = *panel->inputBox;
        Press(c.answer == 1 ? box.okButton : c.answer == 2 ? box.noButton : box.cancelButton);
        EXPECT_FALSE(Asking(*panel));
        EXPECT_EQ(panel->fileList->rows, c.itemsAfter);
        EXPECT_EQ(dialogs.size(), c.dialogsAfter);
    }
    // A library file begins with its number of items in ten bytes, so this shows that both items
    // were saved before the list was cleared.
    EXPECT_EQ(juce::MemoryBlock(readAll(saved).getData(), 10), LibraryFile::NumToMem(2));
    EXPECT_FALSE(AppFiles::ObjectLib().exists()) << "only DONE writes the library file";
}

// One panel goes through three loads in turn: YES with a cancelled save, NO, and a load of an
// unchanged list. The order matters, as the last one relies on the list the second one loaded.
TEST_F(LibraryPanel, LoadAsksOnlyForAChangedListAndNeverDropsItForACancelledSave)
{
    const auto other = AppFiles::AppDirectory().getChildFile("Other.cadraqsarrlib");
    {
        auto panel = Open();
        AddCurrent(*panel, "From the other file");
        // The same file answers the save dialog here and the open dialogs further down. SAVE does
        // not write the library file, so the next panel starts empty.
        answer = other;
        Press(*panel, B::saveButton);
        ASSERT_TRUE(other.existsAsFile());
    }

    auto panel = Open();
    AddCurrent(*panel, "Unsaved");
    // No file chosen stands for a cancelled dialog, here the save dialog that YES opens.
    answer.reset();
    dialogs.clear();
    Press(*panel, B::loadButton);
    ASSERT_TRUE(Asking(*panel));
    Press(panel->inputBox->okButton); // YES, then the save dialog is cancelled
    EXPECT_EQ(dialogs, std::vector<int>{FileMan::saveDialog}) << "no load after a cancelled save";
    EXPECT_EQ(Names(*panel), juce::StringArray({"Unsaved"}));

    dialogs.clear();
    answer = other;
    Press(*panel, B::loadButton);
    Press(panel->inputBox->noButton);
    EXPECT_EQ(dialogs, std::vector<int>{FileMan::openDialog});
    EXPECT_EQ(Names(*panel), juce::StringArray({"From the other file"}));
    // A list just loaded counts as unchanged, which the load without a question below depends on.
    EXPECT_FALSE(panel->fileList->modified);

    // An unchanged list loads without a question.
    dialogs.clear();
    Press(*panel, B::loadButton);
    EXPECT_FALSE(Asking(*panel));
    EXPECT_EQ(dialogs, std::vector<int>{FileMan::openDialog});
}

// The working library holds items the library file alone keeps: LOAD asks
// as CLEAR ALL does before a loaded list, which DONE would write there, may
// replace them, and Return and Escape answer as YES and CANCEL.
TEST_F(LibraryPanel, LoadOverTheWorkingLibraryAsksAsClearAllDoes)
{
    const auto other = AppFiles::AppDirectory().getChildFile("Other.cadraqsarrlib");
    const auto saved = AppFiles::AppDirectory().getChildFile("Before loading.cadraqsarrlib");
    {
        auto panel = Open();
        AddCurrent(*panel, "From the other file");
        answer = other;
        Press(*panel, B::saveButton);
        ASSERT_TRUE(other.existsAsFile());
    }
    {
        auto panel = Open();
        AddCurrent(*panel, "One");
        AddCurrent(*panel, "Two");
        Press(*panel, B::doneButton);
        ASSERT_TRUE(AppFiles::ObjectLib().existsAsFile());
    }
    // No case presses DONE, so the library file keeps these two items and every case opens on the
    // same list.
    const juce::StringArray working{"One", "Two"};
    enum Answer
    {
        cancel,
        escape,
        no,
        yes,
        returnKey
    };
    const struct
    {
        const char* what;
        Answer answer;
        // What every file dialog the answer opens is answered with.
        std::optional<juce::File> chosen;
        std::vector<int> dialogsAfter;
        juce::StringArray namesAfter;
    } cases[] = {
        {"CANCEL", cancel, other, {}, working},
        {"Escape", escape, other, {}, working},
        {"NO", no, other, {FileMan::openDialog}, {"From the other file"}},
        {"YES, the save dialog cancelled", yes, {}, {FileMan::saveDialog}, working},
        {"YES, saved", yes, saved, {FileMan::saveDialog, FileMan::openDialog}, working},
        {"Return, saved", returnKey, saved, {FileMan::saveDialog, FileMan::openDialog}, working},
    };
    // Where the save succeeds, the open dialog is answered with the file just saved. Loading it
    // gives the same two names, so it is the recorded dialogs that prove a load followed.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removed first, so that finding it after the answer means this case wrote it.
        saved.deleteFile();
        answer = c.chosen;
        auto panel = Open();
        ASSERT_EQ(Names(*panel), working);
        dialogs.clear();
        Press(*panel, B::loadButton);
        ASSERT_TRUE(Asking(*panel));
        auto& box = *panel->inputBox;
        EXPECT_EQ(box.prompt.getText(), "Save changes?");
        EXPECT_EQ(box.okButton.caption, "YES");
        EXPECT_TRUE(box.noButton.isVisible());
        EXPECT_TRUE(dialogs.empty()) << "nothing chosen before the answer";
        switch (c.answer)
        {
        case cancel:
            Press(box.cancelButton);
            break;
        case no:
            Press(box.noButton);
            break;
        case yes:
            Press(box.okButton);
            break;
        case escape:
        case returnKey:
            // The keys go to the panel and not to the box, so this also shows that the panel
            // passes them on to the open question.
            panel->keyPressed(
                juce::KeyPress(c.answer == escape ? juce::KeyPress::escapeKey : juce::KeyPress::returnKey));
            // Keys do not go through Press, so the wait for a dialog's answer has to be made here.
            cqstest::settle();
            break;
        }
        EXPECT_FALSE(Asking(*panel));
        EXPECT_EQ(dialogs, c.dialogsAfter);
        EXPECT_EQ(Names(*panel), c.namesAfter);
        // A case without a chosen file compares unequal to `saved`, so the file is expected in the
        // two cases that name it.
        EXPECT_EQ(saved.existsAsFile(), c.chosen == saved);
    }
}

TEST_F(LibraryPanel, ApplySetsTheChannelsAndThePreviewShowsThem)
{
    SetProgram(0, 300);
    SetProgram(15, 7);
    auto panel = Open();
    AddCurrent(*panel, "Three hundred");
    // Both channels are moved away from the stored programs, so that neither the preview nor APPLY
    // can pass by showing what is already playing.
    SetProgram(0, 5);
    SetProgram(15, 1);

    Click(*panel, 0);
    const auto& preview = *panel->preview;
    ASSERT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.getBounds(), juce::Rectangle<int>(364, 56, 334, 350));
    EXPECT_EQ(preview.itemName, "Three hundred");
    // Program numbers are padded to four digits.
    EXPECT_EQ(preview.numbers[0], "0300");
    EXPECT_EQ(preview.numbers[15], "0007");
    const auto& bank = *processor.cntrState.qn8.programBank;
    EXPECT_EQ(preview.names[0], bank.GETNAME(300, 0));
    // Two empty names would be equal too; this makes the comparison above mean something.
    EXPECT_TRUE(preview.names[0].isNotEmpty());

    Press(*panel, B::applyButton);
    EXPECT_EQ(processor.cntrState.Get_CUR_PROGRAM(0), 300);
    EXPECT_EQ(processor.cntrState.Get_CUR_PROGRAM(15), 7);
}

// A name longer than the list's row: the preview's title shows at least as
// much of it as the list, and says with an ellipsis that it goes on.
TEST_F(LibraryPanel, ThePreviewsTitleShowsAsMuchOfALongNameAsTheListAndAnEllipsis)
{
    auto panel = Open();
    const juce::String name = "Strings, pads and a choir for the second set of the evening";
    AddCurrent(*panel, name);
    Click(*panel, 0);
    ASSERT_TRUE(panel->preview->isVisible());

    const TextProbe probe(*panel);
    const auto row = panel->fileList->getBounds().withHeight(34).toFloat();
    // Starts from the whole name and drops a character at a time until the row shows all that is
    // left, which gives the longest beginning the list can display.
    int inList = name.length();
    while (inList > 0 && !probe.ShowsWhole(name.substring(0, inList), row)) --inList;
    ASSERT_GT(inList, 20) << "the list shows the name's start";
    // Were the name to fit the row, there would be nothing to shorten and the checks on the title
    // would prove little.
    ASSERT_LT(inList, name.length()) << "and not all of it";

    const auto title = panel->preview->getBounds().withHeight(32).toFloat();
    EXPECT_TRUE(probe.ShowsWhole(name.substring(0, inList), title)) << "as much as the list";
    EXPECT_TRUE(probe.Find("...", title).has_value()) << "and an ellipsis";
    // The title must end between characters: no glyph may be cut at an edge within its area.
    for (const auto& glyph : probe.Cut()) EXPECT_FALSE(title.intersects(glyph.ink)) << "no glyph cut";
}

// An item that names no program for any channel: each line empty.
TEST_F(LibraryPanel, AnItemWithAnotherHeadPreviewsEmptyAndAppliesNothing)
{
    auto panel = Open();
    // As long as a usual payload, 329 bytes, but with other contents, so its length alone cannot
    // give it away. It is put into the list directly because ADD CURRENT stores real arrangements
    // only.
    panel->fileList->addItem("Foreign", cqstest::patternBytes(329));
    SetProgram(0, 12);
    Click(*panel, 0);
    for (int j = 0; j < 16; ++j)
    {
        EXPECT_EQ(panel->preview->numbers[j], "") << j;
        EXPECT_EQ(panel->preview->names[j], "") << j;
    }
    Press(*panel, B::applyButton);
    EXPECT_EQ(processor.cntrState.Get_CUR_PROGRAM(0), 12);
    // Applying changes nothing, so the notice is the user's one sign that the press was handled.
    EXPECT_TRUE(Notices::Take().contains(
        "The arrangement applied names no program for any channel: every channel keeps what it plays"))
        << "and says so";
}

// DONE merges with the file, which still holds the item at that moment; the deletion must win over
// the stored copy.
TEST_F(LibraryPanel, DoneOnAnEmptiedListWritesALibraryOfNoItems)
{
    {
        auto panel = Open();
        AddCurrent(*panel, "Gone soon");
        Press(*panel, B::doneButton);
    }
    auto panel = Open();
    Click(*panel, 0);
    Press(*panel, B::deleteButton);
    Press(panel->inputBox->okButton);
    Press(*panel, B::doneButton);
    EXPECT_EQ(panel->commandCode, LibClass::closeCode);
    // Ten zero bytes are the number of items, 0, with no record after it.
    EXPECT_EQ(bytesOf(readAll(AppFiles::ObjectLib())), cqstest::Bytes(10, 0));
    EXPECT_EQ(Open()->fileList->rows, 0) << "the deleted item does not come back";
}

TEST_F(LibraryPanel, DoneThatCannotWriteKeepsThePanelOpenWithItsChanges)
{
    {
        auto panel = Open();
        AddCurrent(*panel, "On disk");
        Press(*panel, B::doneButton);
    }
    const auto before = readAll(AppFiles::ObjectLib());
    auto panel = Open();
    // Equal names do not replace one another: with the stored item the list has 6 rows.
    for (int i = 0; i < 5; ++i) AddCurrent(*panel, "More");
    {
        // The stored file has 649 bytes and the limit is 749, while six items need 10 + 6 * 639 =
        // 3844, so the write must fail. The limit ends with the block and does not touch the steps
        // after it.
        const cqstest::FileSizeLimit limit(before.getSize() + 100);
        Press(*panel, B::doneButton);
    }
    // No close was asked for, so the user can still save the items elsewhere.
    EXPECT_EQ(panel->commandCode, 0);
    ASSERT_TRUE(Asking(*panel));
    // Which file, and why.
    EXPECT_TRUE(panel->inputBox->prompt.getText().startsWith("Lib.cadraqsarrlib could not be written: "))
        << panel->inputBox->prompt.getText();
    Press(panel->inputBox->okButton);
    EXPECT_FALSE(Asking(*panel));
    EXPECT_EQ(panel->fileList->rows, 6);
    EXPECT_TRUE(panel->fileList->modified);
    // The failed write left the earlier library whole.
    EXPECT_EQ(readAll(AppFiles::ObjectLib()), before);
}

// A record cut short opens completed with zero bytes; DONE writes it back and
// the file as it was is kept aside first.
TEST_F(LibraryPanel, ADamagedLibraryOpensWithWhatItHoldsAndIsKeptAside)
{
    // Announces 3 items and a first record of 40 bytes, but ends after 2 of them.
    const auto damaged =
        cqstest::blockOf({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2});
    ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::ObjectLib(), damaged));
    auto panel = Open();
    EXPECT_EQ(panel->fileList->rows, 1);
    // The user changed nothing, yet DONE writes the completed list.
    Press(*panel, B::doneButton);
    EXPECT_EQ(panel->commandCode, LibClass::closeCode);
    // The number of items becomes 1, as the other two never began. The record is its 2 bytes and
    // 38 zeros, so the file has 10 + 10 + 40 = 60 bytes.
    auto completed = cqstest::Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    completed.resize(20 + 40, 0);
    EXPECT_EQ(bytesOf(readAll(AppFiles::ObjectLib())), completed);
    EXPECT_EQ(readAll(AppFiles::KeptAsideName(AppFiles::ObjectLib(), 1)), damaged);
}

// Uses a list with several items and a selected row, the state in which the other buttons are all
// on show.
TEST_F(LibraryPanel, TheHiddenButtonsNeverShow)
{
    auto panel = Open();
    for (int i = 0; i < 3; ++i) AddCurrent(*panel, "Item");
    Click(*panel, 1);
    for (auto b : {B::saveHiddenButton, B::loadHiddenButton, B::exchangeButton})
        EXPECT_FALSE(panel->buttons[b]->isVisible()) << panel->buttons[b]->caption;
    EXPECT_EQ(panel->buttons[B::exchangeButton]->id, 1212);
}

// Another program writes the library file around DONE, as a sync tool or a
// second computer on a shared folder does: whole by a rename, or in place.
// DONE takes in what it stored, as the bank files do, and never drops an
// item of its; a file it finds half written is read again, not called
// damaged.
struct OtherWriter
{
    // A sync tool's pace: a change every few tens of milliseconds.
    static constexpr int paceMs = 20;

    // A rename swaps the file in one step, so a reader finds the old or the new one whole; writing
    // in place lets a reader see part of it.
    enum class How
    {
        renamed,
        inPlace
    };

    // The file as the other program writes it: the bytes before `pauseAt`,
    // then, once `paused` is told, after `pauseMs`, the rest.
    static void Write(const juce::File& file, const juce::MemoryBlock& image, How how, size_t pauseAt = 0,
                      int pauseMs = 0, std::atomic<bool>* paused = nullptr)
    {
        if (how == How::renamed)
        {
            // The temporary file lies in the same folder, since a rename replaces its target in
            // one step only within one file system.
            const auto temp = file.getSiblingFile(".sync-" + file.getFileName());
            ASSERT_TRUE(temp.replaceWithData(image.getData(), image.getSize()));
            ASSERT_EQ(std::rename(temp.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);
            return;
        }
        // Opening for writing empties the file at once, so until the last byte is out a reader
        // finds it short.
        std::FILE* out = std::fopen(file.getFullPathName().toRawUTF8(), "wb");
        ASSERT_NE(out, nullptr);
        const auto* bytes = static_cast<const char*>(image.getData());
        // Without a pause point the whole image goes out here, and the second write below has 0
        // bytes left.
        const size_t first = pauseAt > 0 ? pauseAt : image.getSize();
        std::fwrite(bytes, 1, first, out);
        // Without the flush the first part could still sit in the stream's buffer when `paused` is
        // told, and the test would go on before the file holds it.
        std::fflush(out);
        if (paused != nullptr) *paused = true;
        juce::Thread::sleep(pauseMs);
        std::fwrite(bytes + first, 1, image.getSize() - first, out);
        std::fclose(out);
    }

    // The items the file holds; none while it does not read whole.
    static std::vector<juce::MemoryBlock> Items(const juce::File& file)
    {
        // Read once, so that the check and the parse see the same bytes even if the file changes
        // in between.
        const auto data = readAll(file);
        if (!LibraryFile::ReadsWhole(data)) return {};
        return LibraryFile::Parse(data).value_or(std::vector<juce::MemoryBlock>());
    }

    // Copies an existing item and changes its name alone, so the other program's items carry a
    // valid payload.
    static juce::MemoryBlock Item(const juce::MemoryBlock& like, const juce::String& name)
    {
        LibObj item(like);
        item.Rename(name);
        return item.get_Item();
    }

    static juce::StringArray NamesIn(const juce::File& file)
    {
        juce::StringArray names;
        for (const auto& bytes : Items(file)) names.add(LibObj(bytes).NAME());
        return names;
    }
};

// The other program adds an item at a time, each written whole by a rename,
// while the user adds items and presses DONE: every item it stored is in the
// file after.
TEST_F(LibraryPanel, DoneAgainAndAgainKeepsEveryItemAnotherProgramStored)
{
    const auto file = AppFiles::ObjectLib();
    {
        auto panel = Open();
        AddCurrent(*panel, "Shared");
        Press(*panel, B::doneButton);
    }
    const auto like = OtherWriter::Items(file).at(0);
    // Read once the other program has ended.
    juce::StringArray stored;
    // Declared after what it captures, so if an assertion ends the test early the thread is
    // stopped and joined before those objects go.
    std::jthread other(
        [&](std::stop_token ended)
        {
            for (int n = 1; !ended.stop_requested(); ++n)
            {
                auto items = OtherWriter::Items(file);
                // The file may be caught in the middle of a write; writing back an empty list then
                // would wipe the library. The number moves on, so names can have gaps.
                if (items.empty()) continue;
                const auto name = "Other " + juce::String(n);
                items.push_back(OtherWriter::Item(like, name));
                OtherWriter::Write(file, LibraryFile::CollectData(items), OtherWriter::How::renamed);
                // Noted after the write, so `stored` lists what really reached the file.
                stored.add(name);
                juce::Thread::sleep(OtherWriter::paceMs);
            }
        });
    for (int round = 0; round < 12; ++round)
    {
        auto panel = Open();
        const auto mine = "Mine " + juce::String(round);
        AddCurrent(*panel, mine);
        Press(*panel, B::doneButton);
        // Either outcome is accepted: the panel closes, or it stays open with its reason, checked
        // below.
        if (panel->commandCode == LibClass::closeCode) continue;
        // On a busy computer the other program may change the file under
        // every try: the list stays, with the user's item, and says so.
        ASSERT_TRUE(Asking(*panel));
        EXPECT_TRUE(panel->inputBox->prompt.getText().endsWith("changed it again and again"))
            << panel->inputBox->prompt.getText();
        EXPECT_TRUE(Names(*panel).contains(mine));
    }
    other.request_stop();
    // `stored` has no lock, so it may be read here only once the thread has ended.
    other.join();

    const auto names = OtherWriter::NamesIn(file);
    ASSERT_FALSE(stored.isEmpty());
    // Only the other program's items are looked for. It may write back a list it read just before
    // a DONE, and the user's item of that round is then not in the file.
    for (const auto& name : stored) EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_FALSE(AppFiles::KeptAsideName(file, 1).exists()) << "called damaged";
}

// The other program stops half way through its write in place; DONE meanwhile
// waits for the rest and takes its items in.
TEST_F(LibraryPanel, DoneWhileAnotherProgramIsHalfWayThroughItsWriteTakesItsItemsIn)
{
    const auto file = AppFiles::ObjectLib();
    {
        auto panel = Open();
        AddCurrent(*panel, "Shared");
        Press(*panel, B::doneButton);
    }
    auto items = OtherWriter::Items(file);
    for (const auto* name : {"Other 1", "Other 2"}) items.push_back(OtherWriter::Item(items.at(0), name));
    const auto image = LibraryFile::CollectData(items);
    // Opened before the writer starts, so its list knows \"Shared\" alone and the other two can
    // reach it only through DONE.
    auto panel = Open();
    AddCurrent(*panel, "Mine");

    std::atomic<bool> halfWritten{false};
    std::jthread other(
        [&] {
            // Half of the image goes out, then the writer rests for 300 ms, the time in which DONE
            // is pressed.
            OtherWriter::Write(file, image, OtherWriter::How::inPlace, image.getSize() / 2, 300,
                               &halfWritten);
        });
    // DONE must not be pressed earlier, or it would meet the complete old file and the test would
    // miss its case.
    ASSERT_TRUE(cqstest::pumpUntil([&] { return halfWritten.load(); }));
    Press(*panel, B::doneButton);
    other.join();

    EXPECT_EQ(panel->commandCode, LibClass::closeCode);
    // The panel's own items come first and those taken in from the file follow, whatever their
    // order in the file was.
    EXPECT_EQ(OtherWriter::NamesIn(file), juce::StringArray({"Shared", "Mine", "Other 1", "Other 2"}));
    EXPECT_FALSE(AppFiles::KeptAsideName(file, 1).exists()) << "called damaged";
}

} // namespace
