#include "app/SessionEndNote.h"
#include "TempAppFolder.h"
#include "base/Notices.h"

#include <gtest/gtest.h>

using namespace cqstest;

// What one session's end kept is told by the next start, once; a note the
// system did not write (thousands of lines, a character cut at its end)
// gives at most sixteen lines of at most 600 characters, and goes too.
TEST(SessionEndNote, TheNextStartTellsWhatTheEndKeptOnceAndNoMoreOfAForeignNote)
{
    const TempAppFolder folder("cqs_session_end_note");
    SessionEndNote::Keep({"one", "two"});
    SessionEndNote::TellKept();
    EXPECT_EQ(Notices::Take(), juce::StringArray({"one", "two"}));
    SessionEndNote::TellKept();
    EXPECT_TRUE(Notices::Take().isEmpty());

    juce::MemoryOutputStream foreign;
    foreign << "cut ";
    foreign.writeByte(static_cast<char>(0xe2));
    foreign << "\n";
    for (int i = 0; i < 5000; ++i)
        foreign << juce::String(i) << juce::String::repeatedString("x", 900) << "\n";
    const auto note = AppFiles::AppDirectory().getChildFile("session-end.txt");
    ASSERT_TRUE(AppFiles::WriteWhole(note, foreign.getData(), foreign.getDataSize()).wasOk());
    SessionEndNote::TellKept();
    const auto told = Notices::Take();
    EXPECT_EQ(told.size(), 16);
    for (const auto& text : told) EXPECT_LE(text.length(), 600);
    EXPECT_EQ(told[1].length(), 600);
    EXPECT_FALSE(note.exists());
}
