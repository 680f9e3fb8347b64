#include "app/SessionEndNote.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "app/KeptNoticesTeller.h"
#include "base/Notices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace cqstest;

namespace
{
// What is told until `count` texts are.
juce::StringArray ToldUntil(int count)
{
    juce::StringArray told;
    pumpUntil(
        [&]
        {
            told.addArray(Notices::Take());
            return told.size() >= count;
        });
    return told;
}
} // namespace

// What one session's end kept is told by the next start, once, one text at
// a time; a note the system did not write (thousands of lines, a character
// cut at its end) gives at most sixteen lines of at most 600 characters, and
// goes too.
TEST(SessionEndNote, TheNextStartTellsWhatTheEndKeptOnceAndNoMoreOfAForeignNote)
{
    const TempAppFolder folder("cqs_session_end_note");
    SessionEndNote::Keep({"one", "two"});
    {
        const KeptNoticesTeller teller(0);
        EXPECT_EQ(Notices::Take(), juce::StringArray({"one"})) << "one at a time";
        EXPECT_EQ(ToldUntil(1), juce::StringArray({"two"}));
    }
    {
        const KeptNoticesTeller teller(0);
        handlePosted();
        EXPECT_TRUE(Notices::Take().isEmpty());
    }

    juce::MemoryOutputStream foreign;
    foreign << "cut ";
    foreign.writeByte(static_cast<char>(0xe2));
    foreign << "\n";
    for (int i = 0; i < 5000; ++i)
        foreign << juce::String(i) << juce::String::repeatedString("x", 900) << "\n";
    const auto note = AppFiles::AppDirectory().getChildFile("session-end.txt");
    ASSERT_TRUE(AppFiles::WriteWhole(note, foreign.getData(), foreign.getDataSize()).wasOk());
    const KeptNoticesTeller teller(0);
    const auto told = ToldUntil(16);
    EXPECT_EQ(told.size(), 16);
    for (const auto& text : told) EXPECT_LE(text.length(), 600);
    EXPECT_EQ(told[1].length(), 600);
    EXPECT_FALSE(note.exists());
}

// A start quit before it told every text the last session's end kept (the
// texts stand seconds apart) keeps the rest for the next start, which tells
// them.
TEST(SessionEndNote, WhatAQuitCutShortLeftUntoldTheNextStartTells)
{
    const TempAppFolder folder("cqs_session_end_untold");
    SessionEndNote::Keep({"one", "two", "three"});
    {
        const KeptNoticesTeller teller(SessionEndNote::readMs);
        handlePosted();
        EXPECT_EQ(Notices::Take(), juce::StringArray({"one"}));
    }
    const KeptNoticesTeller next(0);
    EXPECT_EQ(Notices::Take(), juce::StringArray({"two"}));
    EXPECT_EQ(ToldUntil(1), juce::StringArray({"three"}));
}

// Where a session's end keeps the arrangements: the application folder, the
// user's kept folder (made closed to everyone else), the private folder;
// in each the first free name of "Unsaved arrangements", "Unsaved
// arrangements (2)" and on, as the README names them.
TEST(SessionEndNote, TheArrangementsGoToTheFirstFreeNameOfEachFolder)
{
    const TempAppFolder folder("cqs_session_end_files");
    AppFiles::SetPrivateBaseForTests(folder.root.getChildFile("tmp"));
    ASSERT_TRUE(folder.root.getChildFile("tmp").createDirectory());
    const auto names = [](const juce::Array<juce::File>& files)
    {
        juce::StringArray all;
        for (const auto& file : files)
            all.add(file.getParentDirectory().getFileName() + "/" + file.getFileName());
        return all;
    };
    const auto uid = juce::String(static_cast<int>(geteuid()));
    const auto first = SessionEndNote::ArrangementsFiles();
    juce::StringArray expected{"Cadra QS/Unsaved arrangements.cadraqsarrlib",
                               "cadra-qs/Unsaved arrangements.cadraqsarrlib"};
    expected.add("cadra-qs-" + uid + "/Unsaved arrangements.cadraqsarrlib");
    EXPECT_EQ(names(first), expected);
    EXPECT_EQ(first[1].getParentDirectory(), folder.root.getChildFile(".local/share/cadra-qs"));
    struct stat st
    {
    };
    ASSERT_EQ(stat(first[1].getParentDirectory().getFullPathName().toRawUTF8(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    for (const auto& file : first) ASSERT_TRUE(file.create().wasOk());
    ASSERT_TRUE(first[0].getSiblingFile("Unsaved arrangements (2).cadraqsarrlib").create().wasOk());
    const auto next = SessionEndNote::ArrangementsFiles();
    EXPECT_EQ(next[0].getFileName(), "Unsaved arrangements (3).cadraqsarrlib");
    EXPECT_EQ(next[1].getFileName(), "Unsaved arrangements (2).cadraqsarrlib");
    EXPECT_EQ(next[2].getFileName(), "Unsaved arrangements (2).cadraqsarrlib");
    AppFiles::SetPrivateBaseForTests({});
}
