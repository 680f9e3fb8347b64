#include "ByteHelpers.h"
#include "app/LibraryApplySteps.h"
#include "app/RestartFixture.h"
#include "app/ScreensFixture.h"
#include "base/AppFiles.h"
#include "base/BarCode.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "link/AutoParamTable.h"
#include "mixer/NameSlot.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/PlugBank.h"
#include "setupedit/Setp_Zone.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A new computer: its application folder holds only the instrument's memory,
// while the instrument holds the user's programs 1025 Stage Piano and 1026
// Dance Keys and setups 1025 Gig Split and 1026 Ballad Layers, channel 1
// playing Stage Piano. A number typed on a browser's keypad that the bank
// files do not know is asked of the instrument: one it holds is chosen and
// shown as the instrument plays it, one it says is empty, or one it does not
// answer about, is refused in words that say so. An arrangement applied from
// the library that names them makes every screen show what the instrument
// then plays, and so after a quit and a start.
namespace newcomputer
{
using cqstest::AppRun;
using cqstest::pumpUntil;
using cqstest::RestartedMusician;

constexpr int shownChannel = 0, otherChannel = 1;
constexpr int stagePiano = 1025, danceKeys = 1026, noProgram = 1029;
constexpr int gigSplit = 1025, balladLayers = 1026, noSetup = 1027;
constexpr int filmSplit = 1, danceStack = 5;
constexpr juce::uint8 outGain = 20;

bool startReadDone(AppRun& run)
{
    auto& state = run.state();
    return !state.ReadingChannels() &&
           state.road.Read([&] { return state.deviceAnswered && !state.qn8.multiEdit->Refilling(); });
}

int instrumentsChannelProgram(AppRun& run, int channel)
{
    return run.sim().withMemory([&](SimMemory& m) { return m.channelProgram[static_cast<size_t>(channel)]; });
}

int instrumentsSetup(AppRun& run)
{
    return run.sim().withMemory([](SimMemory& m) { return m.currentSetup; });
}

juce::MemoryBlock instrumentsSetupEdit(AppRun& run)
{
    return run.sim().withMemory([](SimMemory& m) { return m.setupEdit; });
}

juce::MemoryBlock appsSetup(AppRun& run)
{
    return run.state().road.Read([&] { return run.state().qn8.multiEdit->image.GetData(); });
}

void chooseSetup(AppRun& run, int setup)
{
    run.processor->PARAM_CHANGE(ParamRows::setup, setup, true, false, false, true);
    ASSERT_TRUE(pumpUntil([&] { return instrumentsSetup(run) == setup; }));
}

// What the instrument's edit buffer of the channel holds, read as a program.
struct PlayedProgram
{
    PlayedProgram(AppRun& run, int channel) : bytes(cqstest::instrumentsProgram(run, channel))
    {
        edit.SetProgram(bytes);
    }
    juce::MemoryBlock bytes;
    ObjProgramEditClass edit;
};

// The work of the computer the user made it on: two programs of their own
// Out Gain and two setups stored under user numbers, as WRITE stores them;
// channel 1 then plays Stage Piano and the instrument Film Split.
void storeTheUsersWork(AppRun& run)
{
    auto& state = run.state();
    ASSERT_TRUE(pumpUntil([&] { return startReadDone(run); }));
    const auto storeProgram = [&](int channel, int factory, int gain, int id, const char* name)
    {
        cqstest::choose(run, channel, factory);
        state.EditParameter(0, 1, 0, static_cast<juce::uint8>(channel), 0, 1, 0, outGain, gain);
        state.Write_Obj(OwnSysEx::BUFR_PROGRAM, id, channel, 0, 0, name);
    };
    storeProgram(shownChannel, 1, 3, stagePiano, "Stage Piano");
    storeProgram(otherChannel, 2, -7, danceKeys, "Dance Keys");
    chooseSetup(run, filmSplit);
    state.Write_Obj(OwnSysEx::BUFR_SETUP, gigSplit, 0, 0, 0, "Gig Split");
    chooseSetup(run, danceStack);
    state.Write_Obj(OwnSysEx::BUFR_SETUP, balladLayers, 0, 0, 0, "Ballad Layers");
    ASSERT_TRUE(pumpUntil([&] { return !run.stored(ObjType::setup, balladLayers).isEmpty(); }));
    cqstest::choose(run, shownChannel, stagePiano);
    chooseSetup(run, filmSplit);
}

struct NewComputer : SimulatorRestartThreads
{
    void SetUp() override
    {
        SimulatorRestartThreads::SetUp();
        {
            AppRun before;
            storeTheUsersWork(before);
        }
        ASSERT_FALSE(HasFatalFailure());
        const auto memory = AppFiles::SimulatorMemory();
        ASSERT_TRUE(memory.existsAsFile());
        for (const auto& file : folder.root.findChildFiles(juce::File::findFiles, true))
            if (file != memory)
            {
                ASSERT_TRUE(file.deleteFile()) << file.getFullPathName();
            }
    }

