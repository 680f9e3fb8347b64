#include "app/FileMan.h"
#include "ByteHelpers.h"
#include "TempAppFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using cqstest::patternBytes;
using cqstest::readAll;

// Each test gets its own folder standing for the user's application-data
// folder, and the real dialog is never opened.
class FileManTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isDirectory());
        FileMan::SetDialogAnswererForTests(
            [this](const FileMan::DialogRequest& r)
            {
                requests.push_back(r);
                return answer;
            });
    }

    void TearDown() override { FileMan::SetDialogAnswererForTests({}); }

    juce::File appDir() const { return root.getChildFile("Cadra QS"); }

    cqstest::TempAppFolder folder{"cqs_fileman"};
    const juce::File& root = folder.root;
    std::vector<FileMan::DialogRequest> requests;
    std::optional<juce::File> answer;
};

TEST_F(FileManTest, SaveDialogAsksForTheDialogsTitlePatternsAndStartFile)
{
    FileMan fm;
    answer = root.getChildFile("Untitled");
    ASSERT_TRUE(fm.ShowMeOpen(99, 109, "Untitled"));
    ASSERT_EQ(requests.size(), 1u);
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    EXPECT_EQ(requests[0].mode, 99);
    EXPECT_EQ(requests[0].title, "Save Arrangements");
    EXPECT_EQ(requests[0].patterns, "*.cadraqsarrlib");
    EXPECT_EQ(requests[0].start, documents.getChildFile("Untitled"));
    EXPECT_EQ(fm.chosenFile, root.getChildFile("Untitled.cadraqsarrlib"));
}

TEST_F(FileManTest, SaveAddsTheExtensionOnlyToNamesWithoutARealOne)
{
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
        FileMan fm;
        answer = root.getChildFile(c.typed);
        ASSERT_TRUE(fm.ShowMeOpen(99, 109, "Untitled")) << c.typed;
        EXPECT_EQ(fm.chosenFile, root.getChildFile(c.expected)) << c.typed;
    }

    FileMan single;
    answer = root.getChildFile("one");
    ASSERT_TRUE(single.ShowMeOpen(99, 108, "Untitled"));
    EXPECT_EQ(single.chosenFile, root.getChildFile("one.cadraqsarr"));
}

TEST_F(FileManTest, OpenDialogStartsInDocumentsAndKeepsTheChosenName)
{
    FileMan fm;
    answer = root.getChildFile("library");
    ASSERT_TRUE(fm.ShowMeOpen(98, 9, ""));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, 98);
    EXPECT_EQ(requests[0].title, "Load Arrangements");
    EXPECT_EQ(requests[0].patterns, "*.cadraqsarrlib;");
    EXPECT_EQ(requests[0].start, juce::File::getSpecialLocation(juce::File::userDocumentsDirectory));
    EXPECT_EQ(fm.chosenFile, root.getChildFile("library"));

    ASSERT_TRUE(fm.ShowMeOpen(98, 8, ""));
    EXPECT_EQ(requests[1].title, "Load Arrangement");
    EXPECT_EQ(requests[1].patterns, "*.cadraqsarr;");
}

TEST_F(FileManTest, CancelledDialogKeepsTheLastChoiceAndWritesNothing)
{
    FileMan fm;
    answer = root.getChildFile("first.cadraqsarrlib");
    ASSERT_TRUE(fm.ShowMeOpen(98, 9, ""));

    answer.reset();
    EXPECT_FALSE(fm.ShowMeOpen(98, 9, ""));
    EXPECT_FALSE(fm.Save_File_Data_As(patternBytes(10), 109, "Untitled"));
    EXPECT_FALSE(fm.Save_File_Text_As("text", 109, "Untitled"));
    EXPECT_EQ(fm.chosenFile, root.getChildFile("first.cadraqsarrlib"));
    EXPECT_EQ(root.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(FileManTest, UnknownModeShowsNoDialog)
{
    FileMan fm;
    answer = root.getChildFile("x");
    EXPECT_FALSE(fm.ShowMeOpen(97, 9, ""));
    EXPECT_FALSE(fm.ShowMeOpen(0, 109, "Untitled"));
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
    ASSERT_TRUE(fm.ShowMeOpen(99, 555, "plain"));
    EXPECT_EQ(requests.back().patterns, "");
    EXPECT_EQ(fm.chosenFile, root.getChildFile("plain"));
}

TEST_F(FileManTest, SaveAsWritesToTheChosenFile)
{
    FileMan fm;
    answer = root.getChildFile("sub").getChildFile("set");
    const auto data = patternBytes(300);
    ASSERT_TRUE(fm.Save_File_Data_As(data, 109, "Untitled"));
    EXPECT_EQ(readAll(root.getChildFile("sub").getChildFile("set.cadraqsarrlib")), data);

    answer = root.getChildFile("notes.txt");
    ASSERT_TRUE(fm.Save_File_Text_As("hello", 555, "notes.txt"));
    EXPECT_EQ(root.getChildFile("notes.txt").loadFileAsString(), "hello");
}
} // namespace
