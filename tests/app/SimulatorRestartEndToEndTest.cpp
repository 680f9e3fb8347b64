#include "ByteHelpers.h"
#include "app/RestartFixture.h"
#include "app/ScreensFixture.h"
#include "base/AppFiles.h"
#include "base/BarCode.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "link/AutoParamTable.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "model/PlugBank.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A program and a setup written, the application started anew on the same
// folder (processor, screen manager and simulator made as the start makes
// them): both are recalled with the same bytes.
namespace
{
using cqstest::AppRun;

bool answered(AppRun& run)
{
    const juce::ScopedLock sl(run.state().stateLock);
    return run.state().deviceAnswered;
}

// The instrument's edit buffers: the sixteen programs' and the setup's.
std::vector<juce::MemoryBlock> editBuffers(AppRun& run)
{
    return run.sim().withMemory(
        [](SimMemory& m)
        {
            std::vector<juce::MemoryBlock> buffers(m.programEdit.begin(), m.programEdit.end());
            buffers.push_back(m.setupEdit);
            return buffers;
        });
}

constexpr int restartChannel = 2;
constexpr int userProgram = 1025, userSetup = 1025;
} // namespace

TEST_F(SimulatorRestartThreads, WrittenProgramAndSetupAreRecalledAfterARestart)
{
    juce::MemoryBlock program, setup;
    {
        AppRun first;
        auto& state = first.state();
        // An edit of the channel's program, then both written as the write dialog does.
        state.EditParameter(0, 1, 0, restartChannel, 0, 1, 0, 20, -7);
        state.Write_Obj(OwnSysEx::BUFR_PROGRAM, userProgram, restartChannel, 0, 0, "My Lead");
        state.Write_Obj(OwnSysEx::BUFR_SETUP, userSetup, 0, 0, 0, "My Gig");
        ASSERT_TRUE(pumpUntil([&] { return !first.stored(ObjType::setup, userSetup).isEmpty(); }));
        program = first.stored(ObjType::program, userProgram);
        setup = first.stored(ObjType::setup, userSetup);
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(static_cast<juce::int8>(program[80]), -7);
    }

    AppRun second;
    auto& state = second.state();
    // Chosen on the screens: the program on another channel, the setup.
    second.processor->PARAM_CHANGE(AutoParamTable::ChannelRow(restartChannel + 1, ParamRows::program),
                                   userProgram, true, false, false, false);
    second.processor->PARAM_CHANGE(ParamRows::setup, userSetup, true, false, false, false);
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return second.sim().withMemory(
                [&](SimMemory& m) {
                    return m.channelProgram[restartChannel + 1] == userProgram && m.currentSetup == userSetup;
                });
        }));
    second.sim().withMemory(
        [&](SimMemory& m)
        {
            EXPECT_EQ(m.programEdit[restartChannel + 1], program);
            EXPECT_EQ(m.setupEdit, setup);
        });
    EXPECT_TRUE(state.midiInOpen);
}

// A start asks the instrument who it is and changes nothing it holds: channel
// 16's Out Gain, set to -4 dB by the user, is -4 dB after a restart, and every
// other byte of the edit buffers is as it was.
TEST_F(SimulatorRestartThreads, AStartLeavesTheInstrumentsEditBuffersAsTheyWere)
{
    constexpr juce::uint8 lastChannel = 15;
    constexpr juce::uint8 outGain = 20;
    std::vector<juce::MemoryBlock> before;
    {
        AppRun first;
        ASSERT_TRUE(pumpUntil([&] { return answered(first); }));
        first.state().EditParameter(0, 1, 0, lastChannel, 0, 1, 0, outGain, -4);
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return first.sim().withMemory(
                    [](SimMemory& m)
                    {
                        const auto& edit = m.programEdit[lastChannel];
                        return edit.getSize() > InstrumentSimulator::programLevelByte &&
                               static_cast<juce::int8>(edit[InstrumentSimulator::programLevelByte]) == -4;
                    });
            }));
        before = editBuffers(first);
    }

    AppRun second;
    ASSERT_TRUE(pumpUntil([&] { return answered(second); }));
    // The line keeps the order: once a second answer is in, the instrument
    // has taken everything the start sent before its request.
    second.state().getPOLL();
    ASSERT_TRUE(pumpUntil([&] { return answered(second); }));
    const auto after = editBuffers(second);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(cqstest::bytesOf(after[i]), cqstest::bytesOf(before[i])) << "edit buffer " << i;
}