    // The program browser of the channel on show names and numbers what the
    // channel plays; the app's edit buffer holds the instrument's bytes.
    static void programBrowserShows(AppRun& run, int program)
    {
        ASSERT_EQ(instrumentsChannelProgram(run, shownChannel), program);
        const PlayedProgram played(run, shownChannel);
        EXPECT_EQ(cqstest::bytesOf(cqstest::appsProgram(run, shownChannel)), cqstest::bytesOf(played.bytes));
        const auto& browser = *run.main->programSelector;
        EXPECT_EQ(browser.lcd->number, program);
        EXPECT_EQ(browser.lcd->ShownName().trimEnd(), played.edit.GETNAME().trimEnd());
    }

    // Every channel's edit buffer and the setup's hold what the instrument's
    // hold.
    static void editBuffersAgree(AppRun& run)
    {
        for (int c = 0; c < MidiCntrState::channels; ++c)
            EXPECT_EQ(cqstest::bytesOf(cqstest::appsProgram(run, c)),
                      cqstest::bytesOf(cqstest::instrumentsProgram(run, c)))
                << "channel " << c + 1;
        EXPECT_EQ(cqstest::bytesOf(appsSetup(run)), cqstest::bytesOf(instrumentsSetupEdit(run)))
            << "the setup";
    }

    // The setup browser names and numbers the setup the instrument holds and
    // shows its zones; the setup editor names it and shows its zones.
    static void setupScreensShow(RestartedMusician& m, int setup)
    {
        auto& run = m.run;
        ASSERT_EQ(instrumentsSetup(run), setup);
        ObjMultiClass held;
        held.Set_Data(instrumentsSetupEdit(run));
        const auto name = held.Common().GETNAME().trimEnd();
        const int zones = held.read_ZONE_COUNT();
        ASSERT_GT(zones, 0);
        ASSERT_TRUE(m.openSetupBrowser());
        const auto& browser = *run.main->setupSelector;
        EXPECT_EQ(browser.lcd->number, setup);
        EXPECT_EQ(browser.lcd->objName.trimEnd(), name);
        ASSERT_EQ(browser.zones->zoneCount, zones);
        for (int k = 0; k < zones; ++k)
        {
            const auto& zone = held.Zone(k);
            EXPECT_EQ(browser.zones->programBoxes[k]->value, zone.read_ZONE_Common_Program()) << k;
            EXPECT_EQ(browser.zones->keyBars[k]->low, zone.read_ZONE_Common_Key_Zone_Low()) << k;
        }
        ASSERT_TRUE(m.openSetupEditor());
        auto& editor = *run.main->setupEditor;
        EXPECT_EQ(editor.display.objName.trimEnd(), name);
        int buttons = 0;
        for (auto* b : editor.zoneButtons) buttons += b->isVisible() ? 1 : 0;
        EXPECT_EQ(buttons, zones);
        ASSERT_NE(editor.zonePage, nullptr);
        const auto& first = held.Zone(0);
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                return editor.zonePage->control(Setp_Zone::programAssign).value ==
                           first.read_ZONE_Common_Program() &&
                       editor.zonePage->control(Setp_Zone::keyLow).value ==
                           first.read_ZONE_Common_Key_Zone_Low();
            }))
            << "the setup editor's zone 1";
        m.user.click(editor.closeButton());
        ASSERT_TRUE(pumpUntil([&] { return !cqstest::ScreensFixture::up(run.main->setupEditor.get()); }));
    }

    // The mixer's slot of channel 1 names the program the instrument plays
    // there, in Multi mode too, and strip 1 shows the Out Gain and pan of
    // that program.
    static void mixerShows(RestartedMusician& m)
    {
        auto& run = m.run;
        m.bar(BarCode::mixer);
        ASSERT_TRUE(pumpUntil([&] { return cqstest::ScreensFixture::up(run.main->mixer.get()); }));
        auto& mixer = *run.main->mixer;
        const PlayedProgram played(run, shownChannel);
        const auto& slot = *mixer.header.slots[shownChannel];
        EXPECT_EQ(slot.numberText,
                  juce::String(instrumentsChannelProgram(run, shownChannel)).paddedLeft('0', 4));
        EXPECT_EQ(slot.nameLine1, NameSlot::FilterText(played.edit.GETNAME()).first);
        const auto& strip = *mixer.channels[shownChannel];
        EXPECT_EQ(strip.controls[ParamRows::level]->value, played.edit.Common_OutGain());
        EXPECT_EQ(strip.controls[ParamRows::pan]->value, played.edit.Common_OutPan());
    }
};

