/*
 * Checks how settings strings travel between memory and the settings file: writing wraps a string
 * in "^|" and "|^", and loading parses the text back into a list. The parse tests call the two
 * conversions directly and need no folder. The others go through Load and Save on real files
 * inside the fixture's folder, where Load returns 50 strings, creates a missing file and falls
 * back to the defaults when too little can be read. Expected lists mix fixed text with numbered
 * values that reveal a shift in position.
 */
#include "link/SettingsIni.h"

#include "AppFolderFixture.h"

namespace
{
using apptest::readAll;
using cqstest::fileText;

// Spelled out instead of built with ArrayToString, because a round trip alone would not notice
// changed marks. Positions count from 0: 4 holds 100, while 6 and 7 are empty strings that still
// need their marks.
const char* const defaultsText = "^|1.0.9|^^|-1|^^|-1|^^|-1|^^|100|^^|0|^^||^^||^^|1|^"
                                 "^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^"
                                 "^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^"
                                 "^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^"
                                 "^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^^|0|^";

// Every value differs, so a lost or shifted string breaks the comparison: numbered(3) gives v0,
// v1, v2.
juce::StringArray numbered(int count)
{
    juce::StringArray s;
    for (int i = 0; i < count; ++i) s.add("v" + juce::String(i));
    return s;
}

class SettingsIniTest : public apptest::AppFolderTest
{
};
} // namespace

TEST_F(SettingsIniTest, FirstReadCreatesTheFolderAndWritesExactlyTheDefaults)
{
    ASSERT_FALSE(appDir().exists());
    const auto strings = SettingsIni::Load(AppFiles::SettingsFile());

    EXPECT_EQ(strings, SettingsIni::INI_Defaults());
    EXPECT_EQ(strings.size(), 50);
    const auto bytes = readAll(AppFiles::SettingsFile());
    EXPECT_EQ(bytes.toString(), juce::String(defaultsText));
    // Comparing strings stops at a zero byte, so the length is checked as well.
    EXPECT_EQ(bytes.getSize(), std::strlen(defaultsText));
}

struct ParseCase
{
    const char* text;
    std::vector<const char*> strings;
};

