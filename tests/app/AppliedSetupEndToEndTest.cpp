#include "app/LibraryApplySteps.h"
#include "app/MusicianFixture.h"
#include "base/ParamRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

// An arrangement applied while the setup browser is hidden, from the library
// or from a host's program slot, with the program browser on show: MULTI
// then shows the setup the instrument holds, its name and its zones, and the
// setup editor, WRITE and the arrangement file kept at the quit take the
// same setup.
namespace
{
struct ApplyRoad
{
    const char* name;
    // The playing mode the arrangement names.
    int mode;
    // Applies the arrangement's state block as the road does.
    std::function<void(cqstest::MusicianOnSimulator&, const juce::MemoryBlock&)> apply;
};

void PrintTo(const ApplyRoad& road, std::ostream* out)
{
    *out << road.name;
}

// The library file holds one item, the arrangement; APPLY on it, then DONE.
void ApplyFromTheLibrary(cqstest::MusicianOnSimulator& t, const juce::MemoryBlock& block)
{
    cqstest::ApplyLibraryItem(*t.main, t.processor, block, "Gig set");
}

// A host keeps the arrangement in a program slot and chooses that slot.
void ApplyFromAHostSlot(cqstest::MusicianOnSimulator& t, const juce::MemoryBlock& block)
{
    constexpr int slot = 5;
    juce::MemoryBlock arrangement;
    ASSERT_TRUE(PlugBank::ReadSettingsBlock(block.getData(), block.getSize(), arrangement));
    t.state.plugBank.Set_Program_MB(slot, arrangement);
    t.processor.setCurrentProgram(slot);
}

const ApplyRoad applyRoads[] = {
    {"LibraryApplyOfAMultiArrangement", 2, ApplyFromTheLibrary},
    {"LibraryApplyOfAProgramArrangement", 1, ApplyFromTheLibrary},
    {"HostSlotOfAMultiArrangement", 2, ApplyFromAHostSlot},
    {"HostSlotOfAProgramArrangement", 1, ApplyFromAHostSlot},
};

struct AppliedSetupThreads : cqstest::MusicianOnSimulator, testing::WithParamInterface<ApplyRoad>
{
    // Two factory setups that differ in name and in zone count.
    std::pair<int, int> twoSetups() const
    {
        const auto& store = state.qn8.setupBank->store;
        const auto listed = store.PopulateBanks(4, 0);
        const auto zones = [&](int n)
        {
            ObjMultiClass s;
            s.Set_Data(store.GetItem(n));
            return s.read_ZONE_COUNT();
        };
        for (const int held : listed)
            for (const int named : listed)
                if (zones(held) >= 2 && zones(named) >= 2 && zones(held) != zones(named) &&
                    store.GetObjName(held) != store.GetObjName(named))
                    return {held, named};
        return {0, 0};
    }

    // The state block of an arrangement of the given mode naming the setup,
    // the channels playing what they play, as the processor packs it.
    juce::MemoryBlock arrangementNaming(int setup, int mode)
    {
        const juce::ScopedLock sl(state.stateLock);
        auto& table = state.autoParam;
        const int setupBefore = table.Value(ParamRows::setup),
                  modeBefore = table.Value(ParamRows::playingMode);
        table.SetValue(ParamRows::setup, setup);
        table.SetValue(ParamRows::playingMode, mode);
        juce::MemoryBlock block;
        processor.getCurrentProgramStateInformation(block);
        table.SetValue(ParamRows::setup, setupBefore);
        table.SetValue(ParamRows::playingMode, modeBefore);
        return block;
    }

    static juce::MemoryBlock instrumentSetup()
    {
        return sim().withMemory([](SimMemory& m) { return m.setupEdit; });
    }

    // The browser names the setup the instrument holds and shows its zones;
    // the setup edit buffer (what the setup editor shows and WRITE offers)
    // and the arrangement the quit keeps name it too.
    void everyViewShows(int setup)
    {
        ASSERT_EQ(sim().withMemory([](SimMemory& m) { return m.currentSetup; }), setup);
        const auto held = instrumentSetup();
        ObjMultiClass instrument;
        instrument.Set_Data(held);
        const auto& browser = *main->setupSelector;
        EXPECT_EQ(browser.lcd->number, setup);
        EXPECT_EQ(browser.lcd->objName, instrument.Common().GETNAME());
        EXPECT_EQ(browser.grid->selectedItem, setup);
        ASSERT_EQ(browser.zones->zoneCount, instrument.read_ZONE_COUNT());
        for (int k = 0; k < instrument.read_ZONE_COUNT(); ++k)
        {
            const auto& zone = instrument.Zone(k);
            EXPECT_EQ(browser.zones->programBoxes[k]->value, zone.read_ZONE_Common_Program()) << k;
            EXPECT_EQ(browser.zones->keyBars[k]->low, zone.read_ZONE_Common_Key_Zone_Low()) << k;
            EXPECT_EQ(browser.zones->keyBars[k]->high, zone.read_ZONE_Common_Key_Zone_High()) << k;
        }
        {
            const juce::ScopedLock sl(state.stateLock);
            EXPECT_EQ(state.qn8.multiEdit->image.GetData(), held) << "the setup edit buffer";
        }
        juce::MemoryBlock kept, arrangement;
        processor.getCurrentProgramStateInformation(kept);
        ASSERT_TRUE(PlugBank::ReadSettingsBlock(kept.getData(), kept.getSize(), arrangement));
        EXPECT_EQ(PlugBank::SetupOf(arrangement), setup) << "the arrangement file";
    }
};
} // namespace

// The instrument plays one setup; with the program browser on show an
// arrangement naming another is applied. In Multi mode the instrument takes
// the arrangement's setup, in Program mode it keeps its own: MULTI shows that
// one, and so it stays once the setup editor has come and gone.
TEST_P(AppliedSetupThreads, MultiShowsTheSetupTheInstrumentHolds)
{
    const auto& road = GetParam();
    const auto [held, named] = twoSetups();
    ASSERT_GT(held, 0) << "two factory setups told apart";
    chooseSetupOnKeypad(held);
    openProgramBrowser();
    settleAll();

    road.apply(*this, arrangementNaming(named, road.mode));
    ASSERT_FALSE(HasFatalFailure());
    settleAll();
    modeCheckDone();
    const int expected = road.mode == 2 ? named : held;

    openSetupBrowser();
    settleAll();
    everyViewShows(expected);

    click(*main->setupSelector->functionButtons[StpSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->setupEditor.get()); }));
    settleAll();
    click(main->setupEditor->closeButton());
    ASSERT_TRUE(pumpUntil([&] { return up(main->setupSelector.get()); }));
    settleAll();
    everyViewShows(expected);
}

INSTANTIATE_TEST_SUITE_P(Roads, AppliedSetupThreads, testing::ValuesIn(applyRoads),
                         [](const testing::TestParamInfo<ApplyRoad>& info)
                         { return std::string(info.param.name); });