// ---- the keypad ---------------------------------------------------------------

struct KeypadCase
{
    const char* name;
    bool setup;
    int number;
    enum class Instrument
    {
        holds,
        empty,
        silent
    } instrument;
    // What the display says of a number refused.
    const char* refusal;
};

void PrintTo(const KeypadCase& c, std::ostream* out)
{
    *out << c.name;
}

const KeypadCase keypadCases[] = {
    {"ProgramTheInstrumentHolds", false, danceKeys, KeypadCase::Instrument::holds, ""},
    {"ProgramSlotTheInstrumentSaysIsEmpty", false, noProgram, KeypadCase::Instrument::empty,
     "No program 1029 on the instrument"},
    {"ProgramAskedOfASilentInstrument", false, danceKeys, KeypadCase::Instrument::silent,
     "No answer from the instrument about program 1026"},
    {"SetupTheInstrumentHolds", true, gigSplit, KeypadCase::Instrument::holds, ""},
    {"SetupSlotTheInstrumentSaysIsEmpty", true, noSetup, KeypadCase::Instrument::empty,
     "No setup 1027 on the instrument"},
    {"SetupAskedOfASilentInstrument", true, gigSplit, KeypadCase::Instrument::silent,
     "No answer from the instrument about setup 1025"},
};

struct NewComputerKeypadThreads : NewComputer, testing::WithParamInterface<KeypadCase>
{
};

struct NewComputerApplyThreads : NewComputer, testing::WithParamInterface<int>
{
    // The library file holds one item, the arrangement; APPLY on it, then DONE.
    static void applyFromTheLibrary(AppRun& run, const juce::MemoryBlock& block)
    {
        cqstest::ApplyLibraryItem(*run.main, *run.processor, block, "Ballad set");
    }

    // The state block of an arrangement saved on the computer that received
    // the user's work: the mode, Ballad Layers, and Dance Keys on channel 1.
    static juce::MemoryBlock arrangement(AppRun& run, int mode)
    {
        auto& state = run.state();
        const juce::ScopedLock sl(state.stateLock);
        auto& table = state.autoParam;
        const int rows[] = {ParamRows::setup, ParamRows::playingMode,
                            AutoParamTable::ChannelRow(shownChannel, ParamRows::program)};
        const int values[] = {balladLayers, mode, danceKeys};
        int before[3];
        for (size_t i = 0; i < 3; ++i)
        {
            before[i] = table.Value(rows[i]);
            table.SetValue(rows[i], values[i]);
        }
        juce::MemoryBlock block;
        run.processor->getCurrentProgramStateInformation(block);
        for (size_t i = 0; i < 3; ++i) table.SetValue(rows[i], before[i]);
        return block;
    }
};
} // namespace newcomputer

using newcomputer::NewComputerApplyThreads;
using newcomputer::NewComputerKeypadThreads;

