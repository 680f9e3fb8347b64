/*
 * Checks how FileMan asks for a file, settles its final name and writes to it, with no real dialog
 * on screen. A hook set before each test records the request and hands back whatever the test last
 * put in `answer`, so `answer` has to be set before the call it is meant for. Results arrive later
 * through callbacks, so the tests run the message loop until a callback has fired and only then
 * look at the chosen file, the recorded requests or the bytes on disk.
 */
#include "app/FileMan.h"
#include "ByteHelpers.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "base/DeliberatePress.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using cqstest::patternBytes;
using cqstest::readAll;

// Each test gets its own folder standing for the user's application-data
// folder, and the real dialog is never opened: the test's answerer gives the
// user's choice, which reaches the caller once the call has returned, as the
// dialog's would.
class FileManTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isDirectory());
        FileMan::SetDialogAnswererForTests(
            [this](const FileMan::DialogRequest& r)
            {
                // Requests pile up over the whole test, so a test that opens several dialogs finds
                // the second at requests[1]. The answer is not used up either: it serves each
                // later dialog until the test changes it.
                requests.push_back(r);
                return answer;
            });
    }

    // The answerer is held by the class, not by one FileMan, and captures this fixture; left in
    // place it would be called after the fixture is destroyed.
    void TearDown() override { FileMan::SetDialogAnswererForTests({}); }

    // Opens a dialog and waits for its answer: the file chosen, or nothing.
    std::optional<juce::File> Ask(FileMan& fm, int mode, int id, const juce::String& defaultName)
    {
        bool answered = false;
        // Stays empty both for a cancelled dialog and for one that never answers; the check on the
        // wait below tells the two apart.
        std::optional<juce::File> got;
        EXPECT_TRUE(fm.ShowMeOpen(mode, id, defaultName, over,
                                  [&](std::optional<juce::File> file)
                                  {
                                      answered = true;
                                      got = file;
                                  }));
        EXPECT_FALSE(answered) << "answered before the call returned";
        EXPECT_TRUE(cqstest::pumpUntil([&] { return answered; }));
        return got;
    }

    juce::File appDir() const { return root.getChildFile("Cadra QS"); }

    cqstest::TempAppFolder folder{"cqs_fileman"};
    // Refers into `folder`, so it must be declared after it: members are initialised in the order
    // they are declared.
    const juce::File& root = folder.root;
    juce::Component over;
    std::vector<FileMan::DialogRequest> requests;
    std::optional<juce::File> answer;
};

TEST_F(FileManTest, SaveDialogAsksForTheDialogsTitlePatternsAndStartFile)
{
    FileMan fm;
    answer = root.getChildFile("Untitled");
    ASSERT_TRUE(Ask(fm, 99, 109, "Untitled"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, 99);
    EXPECT_EQ(requests[0].title, "Save Arrangements");
    EXPECT_EQ(requests[0].patterns, "*.cadraqsarrlib");
    EXPECT_EQ(requests[0].start.getFileName(), "Untitled");
    // The name was typed bare, and chosenFile already holds it with the extension added.
    EXPECT_EQ(fm.chosenFile, root.getChildFile("Untitled.cadraqsarrlib"));
}

TEST_F(FileManTest, SaveAddsTheExtensionOnlyToNamesWithoutARealOne)
{
    // An ending of two letters counts as an extension and one of a single letter does not:
    // "mine.ab" stays as it is, while "mine.a" becomes "mine.a.cadraqsarrlib".
    const struct
    {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"Untitled", "Untitled.cadraqsarrlib"},
        {"mine.cadraqsarrlib", "mine.cadraqsarrlib"},
        {"mine.ab", "mine.ab"},
        {"mine.a", "mine.a.cadraqsarrlib"},
    };
    for (const auto& c : cases)
    {
        // A new FileMan for each name, so chosenFile cannot be left over from the case before.
        FileMan fm;
        answer = root.getChildFile(c.typed);
        EXPECT_EQ(Ask(fm, 99, 109, "Untitled"), root.getChildFile(c.expected)) << c.typed;
        EXPECT_EQ(fm.chosenFile, root.getChildFile(c.expected)) << c.typed;
    }

    FileMan single;
    answer = root.getChildFile("one");
    EXPECT_EQ(Ask(single, 99, 108, "Untitled"), root.getChildFile("one.cadraqsarr"));
}

TEST_F(FileManTest, OpenDialogAsksForItsPatternsAndKeepsTheChosenName)
{
    FileMan fm;
    answer = root.getChildFile("library");
    ASSERT_TRUE(Ask(fm, 98, 9, ""));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, 98);
    EXPECT_EQ(requests[0].title, "Load Arrangements");
    EXPECT_EQ(requests[0].patterns, "*.cadraqsarrlib;");
    // Opening takes the name exactly as chosen: "library" gets no extension, unlike in a save.
    EXPECT_EQ(fm.chosenFile, root.getChildFile("library"));

    ASSERT_TRUE(Ask(fm, 98, 8, ""));
    EXPECT_EQ(requests[1].title, "Load Arrangement");
    EXPECT_EQ(requests[1].patterns, "*.cadraqsarr;");
}