// The setup the musician chose in Multi mode, the application quit and
// started again on the same folder while the instrument stayed on: the setup
// browser on show, and MULTI after, show the setup the instrument's edit
// buffer holds, its name and zones, under the number of the stored setup it
// is found to be; the setup editor and WRITE name it so, and the quit keeps
// that number in the arrangement file. So also when the file is missing,
// damaged or names no setup, and when the instrument was turned to another
// setup meanwhile or the setup edited there. A setup renamed on the
// instrument is found under no number: the browser names it without one, and
// the file keeps the number it had.
namespace
{
using cqstest::RestartedMusician;

juce::MemoryBlock instrumentsSetupEdit(AppRun& run)
{
    return run.sim().withMemory([](SimMemory& m) { return m.setupEdit; });
}

std::vector<juce::MemoryBlock> setupPartsOf(const juce::MemoryBlock& setup)
{
    ObjMultiClass multi;
    multi.Set_Data(setup);
    return cqstest::SetupParts(multi);
}

std::vector<juce::MemoryBlock> appSetupParts(AppRun& run)
{
    return run.state().road.Read([&] { return cqstest::SetupParts(*run.state().qn8.multiEdit); });
}

juce::String nameOfSetup(const juce::MemoryBlock& setup)
{
    ObjMultiClass multi;
    multi.Set_Data(setup);
    return multi.Common().GETNAME().trimEnd();
}

// An arrangement file whose setup field holds the number.
juce::MemoryBlock arrangementOfSetup(int setup)
{
    juce::MemoryBlock arrangement(PlugBank::arrangementSize, true), block;
    arrangement[56] = static_cast<char>(setup / 256);
    arrangement[57] = static_cast<char>(setup % 256);
    PlugBank::AppendSettingsBlock(block, arrangement);
    return block;
}

constexpr int restartFilmSplit = 1, restartStageCombo = 4, restartDanceStack = 5, restartJazzSplit = 9;

struct SetupAfterRestart
{
    const char* what;
    int chosen;
    // Written under a new name as the write dialog writes it, then chosen.
    const char* writtenAs;
    // What the musician does on the instrument's own panel before the quit.
    std::function<void(SimMemory&)> onThePanel;
    // What becomes of the arrangement file while the application is off.
    std::function<void(const juce::File&)> meanwhile;
    // The number shown, 0 for none; the arrangement file then keeps the one
    // chosen.
    int shown;
};

// The setup's category, a byte of its Base, as the instrument's panel edits it.
constexpr size_t setupCategoryByte = 53;

void renameSetupEdit(SimMemory& m)
{
    const juce::String name("Panel Setup");
    for (int i = 0; i < 20; ++i) m.setupEdit[i] = static_cast<char>(i < name.length() ? name[i] : ' ');
}

const SetupAfterRestart setupsAfterRestart[] = {
    {"a factory setup", restartDanceStack, nullptr, nullptr, nullptr, restartDanceStack},
    {"a user setup written under a new name", userSetup, "My Gig", nullptr, nullptr, userSetup},
    {"no arrangement file", restartStageCombo, nullptr, nullptr, [](const juce::File& f) { f.deleteFile(); },
     restartStageCombo},
    {"a damaged arrangement file", restartStageCombo, nullptr, nullptr,
     [](const juce::File& f) { f.replaceWithData("CadraQsPlug", 11); }, restartStageCombo},
    {"an arrangement naming no setup", restartStageCombo, nullptr, nullptr,
     [](const juce::File& f)
     {
         const auto block = arrangementOfSetup(0);
         f.replaceWithData(block.getData(), block.getSize());
     },
     restartStageCombo},
    {"an arrangement naming a setup past the last", restartStageCombo, nullptr, nullptr,
     [](const juce::File& f)
     {
         const auto block = arrangementOfSetup(0x7FFF);
         f.replaceWithData(block.getData(), block.getSize());
     },
     restartStageCombo},
    {"another stored setup chosen on the instrument", restartJazzSplit, nullptr,
     [](SimMemory& m)
     {
         m.setupEdit = m.objects[{ObjType::setup, restartFilmSplit}];
         m.currentSetup = restartFilmSplit;
     },
     nullptr, restartFilmSplit},
    {"the setup edited on the instrument", restartDanceStack, nullptr,
     [](SimMemory& m)
     { m.setupEdit[setupCategoryByte] = static_cast<char>(m.setupEdit[setupCategoryByte] ^ 1); },
     nullptr, restartDanceStack},
    {"the setup renamed on the instrument", restartJazzSplit, nullptr, renameSetupEdit, nullptr, 0},
};

int setupTheFileKeeps()
{
    juce::MemoryBlock bytes, arrangement;
    if (!AppFiles::Arrangement().loadFileAsData(bytes) ||
        !PlugBank::ReadSettingsBlock(bytes.getData(), bytes.getSize(), arrangement))
        return -1;
    return PlugBank::SetupOf(arrangement);
}
} // namespace

