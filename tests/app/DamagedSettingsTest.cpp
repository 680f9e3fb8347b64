#include "DamagedFilesFixture.h"
#include "link/SettingsIni.h"

namespace
{
using namespace damaged;

// The settings file as a run leaves it: the 50 settings with ports 7 and 8
// chosen, then the 32 kept in memory.
juce::StringArray GoodStrings()
{
    auto strings = SettingsIni::INI_Defaults();
    strings.set(SettingsIni::midiInPort, "7");
    strings.set(SettingsIni::midiOutPort, "8");
    for (int i = 0; i < SettingsIni::memoryExtra; ++i) strings.add("0");
    return strings;
}

juce::MemoryBlock GoodSettings()
{
    const auto text = SettingsIni::ArrayToString(GoodStrings());
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// Where setting n's "^|" stands in the good file.
size_t EntryStart(int n)
{
    auto before = GoodStrings();
    before.removeRange(n, before.size());
    return static_cast<size_t>(SettingsIni::ArrayToString(before).length());
}

struct SettingsCase
{
    const char* what;
    Damage damage;
    // The ports the next run finds; "-1" when the defaults replaced the file.
    const char* in;
    const char* out;
    bool keptAside;
};

// Cases print as their words.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.what;
}

juce::MemoryBlock LongValue()
{
    return juce::MemoryBlock(("^|" + juce::String::repeatedString("x", 100000) + "|^").toRawUTF8(), 100004);
}

const SettingsCase settingsCases[] = {
    {"whole", whole(), "7", "8", false},
    {"empty", empty(), "-1", "-1", false},
    {"shorter than six characters", cut(5), "-1", "-1", true},
    {"cut after two settings", cut(14), "-1", "-1", true},
    {"cut inside the twentieth setting", cut(EntryStart(20) + 3), "7", "8", true},
    {"cut after forty settings", cut(EntryStart(40)), "7", "8", true},
    {"the last mark cut short by a byte", shortBy(1), "7", "8", true},
    {"a flipped byte in a mark", flip(EntryStart(3), 0x01), "7", "8", true},
    {"a flipped byte in a value", flip(EntryStart(1) + 2, 0x01), "6", "8", false},
    {"a setting too many", appended(juce::MemoryBlock("^|0|^", 5)), "7", "8", false},
    {"a value far too long", appended(LongValue()), "7", "8", false},
    {"a library file", replacedBy(cqstest::blockOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0})), "-1", "-1",
     true},
    {"a favourites file", replacedBy(juce::MemoryBlock(96, true)), "-1", "-1", true},
};

class DamagedSettings : public testing::TestWithParam<SettingsCase>, public Fixture
{
};

// The start reads the settings, the MIDI setup panel is shown, and the quit
// writes them.
TEST_P(DamagedSettings, TheSettingsKeepWhatTheyHeldOrAreKeptAside)
{
    const auto& c = GetParam();
    const auto file = AppFiles::SettingsFile();
    Start(file, c.damage(GoodSettings()),
          [](App& app)
          {
              app.main->SHOW_PANEL(PanelId::midiSetup, true, 0, 0, 0);
              paint(*app.main);
          });

    const auto written = SettingsIni::StringToArray(file.loadFileAsString());
    ASSERT_GE(written.size(), SettingsIni::fileCount);
    EXPECT_EQ(written[SettingsIni::midiInPort], c.in);
    EXPECT_EQ(written[SettingsIni::midiOutPort], c.out);
    ExpectKeptAside(file, c.keptAside);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSettings, testing::ValuesIn(settingsCases),
                         [](const auto& info) { return caseName(info.param.what); });

// Nothing reads the user data file beyond its presence, and nothing writes it.
TEST(DamagedUserData, TheUserDataFileStaysAsItWas)
{
    const auto good = cqstest::patternBytes(500);
    const Damage cases[] = {whole(), cut(7), flip(3, 0xff), replacedBy(factoryBytes(ObjType::setup, 3000))};
    for (const auto& damage : cases)
    {
        Fixture f;
        f.Start(AppFiles::DataFile(), damage(good), [](App& app) { paint(*app.main); });
        EXPECT_EQ(cqstest::readAll(AppFiles::DataFile()), f.damagedBytes);
    }
}
} // namespace