TEST(SettingsIniParse, StringsAreFoundBetweenTheMarks)
{
    // The two marks can share a character: in "^|^a|^" the bar that opens the pair also begins a
    // "|^", which leaves an empty string.
    const ParseCase cases[] = {
        {"", {}},
        {"^|5|^^|7|^", {"5", "7"}},
        {"head^|a|^tail", {"a"}},
        {"^||^^|x|^", {"", "x"}},
        // A value holding "|^" is cut there, and what follows is lost.
        {"^|x|^y|^^|z|^", {"x", "", "z"}},
        // A value beginning with "^" closes at once.
        {"^|^a|^", {""}},
        // A closing mark at the very start ends the search.
        {"|^^|a|^", {}},
        {"no marks at all", {}},
        {"^|open only", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        juce::StringArray expected;
        for (auto* s : c.strings) expected.add(s);
        EXPECT_EQ(SettingsIni::StringToArray(c.text), expected);
    }
}

TEST(SettingsIniParse, WrittenTextReadsBackUnchanged)
{
    // None of these values contains "|^", which would be cut on the way back. The empty one must
    // keep its place, or all later positions would move.
    auto strings = numbered(82);
    strings.set(5, "");
    strings.set(6, "a b,c");
    EXPECT_EQ(SettingsIni::StringToArray(SettingsIni::ArrayToString(strings)), strings);
}

struct LoadCase
{
    const char* name;
    juce::String text;
    std::function<juce::StringArray()> expected;
    // Fewer than 50 strings, or bytes the strings do not give back: the file
    // is kept aside before a save replaces it.
    bool keptAside;
};

TEST_F(SettingsIniTest, ShortDamagedAndLongFilesReadAsTheRulesSay)
{
    const auto defaults = SettingsIni::INI_Defaults();
    const LoadCase cases[] = {
        {"two strings give the defaults", "^|5|^^|7|^", [&] { return defaults; }, true},
        {"three strings give ports, then zeros", "^|1.0.9|^^|2|^^|3|^",
         []
         {
             // The missing 47 strings become 0 and are not taken from the defaults, so position 4
             // reads 0 here and not 100.
             juce::StringArray s{"1.0.9", "2", "3"};
             while (s.size() < 50) s.add("0");
             return s;
         },
         true},
        {"text under six characters", "^|1|^", [&] { return defaults; }, true},
        {"no pairs at all", "settings went missing here", [&] { return defaults; }, true},
        {"text between the pairs", SettingsIni::ArrayToString(numbered(50)).replace("|^^|v3|^", "|^x^|v3|^"),
         [] { return juce::StringArray(numbered(50)); }, true},
        {"fifty are whole", SettingsIni::ArrayToString(numbered(50)),
         [] { return juce::StringArray(numbered(50)); }, false},
        {"more than fifty keep the first fifty", SettingsIni::ArrayToString(numbered(82)),
         [] { return juce::StringArray(numbered(50)); }, false},
    };
    const auto aside = AppFiles::KeptAsideName(AppFiles::SettingsFile(), 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes what the previous case kept aside, so the existence check below speaks for this
        // case alone.
        aside.deleteFile();
        writeText(AppFiles::SettingsFile(), c.text);
        EXPECT_EQ(SettingsIni::Load(AppFiles::SettingsFile()), c.expected());
        // Reading never rewrites an existing file.
        EXPECT_EQ(fileText(AppFiles::SettingsFile()), c.text);
        EXPECT_EQ(aside.existsAsFile(), c.keptAside);
        if (c.keptAside)
        {
            EXPECT_EQ(fileText(aside), c.text);
        }
    }
}

TEST_F(SettingsIniTest, NonUtf8BytesDoNotStopTheRead)
{
    // The bytes 0xFF and 0xFE never occur in valid UTF-8. Two more strings follow them, because a
    // file of only two would give the defaults and hide whether reading went on.
    const unsigned char raw[] = {'^', '|', 0xFF, 0xFE, '|', '^', '^', '|',
                                 '2', '|', '^',  '^',  '|', '3', '|', '^'};
    write(AppFiles::SettingsFile(), juce::MemoryBlock(raw, sizeof(raw)));
    const auto s = SettingsIni::Load(AppFiles::SettingsFile());
    ASSERT_EQ(s.size(), 50);
    EXPECT_EQ(s[1], "2");
    EXPECT_EQ(s[2], "3");
}

// Editors on some systems put a UTF-8 byte-order mark in front of the text.
TEST_F(SettingsIniTest, ByteOrderMarkIsNotReadAsText)
{
    const juce::MemoryBlock bom("\xEF\xBB\xBF", 3);
    write(AppFiles::SettingsFile(), bom);
    EXPECT_EQ(SettingsIni::Load(AppFiles::SettingsFile()), SettingsIni::INI_Defaults());

    // The 19 bytes hold three strings, the fewest that are used in place of the defaults.
    auto marked = bom;
    marked.append("^|1.0.9|^^|4|^^|5|^", 19);
    write(AppFiles::SettingsFile(), marked);
    const auto s = SettingsIni::Load(AppFiles::SettingsFile());
    ASSERT_EQ(s.size(), 50);
    EXPECT_EQ(s[0], "1.0.9");
    EXPECT_EQ(s[1], "4");
    EXPECT_EQ(s[2], "5");
}

TEST_F(SettingsIniTest, SaveAfterTheFileWasRemovedWritesTheCurrentStrings)
{
    auto strings = SettingsIni::Load(AppFiles::SettingsFile());
    strings.set(SettingsIni::midiInPort, "4");
    strings.set(SettingsIni::midiOutPort, "5");
    ASSERT_TRUE(AppFiles::SettingsFile().deleteFile());

    ASSERT_TRUE(SettingsIni::Save(AppFiles::SettingsFile(), strings));
    EXPECT_EQ(fileText(AppFiles::SettingsFile()), SettingsIni::ArrayToString(strings));
    EXPECT_EQ(SettingsIni::Load(AppFiles::SettingsFile())[SettingsIni::midiInPort], "4");
}

TEST_F(SettingsIniTest, FailedSaveLeavesTheOldFileIntact)
{
    SettingsIni::Load(AppFiles::SettingsFile());
    const auto before = readAll(AppFiles::SettingsFile());

    juce::StringArray big;
    // Each string takes 204 bytes with its marks, so 82 of them need 16728, well over the 4096
    // allowed below.
    for (int i = 0; i < 82; ++i) big.add(juce::String::repeatedString("9", 200));
    {
        const cqstest::FileSizeLimit limit(4096);
        EXPECT_FALSE(SettingsIni::Save(AppFiles::SettingsFile(), big));
    }
    EXPECT_EQ(readAll(AppFiles::SettingsFile()), before);
}

TEST_F(SettingsIniTest, UnwritableFolderGivesTheDefaultsInMemory)
{
    // A plain file takes the folder's name, so the folder cannot be created.
    write(root.getChildFile("Cadra QS"), juce::MemoryBlock("blocker", 7));
    EXPECT_EQ(SettingsIni::Load(AppFiles::SettingsFile()), SettingsIni::INI_Defaults());
    EXPECT_FALSE(SettingsIni::Save(AppFiles::SettingsFile(), numbered(50)));
    // Neither call may delete the file that is in the way.
    EXPECT_TRUE(root.getChildFile("Cadra QS").existsAsFile());
}