TEST_F(SimulatorRestartThreads, MultiModeShowsTheSetupTheInstrumentHoldsAfterARestart)
{
    for (const auto& c : setupsAfterRestart)
    {
        SCOPED_TRACE(c.what);
        juce::MemoryBlock held;
        {
            AppRun first;
            RestartedMusician musician(first);
            ASSERT_TRUE(musician.started);
            if (c.writtenAs != nullptr)
            {
                musician.chooseSetup(restartStageCombo);
                musician.writeSetup(c.chosen, c.writtenAs);
            }
            musician.chooseSetup(c.chosen);
            if (c.onThePanel) first.sim().changeOnPanel(c.onThePanel);
            held = instrumentsSetupEdit(first);
        }
        if (c.meanwhile) c.meanwhile(AppFiles::Arrangement());
        const auto heldParts = setupPartsOf(held);
        const auto heldName = nameOfSetup(held);
        if (c.writtenAs != nullptr)
        {
            EXPECT_EQ(heldName, c.writtenAs);
        }

        {
            AppRun second;
            RestartedMusician musician(second);
            ASSERT_TRUE(musician.started);
            EXPECT_TRUE(pumpUntil([&] { return appSetupParts(second) == heldParts; }));
            auto& main = *second.main;
            const auto shows = [&]
            {
                const auto& lcd = *main.setupSelector->lcd;
                return lcd.number == c.shown && lcd.objName.trimEnd() == heldName;
            };
            const auto shown = [&] {
                return juce::String(main.setupSelector->lcd->number) + " " + main.setupSelector->lcd->objName;
            };
            // A start in Multi mode shows the browser, which follows the read.
            if (cqstest::ScreensFixture::up(main.setupSelector.get()))
            {
                EXPECT_TRUE(pumpUntil(shows)) << "the browser on show at the start: " << shown();
            }

            ASSERT_TRUE(musician.openSetupBrowser());
            EXPECT_TRUE(shows()) << "MULTI: " << shown();
            if (c.shown > 0)
            {
                EXPECT_EQ(main.setupSelector->grid->selectedItem, c.shown);
            }
            EXPECT_EQ(appSetupParts(second), heldParts);
            ASSERT_TRUE(musician.openSetupEditor());
            EXPECT_EQ(main.setupEditor->display.objName.trimEnd(), heldName);
            musician.user.click(*main.setupEditor->actionButtons[SetupEdit::writeIndex]);
            ASSERT_TRUE(pumpUntil([&] { return main.writeDialog != nullptr; }));
            EXPECT_EQ(main.writeDialog->lcd.objName.trimEnd(), heldName) << "WRITE";
            main.writeDialog->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
            ASSERT_TRUE(pumpUntil([&] { return main.writeDialog == nullptr; }));
            EXPECT_EQ(appSetupParts(second), heldParts);
            EXPECT_EQ(cqstest::bytesOf(instrumentsSetupEdit(second)), cqstest::bytesOf(held));
        }
        EXPECT_EQ(setupTheFileKeeps(), c.shown > 0 ? c.shown : c.chosen) << "the arrangement file";
    }
}