// The dialogs start where the user last chose a file, in any dialog; while
// that folder is gone (or before any choice), in the home folder, never in a
// documents folder that may not exist.
TEST_F(FileManTest, DialogsStartWhereTheLastFileWasChosenElseAtHome)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    const auto kept = root.getChildFile("kept");
    ASSERT_TRUE(kept.createDirectory());
    const auto gone = root.getChildFile("gone");
    ASSERT_TRUE(gone.createDirectory());

    // Two objects, so that a folder chosen through one and offered by the other shows the memory
    // is shared between them.
    FileMan loads, saves;
    answer = gone.getChildFile("a.cadraqsarrlib");
    ASSERT_TRUE(Ask(loads, 98, 9, ""));
    // Deleted after the choice and before the next dialog, so requests[1] has to fall back to the
    // home folder.
    ASSERT_TRUE(gone.deleteRecursively());
    answer = kept.getChildFile("b");
    ASSERT_TRUE(Ask(saves, 99, 109, "Untitled"));
    answer = kept.getChildFile("c.cadraqsarr");
    ASSERT_TRUE(Ask(loads, 98, 8, ""));
    // The save that follows is cancelled. It still starts in `kept`, chosen one dialog earlier;
    // once `kept` is deleted, the last dialog starts at home.
    answer.reset();
    Ask(saves, 99, 108, "Untitled");
    ASSERT_TRUE(kept.deleteRecursively());
    Ask(loads, 98, 9, "");

    // Stops here if a dialog is missing, since the lines below index up to requests[4].
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[1].start, home.getChildFile("Untitled")) << "the folder last chosen is gone";
    EXPECT_EQ(requests[2].start, kept) << "chosen in another dialog";
    EXPECT_EQ(requests[3].start, kept.getChildFile("Untitled"));
    EXPECT_EQ(requests[4].start, home);
}

