/*
 * Starts the app on an arrangement file damaged in various ways and checks both the loaded program
 * and the bytes left on disk. GoodArrangement builds a sound file, each table row pairs a damage
 * with its expected results, and both tests run over the whole table. One test puts the file in
 * the preset's place and expects it rewritten; the other offers it through the stubbed menu and
 * file dialog and expects it untouched.
 */
#include "DamagedFilesFixture.h"
#include "Waits.h"
#include "app/FileMan.h"
#include "base/MenuRunner.h"

#include <optional>

namespace
{
using namespace damaged;

// An arrangement file of one arrangement that plays program 300 on channel 1.
juce::MemoryBlock GoodArrangement()
{
    juce::MemoryBlock arrangement(PlugBank::arrangementSize, true);
    // The program number is stored high byte first: 1 * 256 + 44 = 300.
    arrangement[24] = 1;
    arrangement[25] = 44;
    juce::MemoryBlock file;
    PlugBank::AppendSettingsBlock(file, arrangement);
    return file;
}

struct ArrangementCase
{
    const char* what;
    Damage damage;
    // The whole arrangement block is there: loading it applies program 300.
    bool applies;
    // Checked only by the preset test. It is independent of applies: a surplus byte still lets the
    // arrangement load, yet the file is kept aside.
    bool keptAside;
};

// Cases print as their words.
void PrintTo(const ArrangementCase& c, std::ostream* os)
{
    *os << c.what;
}

const ArrangementCase arrangementCases[] = {
    {"whole", whole(), true, false},
    {"empty", empty(), false, false},
    {"cut inside the tag", cut(10), false, true},
    {"cut inside the arrangement", cut(100), false, true},
    {"the arrangement cut short by a byte", shortBy(1), false, true},
    {"a flipped byte in the tag", flip(0, 0x20), false, true},
    {"a byte too many", appended(cqstest::blockOf({0})), true, true},
    {"a library file", replacedBy(cqstest::blockOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0})), false,
     true},
    {"a bank data file", replacedBy(factoryBytes(ObjType::program, 2000)), false, true},
};

class DamagedArrangement : public testing::TestWithParam<ArrangementCase>, public Fixture
{
protected:
    void SetUp() override
    {
        // Both lambdas read the members when they are called, so a test can set its answers after
        // SetUp. They capture this, so TearDown must clear them before the fixture is destroyed.
        FileMan::SetDialogAnswererForTests([this](const FileMan::DialogRequest&) { return answer; });
        MenuRunner::SetAnswererForTests([this](const juce::PopupMenu&) { return menuChoice; });
    }
    void TearDown() override
    {
        MenuRunner::SetAnswererForTests({});
        FileMan::SetDialogAnswererForTests({});
    }

    std::optional<juce::File> answer;
    int menuChoice = 0;
};

// The arrangement "preset" is written at every quit; what it held that was
// no arrangement is kept aside first.
TEST_P(DamagedArrangement, ThePresetIsWrittenAtQuitAndADamagedOneKeptAside)
{
    const auto& c = GetParam();
    const auto file = AppFiles::Arrangement();
    juce::MemoryBlock current;
    Start(file, c.damage(GoodArrangement()),
          [&current](App& app)
          {
              paint(*app.main);
              // Taken while the app is still running, to be compared with the file once Start has
              // returned.
              app.processor.getCurrentProgramStateInformation(current);
          });

    EXPECT_EQ(cqstest::readAll(file), current);
    ExpectKeptAside(file, c.keptAside);
}

// "Load Arragement" of the bar's pop-up reads a chosen file and never writes
// it.
TEST_P(DamagedArrangement, AChosenFileIsAppliedOnlyWholeAndStaysAsItWas)
{
    const auto& c = GetParam();
    const auto chosen = folder.root.getChildFile("Chosen.cadraqsarr");
    answer = chosen;
    menuChoice = 21;
    Start(chosen, c.damage(GoodArrangement()),
          [&c](App& app)
          {
              // Were program 300 already playing, an applied and a refused arrangement would look
              // the same.
              const int before = app.program(0);
              ASSERT_NE(before, 300);
              app.main->PopAppBarMenu();
              cqstest::settle();
              EXPECT_EQ(app.program(0), c.applies ? 300 : before);
              paint(*app.main);
          });

    EXPECT_EQ(cqstest::readAll(chosen), damagedBytes);
    EXPECT_FALSE(AppFiles::KeptAsideName(chosen, 1).exists()) << "never written, so never kept aside";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedArrangement, testing::ValuesIn(arrangementCases),
                         [](const auto& info) { return caseName(info.param.what); });
} // namespace
