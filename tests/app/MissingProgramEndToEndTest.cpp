#include "AppRun.h"
#include "ByteHelpers.h"
#include "DamagedFilesFixture.h"
#include "TempAppFolder.h"
#include "UserProgramsBank.h"
#include "Waits.h"
#include "mixer/ChMixerComp.h"
#include "selectors/iPrgSelClass.h"

#include <gtest/gtest.h>

#include <functional>

// A channel whose program the program bank no longer holds, after a damaged
// program bank file: the instrument still holds it, so the channel's edit
// buffer is read from it, and the program browser's display and the mixer's
// program slot name it as the instrument holds it; the bank notes it as read,
// and the list shows it and marks no other row; EDIT opens the editor on it.
namespace
{
using cqstest::AppRun;
using cqstest::firstUserProgram;
using cqstest::pumpUntil;
using cqstest::secondUserProgram;

struct MissingCase
{
    const char* what;
    std::function<juce::MemoryBlock(const juce::MemoryBlock& good)> damage;
    // The channel (0-15) and the program it is given.
    int channel;
    int program;
};

// Cases print as their words.
void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.what;
}

juce::MemoryBlock CutAt(const juce::MemoryBlock& good, size_t at)
{
    return damaged::cutTo(good, at);
}

const MissingCase missingCases[] = {
    {"empty", [](const juce::MemoryBlock&) { return juce::MemoryBlock(); }, 0, firstUserProgram},
    {"cut to 100 bytes", [](const juce::MemoryBlock& good) { return CutAt(good, 100); }, 0, firstUserProgram},
    {"cut inside the second user program, channel 1 on the first",
     [](const juce::MemoryBlock& good) { return CutAt(good, damaged::find(good, "KeepMe 2") + 500); }, 0,
     firstUserProgram},
    {"cut inside the second user program, channel 2 on it",
     [](const juce::MemoryBlock& good) { return CutAt(good, damaged::find(good, "KeepMe 2") + 500); }, 1,
     secondUserProgram},
    {"garbage", [](const juce::MemoryBlock&) { return cqstest::patternBytes(100000, 7); }, 0,
     firstUserProgram},
    {"another kind of file",
     [](const juce::MemoryBlock&) { return damaged::factoryBytes(ObjType::setup, 300000); }, 0,
     firstUserProgram},
};

// The run's own simulator answers, the suite's shared one is off the list.
template <typename Base> struct OwnSimulator : Base
{
    void SetUp() override { MidiPortSystem::removeVirtualDevice(cqstest::simulatorPair().get()); }
    void TearDown() override { MidiPortSystem::addVirtualDevice(cqstest::simulatorPair()); }

    cqstest::TempAppFolder folder{"missing_program"};
};

struct MissingProgramThreads : OwnSimulator<testing::TestWithParam<MissingCase>>
{
};

struct EditWhileReadThreads : OwnSimulator<testing::Test>
{
};

// The name a mixer slot shows, its two lines joined again.
juce::String SlotName(const NameSlot& slot)
{
    return (slot.nameLine1 + " " + slot.nameLine2).trim();
}
} // namespace