TEST_F(FileManTest, CancelledDialogKeepsTheLastChoiceAndWritesNothing)
{
    FileMan fm;
    // Only a name: the file is never created, so the folder can still be expected empty at the
    // end.
    answer = root.getChildFile("first.cadraqsarrlib");
    ASSERT_TRUE(Ask(fm, 98, 9, ""));

    answer.reset();
    EXPECT_FALSE(Ask(fm, 98, 9, ""));
    // A list rather than a flag, so that the two cancelled saves must each report, and each report
    // false.
    std::vector<bool> saved;
    fm.Save_File_Data_As(patternBytes(10), 109, "Untitled", over, [&](bool s) { saved.push_back(s); });
    ASSERT_TRUE(cqstest::pumpUntil([&] { return saved.size() == 1; }));
    fm.Save_File_Text_As("text", 109, "Untitled", over, [&](bool s) { saved.push_back(s); });
    ASSERT_TRUE(cqstest::pumpUntil([&] { return saved.size() == 2; }));
    EXPECT_EQ(saved, std::vector<bool>({false, false}));
    EXPECT_EQ(fm.chosenFile, root.getChildFile("first.cadraqsarrlib"));
    EXPECT_EQ(root.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(FileManTest, UnknownModeShowsNoDialog)
{
    FileMan fm;
    answer = root.getChildFile("x");
    bool answered = false;
    EXPECT_FALSE(fm.ShowMeOpen(97, 9, "", over, [&](auto) { answered = true; }));
    EXPECT_FALSE(fm.ShowMeOpen(0, 109, "Untitled", over, [&](auto) { answered = true; }));
    // Gives a late callback time to arrive before the test concludes that there was none.
    cqstest::settle();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(fm.chosenFile, juce::File());
}

TEST_F(FileManTest, UnknownDialogIdClearsPatternsAndKeepsTitle)
{
    FileMan fm;
    fm.Set_FileDial(108, "");
    EXPECT_EQ(fm.dialogTitle, "Save Arrangement");
    EXPECT_EQ(fm.filters, juce::StringArray("*.cadraqsarr"));

    fm.Set_FileDial(555, "");
    EXPECT_EQ(fm.dialogTitle, "Save Arrangement");
    EXPECT_TRUE(fm.filters.isEmpty());

    // A save without patterns adds no extension.
    answer = root.getChildFile("plain");
    EXPECT_EQ(Ask(fm, 99, 555, "plain"), root.getChildFile("plain"));
    EXPECT_EQ(requests.back().patterns, "");
}

TEST_F(FileManTest, SaveAsWritesToTheChosenFile)
{
    FileMan fm;
    // The folder "sub" does not exist yet, so the save has to create it as well as the file.
    answer = root.getChildFile("sub").getChildFile("set");
    const auto data = patternBytes(300);
    std::optional<bool> saved;
    fm.Save_File_Data_As(data, 109, "Untitled", over, [&](bool s) { saved = s; });
    ASSERT_TRUE(cqstest::pumpUntil([&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);
    EXPECT_EQ(readAll(root.getChildFile("sub").getChildFile("set.cadraqsarrlib")), data);

    answer = root.getChildFile("notes.txt");
    // Without this the wait below would end at once on the result of the first save.
    saved.reset();
    fm.Save_File_Text_As("hello", 555, "notes.txt", over, [&](bool s) { saved = s; });
    ASSERT_TRUE(cqstest::pumpUntil([&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);
    EXPECT_EQ(root.getChildFile("notes.txt").loadFileAsString(), "hello");
}

// An answer reaches no one whose dialog is gone: the component the dialog
// lay over deleted, the FileMan deleted, or the dialog replaced by a later
// one, which alone answers.
TEST_F(FileManTest, AnAnswerReachesNoOneWhoseDialogIsGone)
{
    answer = root.getChildFile("chosen.cadraqsarrlib");
    std::vector<juce::String> heard;
    // `who` is captured by value because the parameter is gone once `hear` returns; `heard` is
    // shared by reference.
    const auto hear = [&](const char* who) { return [&heard, who](auto) { heard.push_back(who); }; };

    FileMan fm;
    auto window = std::make_unique<juce::Component>();
    ASSERT_TRUE(fm.ShowMeOpen(98, 9, "", *window, hear("closed window")));
    // No messages run between the call and this line, so the answer is still on its way when the
    // window goes.
    window.reset();

    auto gone = std::make_unique<FileMan>();
    ASSERT_TRUE(gone->ShowMeOpen(98, 9, "", over, hear("deleted FileMan")));
    gone.reset();

    ASSERT_TRUE(fm.ShowMeOpen(98, 9, "", over, hear("replaced dialog")));
    ASSERT_TRUE(fm.ShowMeOpen(99, 109, "Untitled", over, hear("later dialog")));
    ASSERT_TRUE(cqstest::pumpUntil([&] { return !heard.empty(); }));
    // The wait above ends at the first answer; this lets any other one arrive and spoil the
    // comparison.
    cqstest::settle();
    EXPECT_EQ(heard, std::vector<juce::String>({"later dialog"}));
}

// A save never replaces a file that exists unasked, judged by the name the
// file has once its extension is added: the name typed without it, with it,
// and the "Untitled" offered. The question names the file; Return pressed
// twice (the first saved in the dialog) or REPLACE clicked at once never
// answers it, CANCEL keeps the file, and only REPLACE pressed once the
// question could be read replaces it.
TEST_F(FileManTest, ASaveOverAFileThatExistsAsksAndOnlyAnAnswerOnPurposeReplacesIt)
{
    const struct
    {
        int id;
        const char* typed;
        const char* file;
    } cases[] = {
        {109, "Gig", "Gig.cadraqsarrlib"},           {109, "Gig.cadraqsarrlib", "Gig.cadraqsarrlib"},
        {109, "Untitled", "Untitled.cadraqsarrlib"}, {108, "Gig", "Gig.cadraqsarr"},
        {108, "Gig.cadraqsarr", "Gig.cadraqsarr"},   {108, "Untitled", "Untitled.cadraqsarr"},
    };
    // Different lengths, so old and new content cannot be confused, and a tail of the old 3000
    // bytes left behind the new 40 would show.
    const auto kept = patternBytes(3000), written = patternBytes(40);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const auto target = root.getChildFile(c.file);
        ASSERT_TRUE(target.replaceWithData(kept.getData(), kept.getSize()));
        answer = root.getChildFile(c.typed);
        FileMan fm;
        std::optional<bool> saved;
        // Starts a save and returns with the question open. The check inside does not end the
        // test, so each caller asserts that the question exists before using it.
        const auto save = [&]
        {
            saved.reset();
            fm.Save_File_Data_As(written, c.id, "Untitled", over, [&](bool s) { saved = s; });
            EXPECT_TRUE(cqstest::pumpUntil([&] { return fm.replaceQuestion != nullptr; })) << "asked";
        };

        save();
        ASSERT_NE(fm.replaceQuestion, nullptr);
        // Valid only until Escape is pressed below, after which FileMan drops the question; the
        // second round has to fetch it again.
        auto& question = *fm.replaceQuestion;
        EXPECT_TRUE(question.prompt.getText().startsWith(juce::String(c.file) + " exists"))
            << question.prompt.getText();
        question.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        cqstest::settle();
        question.replaceButton.Action();
        cqstest::settle();
        // No result yet means the question is still open, which the Escape below relies on.
        ASSERT_FALSE(saved.has_value()) << "answered by a press that followed the save at once";
        EXPECT_EQ(readAll(target), kept);
        question.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return saved.has_value(); }));
        EXPECT_FALSE(*saved);
        EXPECT_EQ(fm.replaceQuestion, nullptr);
        EXPECT_EQ(readAll(target), kept);

        save();
        ASSERT_NE(fm.replaceQuestion, nullptr);
        // The same button was ignored above; the time that passes here is the only difference that
        // makes the press count.
        cqstest::pumpFor(static_cast<int>(DeliberatePress::readingMs));
        fm.replaceQuestion->replaceButton.Action();
        ASSERT_TRUE(cqstest::pumpUntil([&] { return saved.has_value(); }));
        EXPECT_TRUE(*saved);
        EXPECT_EQ(readAll(target), written);
    }
}
} // namespace
