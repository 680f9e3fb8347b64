/*
 * Drives a library panel through SAVE with the file dialog answered by the fixture, up to the
 * question that is laid over the panel when the chosen file exists. REPLACE pressed at once does
 * nothing, CANCEL closes the question, and REPLACE after the reading time writes the file. File
 * contents are compared at each stage.
 */
#include "ByteHelpers.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "app/FileMan.h"
#include "app/PlugQSAudioProcessor.h"
#include "app/ReplaceQuestion.h"
#include "base/AppFiles.h"
#include "base/DeliberatePress.h"
#include "library/FileDialogSteps.h"
#include "library/LibClass.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

// The library's SAVE into a file that exists asks before it replaces it,
// whatever name the user typed: without its extension, with it, or the
// "Untitled" offered. The file is kept until REPLACE is pressed on purpose.
namespace
{
using B = LibClass::Button;

struct LibrarySaveOver : testing::Test, cqstest::AnsweredFileDialogs
{
    static void Press(LibBut& b) { cqstest::PressLibraryButton(b); }

    // The question laid over the panel, or null.
    static ReplaceQuestion* Question(LibClass& panel)
    {
        for (auto* child : panel.getChildren())
            if (auto* q = dynamic_cast<ReplaceQuestion*>(child)) return q;
        return nullptr;
    }

    // The scratch folder is declared before the processor, so it is in place when the processor is
    // built and outlives it.
    cqstest::TempAppFolder folder{"cqs_library_save"};
    PlugQSAudioProcessor processor;
};
} // namespace

TEST_F(LibrarySaveOver, SaveOverAFileThatExistsAsksAndKeepsItUntilAnsweredOnPurpose)
{
    const auto gig = AppFiles::AppDirectory().getChildFile("Gig.cadraqsarrlib");
    const auto untitled = AppFiles::AppDirectory().getChildFile("Untitled.cadraqsarrlib");
    const struct
    {
        const char* typed;
        juce::File file;
    } cases[] = {{"Gig", gig}, {"Gig.cadraqsarrlib", gig}, {"Untitled", untitled}};
    const auto kept = cqstest::patternBytes(3000);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Written anew for each case, since the case before has replaced it; two of the cases
        // share Gig.
        ASSERT_TRUE(c.file.replaceWithData(kept.getData(), kept.getSize()));
        answer = AppFiles::AppDirectory().getChildFile(c.typed);
        LibClass panel(&processor, AppFiles::ObjectLib());
        panel.setSize(1024, 768);
        // Adding an arrangement sets the modified flag, which later tells whether the save went
        // through.
        Press(*panel.buttons[B::addCurrentButton]);
        ASSERT_NE(panel.inputBox, nullptr);
        panel.inputBox->textField.setText("New");
        Press(panel.inputBox->okButton);

        // SAVE clicked twice: the second click finds the question.
        Press(*panel.buttons[B::saveButton]);
        ASSERT_TRUE(cqstest::pumpUntil([&] { return Question(panel) != nullptr; }));
        // Pressed as soon as the question appears, before the reading time has passed, so it must
        // not count.
        Question(panel)->replaceButton.Action();
        cqstest::settle();
        EXPECT_EQ(cqstest::readAll(c.file), kept);
        EXPECT_TRUE(panel.fileList->modified);
        Question(panel)->cancelButton.Action();
        ASSERT_TRUE(cqstest::pumpUntil([&] { return Question(panel) == nullptr; }));
        cqstest::settle();
        EXPECT_EQ(cqstest::readAll(c.file), kept);

        Press(*panel.buttons[B::saveButton]);
        ASSERT_TRUE(cqstest::pumpUntil([&] { return Question(panel) != nullptr; }));
        // CANCEL removed the first question, so the new one needs its own full reading time before
        // REPLACE is accepted.
        cqstest::pumpFor(static_cast<int>(DeliberatePress::readingMs));
        Question(panel)->replaceButton.Action();
        ASSERT_TRUE(cqstest::pumpUntil([&] { return !panel.fileList->modified; }));
        EXPECT_NE(cqstest::readAll(c.file), kept);
        EXPECT_EQ(panel.fileList->libraryFile, AppFiles::ObjectLib()) << "the list's own file stays";
    }
}
