#include "AppRun.h"
#include "AppScript.h"
#include "Waits.h"
#include "app/SessionEndNote.h"
#include "library/LibObj.h"
#include "library/LibraryFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

using namespace cqstest;

namespace
{
// The names of the library items a library file holds.
juce::StringArray ItemNames(const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::StringArray names;
    if (!file.loadFileAsData(bytes)) return names;
    for (const auto& item : LibraryFile::Parse(bytes).value_or(std::vector<juce::MemoryBlock>{}))
        names.add(LibObj(item).NAME());
    return names;
}

class AppSessionEnd : public ::testing::TestWithParam<const char*>
{
};
} // namespace

// A session's end (a logout, a shutdown, a closed terminal) signals the
// application, which then ends as its quit does, without a question: the
// program stored while its memory file could not be written is in that file,
// the arrangement file keeps the program that write chose on channel 1, and
// the arrangement added in the library and kept in no file is in a file of
// its own. The next start names that file on the status line, and the
// settings file, which could not be saved (scripts/app-end-signal.sh).
TEST_P(AppSessionEnd, SavesWhatTheQuitSavesAndTheNextStartTellsTheRest)
{
    const AppScript driver("app-end-signal.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    FreshHome home;
    EXPECT_EQ(driver.run({home.folder.getChildFile("home").getFullPathName(), GetParam()}), 0);

    AppFiles::SetUserDataRootForTests(home.folder.getChildFile("home/.config"));
    EXPECT_EQ(ProgramsStoredIn(AppFiles::SimulatorMemory()), 1);
    const auto kept = AppFiles::AppDirectory().getChildFile("Unsaved arrangements.cadraqsarrlib");
    EXPECT_EQ(ItemNames(kept), juce::StringArray("Untitled"));

    AppFiles::SettingsFile().deleteRecursively();
    AppRun next;
    EXPECT_GE(next.state().Get_CUR_PROGRAM(0), 1024) << "channel 1 plays the program the write stored";
    const auto& line = next.main->appFoot->notices;
    const auto where = SessionEndNote::ArrangementsKeptIn(kept);
    const auto lost =
        SessionEndNote::NotSaved(SessionEndNote::sessionEnd, {AppFiles::SettingsFile().getFileName()});
    // One at a time, each given the time to be read.
    EXPECT_TRUE(pumpUntil([&] { return line.contains(where) || line.contains(lost); }))
        << line.joinIntoString("\n");
    EXPECT_TRUE(line.contains(where)) << line.joinIntoString("\n");
    EXPECT_FALSE(line.contains(lost)) << "told at once";
    EXPECT_TRUE(pumpUntil([&] { return line.contains(lost); }, SessionEndNote::readMs + waitLimitMs))
        << line.joinIntoString("\n");
}

INSTANTIATE_TEST_SUITE_P(BySignal, AppSessionEnd, ::testing::Values("TERM", "HUP"));