TEST_P(MissingProgramThreads, EveryViewShowsTheChannelsProgramAsTheInstrumentHoldsItAndEditOpensIt)
{
    const auto& c = GetParam();
    ASSERT_TRUE(
        AppFiles::SaveFileI(AppFiles::DataFileProgram(), c.damage(cqstest::BankWithTwoUserPrograms())));
    AppRun run;
    run.sim().withMemory(
        [&](SimMemory& m)
        {
            m.objects[{ObjType::program, firstUserProgram}] = cqstest::Program("KeepMe 1");
            m.objects[{ObjType::program, secondUserProgram}] = cqstest::Program("KeepMe 2");
        });

    // The user's first step comes once the start splash has gone: until then
    // it holds every click, and its end shows the mode's browser.
    auto& main = *run.main;
    ASSERT_TRUE(pumpUntil([&] { return !main.aboutShown; }));

    // The channel's program chosen, its browser open under the mixer strip.
    main.show_PRGSEL(true, c.channel, c.program);
    main.Select_PRG(c.channel, c.program, true);
    ASSERT_TRUE(main.mixerShown) << "the mixer strip stands over the program browser";
    const auto number = juce::String(c.program).paddedLeft('0', 4);
    auto& slot = *main.mixer->header.slots[c.channel];
    const juce::String onInstrument = c.program == firstUserProgram ? "KeepMe 1" : "KeepMe 2";
    ASSERT_TRUE(pumpUntil([&] { return slot.numberText == number && SlotName(slot) == onInstrument; }))
        << "the mixer's program slot names the program as the instrument holds it";
    damaged::paint(main);

    juce::String stored;
    bool held = false;
    {
        const juce::ScopedLock sl(run.state().stateLock);
        const auto& store = run.state().qn8.programBank->store;
        held = store.ItemExists(c.program);
        stored = store.GetObjName(c.program).trimEnd();
    }
    // The program read from the instrument is noted in the bank as it holds it.
    EXPECT_TRUE(held);
    EXPECT_EQ(stored, onInstrument) << "the bank's note";

    auto& browser = *main.programSelector;
    EXPECT_EQ(browser.lcd->ShownNumber(), juce::String(c.program));
    EXPECT_EQ(browser.lcd->ShownName().trimEnd(), onInstrument) << "the browser's display";
    // The list holds the programs the bank holds; the channel's is marked
    // there, and no other row stands for it.
    auto& grid = *browser.grid;
    const int row = grid.rowItems.indexOf(c.program);
    EXPECT_EQ(row >= 0, held) << "the browser lists the programs the bank holds";
    if (row >= 0)
    {
        EXPECT_EQ(grid.FormatBANK(row), number);
        EXPECT_EQ(grid.holder.GetObjName(grid.ItemAt(row)).trimEnd(), stored) << "the browser's row";
    }
    EXPECT_TRUE(grid.selIndex < 0 || grid.ItemAt(grid.selIndex) == c.program)
        << "no other program's row is marked as the channel's";
    EXPECT_EQ(main.mixer->channels[c.channel]->categorySlot.categoryText,
              DataMBHolderClass::CategoryPrg_M(browser.lcd->mainCat))
        << "the mixer's category slot and the browser's display";

    // EDIT opens the editor on the program the channel's edit buffer holds,
    // whether the bank holds it or not, once the instrument has sent it;
    // were it refused, it would say why in the display's name row.
    const auto editorOpen = [&] { return main.programEditorShown || main.organEditorShown; };
    const auto refused = [&]
    { return browser.lcd->ShownName().startsWith("No program " + juce::String(c.program)); };
    browser.functionButtons[iPrgSelClass::editIndex]->Action();
    ASSERT_TRUE(pumpUntil([&] { return editorOpen() || refused(); })) << "EDIT is never silent";
    EXPECT_TRUE(editorOpen()) << browser.lcd->ShownName();
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingProgramThreads, testing::ValuesIn(missingCases),
                         [](const auto& info) { return damaged::caseName(info.param.what); });

// EDIT pressed while the instrument still sends the program the channel was
// given, one the bank files lack: the press is taken and said, and the editor
// opens once the program is here, never refusing a program that exists.
TEST_F(EditWhileReadThreads, OpensTheEditorOnceTheInstrumentSentTheProgram)
{
    ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::DataFileProgram(), juce::MemoryBlock()));
    AppRun run;
    run.sim().withMemory(
        [](SimMemory& m) {
            m.objects[{ObjType::program, firstUserProgram}] = cqstest::Program("KeepMe 1");
        });
    ASSERT_TRUE(pumpUntil([&] { return !run.state().ReadingChannels(); })) << "the start's read";

    auto& main = *run.main;
    ASSERT_TRUE(pumpUntil([&] { return !main.aboutShown; })) << "the start splash";
    main.show_PRGSEL(true, 0, 1);
    // The instrument takes its time over every answer now, and EDIT is
    // pressed right after the choice, while its edit buffer is on the way.
    run.sim().setReplyDelayMs(300);
    main.Select_PRG(0, firstUserProgram, true);
    auto& browser = *main.programSelector;
    browser.functionButtons[iPrgSelClass::editIndex]->Action();

    juce::StringArray shown;
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            shown.addIfNotAlreadyThere(browser.lcd->ShownName());
            return main.programEditorShown;
        }))
        << shown.joinIntoString(" | ");
    for (const auto& name : shown) EXPECT_FALSE(name.startsWith("No program")) << name;
    const juce::ScopedLock sl(run.state().stateLock);
    EXPECT_EQ(run.state().qn8.editBuffers[0]->GETNAME().trim(), "KeepMe 1") << "the editor's program";
}