TEST_P(NewComputerKeypadThreads, ANumberTheBankFilesLackIsAskedOfTheInstrument)
{
    const auto& c = GetParam();
    newcomputer::AppRun run;
    newcomputer::RestartedMusician m(run);
    ASSERT_TRUE(m.started);
    ASSERT_TRUE(pumpUntil([&] { return newcomputer::startReadDone(run); }));
    if (c.setup)
    {
        ASSERT_TRUE(m.openSetupBrowser());
    }
    SelectorPanel& browser = c.setup ? static_cast<SelectorPanel&>(*run.main->setupSelector)
                                     : static_cast<SelectorPanel&>(*run.main->programSelector);
    ASSERT_TRUE(cqstest::ScreensFixture::up(&browser));
    const int programBefore = newcomputer::instrumentsChannelProgram(run, newcomputer::shownChannel);
    const int setupBefore = newcomputer::instrumentsSetup(run);
    if (c.instrument == newcomputer::KeypadCase::Instrument::silent) run.sim().setSilent(true);

    cqstest::TypeOnKeypad(m.user, browser, c.number);

    if (c.instrument != newcomputer::KeypadCase::Instrument::holds)
    {
        EXPECT_TRUE(pumpUntil([&] { return browser.lcd->ShownName() == c.refusal; }))
            << browser.lcd->ShownName();
        run.sim().setSilent(false);
        EXPECT_EQ(newcomputer::instrumentsChannelProgram(run, newcomputer::shownChannel), programBefore);
        EXPECT_EQ(newcomputer::instrumentsSetup(run), setupBefore);
        return;
    }
    if (c.setup)
    {
        ASSERT_TRUE(pumpUntil([&] { return newcomputer::instrumentsSetup(run) == c.number; }));
        ASSERT_TRUE(
            pumpUntil([&] { return newcomputer::appsSetup(run) == newcomputer::instrumentsSetupEdit(run); }));
        setupScreensShow(m, c.number);
        return;
    }
    ASSERT_TRUE(pumpUntil(
        [&] { return newcomputer::instrumentsChannelProgram(run, newcomputer::shownChannel) == c.number; }));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return cqstest::appsProgram(run, newcomputer::shownChannel) ==
                   newcomputer::PlayedProgram(run, newcomputer::shownChannel).bytes;
        }));
    programBrowserShows(run, c.number);
    mixerShows(m);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewComputerKeypadThreads, testing::ValuesIn(newcomputer::keypadCases),
                         [](const testing::TestParamInfo<newcomputer::KeypadCase>& info)
                         { return std::string(info.param.name); });

// The arrangement applied in Multi mode (2) and in Program mode (1): the
// instrument plays Dance Keys on channel 1, and in Multi mode Ballad Layers;
// every screen shows it, and so after a quit and a start.
TEST_P(NewComputerApplyThreads, ScreensShowWhatTheInstrumentPlaysAfterAnApply)
{
    const int mode = GetParam();
    const bool multi = mode == 2;
    const auto check = [&](newcomputer::RestartedMusician& m)
    {
        auto& run = m.run;
        ASSERT_TRUE(pumpUntil([&] { return newcomputer::startReadDone(run); }));
        editBuffersAgree(run);
        if (multi) setupScreensShow(m, newcomputer::balladLayers);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        if (!multi)
        {
            m.bar(BarCode::program);
            ASSERT_TRUE(
                pumpUntil([&] { return cqstest::ScreensFixture::up(run.main->programSelector.get()); }));
            programBrowserShows(run, newcomputer::danceKeys);
        }
        mixerShows(m);
    };
    {
        newcomputer::AppRun run;
        newcomputer::RestartedMusician m(run);
        ASSERT_TRUE(m.started);
        ASSERT_TRUE(pumpUntil([&] { return newcomputer::startReadDone(run); }));
        // What the previous program and setup left in the edit buffers.
        editBuffersAgree(run);
        applyFromTheLibrary(run, arrangement(run, mode));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return newcomputer::instrumentsChannelProgram(run, newcomputer::shownChannel) ==
                       newcomputer::danceKeys;
            }));
        if (multi)
        {
            ASSERT_TRUE(
                pumpUntil([&] { return newcomputer::instrumentsSetup(run) == newcomputer::balladLayers; }));
        }
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return cqstest::appsProgram(run, newcomputer::shownChannel) ==
                           newcomputer::PlayedProgram(run, newcomputer::shownChannel).bytes &&
                       newcomputer::appsSetup(run) == newcomputer::instrumentsSetupEdit(run);
            }));
        check(m);
        ASSERT_FALSE(HasFatalFailure());
    }
    newcomputer::AppRun again;
    newcomputer::RestartedMusician m(again);
    ASSERT_TRUE(m.started);
    check(m);
}

INSTANTIATE_TEST_SUITE_P(Modes, NewComputerApplyThreads, testing::Values(2, 1),
                         [](const testing::TestParamInfo<int>& info)
                         { return std::string(info.param == 2 ? "MultiMode" : "ProgramMode"); });
