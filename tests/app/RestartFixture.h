#pragma once

#include "AppRun.h"
#include "TempAppFolder.h"
#include "WriteDialogSteps.h"
#include "app/MusicianFixture.h"
#include "base/BarCode.h"
#include "base/ParamRows.h"
#include "link/AutoParamTable.h"
#include "link/MidiPortSystem.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// Starts of the application on one folder, its home, whose simulator memory
// file keeps the instrument between them as the instrument keeps its memory
// while the application is off. The test main's simulator steps aside for
// the runs, which bring their own.
struct SimulatorRestartThreads : testing::Test
{
    void SetUp() override { MidiPortSystem::removeVirtualDevice(cqstest::simulatorPair().get()); }
    void TearDown() override { MidiPortSystem::addVirtualDevice(cqstest::simulatorPair()); }

    cqstest::TempAppFolder folder{"sim_restart"};
};

namespace cqstest
{
// A channel's program edit buffer, as the instrument and as the application
// hold it.
inline juce::MemoryBlock instrumentsProgram(AppRun& run, int channel)
{
    return run.sim().withMemory([&](SimMemory& m) { return m.programEdit[static_cast<size_t>(channel)]; });
}

inline juce::MemoryBlock appsProgram(AppRun& run, int channel)
{
    return run.state().road.Read([&] { return run.state().qn8.editBuffers[channel]->image.GetData(); });
}

// A program chosen for the channel as the mixer chooses it, as far as the
// instrument playing it.
inline void choose(AppRun& run, int channel, int program)
{
    run.processor->PARAM_CHANGE(AutoParamTable::ChannelRow(channel, ParamRows::program), program, true, false,
                                false, true);
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return run.sim().withMemory([&](SimMemory& m)
                                        { return m.channelProgram[static_cast<size_t>(channel)]; }) ==
                   program;
        }));
}

// The window's content as the musician works it, on one run: the splash
// clicked away, the window's first screen up.
struct RestartedMusician
{
    explicit RestartedMusician(AppRun& r) : run(r), user(sized(*r.main))
    {
        if (run.main->aboutShown) user.click(*run.main->aboutPanel);
        started = pumpUntil([&] { return run.main->aboutPanel == nullptr; }) &&
                  pumpUntil(
                      [&]
                      {
                          return ScreensFixture::up(run.main->programSelector.get()) ||
                                 ScreensFixture::up(run.main->setupSelector.get());
                      });
    }

    static juce::Component& sized(MainComp& main)
    {
        main.setSize(1024, 768);
        return main;
    }

    void bar(int code) { user.click(buttonWithId(run.main->appBar->buttons, code)); }

    bool openSetupBrowser()
    {
        bar(BarCode::multi);
        return pumpUntil([&] { return ScreensFixture::up(run.main->setupSelector.get()); });
    }

    void chooseSetup(int setup)
    {
        ASSERT_TRUE(openSetupBrowser());
        TypeOnKeypad(user, *run.main->setupSelector, setup);
        ASSERT_TRUE(pumpUntil(
            [&] { return run.sim().withMemory([](SimMemory& m) { return m.currentSetup; }) == setup; }));
    }

    bool openSetupEditor()
    {
        if (!openSetupBrowser()) return false;
        user.click(*run.main->setupSelector->functionButtons[StpSelClass::editIndex]);
        return pumpUntil([&] { return ScreensFixture::up(run.main->setupEditor.get()); });
    }

    // WRITE in the setup editor: the setup stored under the number the write
    // dialog offers and the new name, and read back into the bank.
    void writeSetup(int offered, const juce::String& name)
    {
        ASSERT_TRUE(openSetupEditor());
        user.click(*run.main->setupEditor->actionButtons[SetupEdit::writeIndex]);
        ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog != nullptr; }));
        auto& dialog = *run.main->writeDialog;
        ASSERT_TRUE(pumpUntil([&] { return Offered(dialog); }));
        ASSERT_EQ(dialog.lcd.number, offered);
        dialog.Rename(name);
        dialog.buttons[0]->Action();
        ASSERT_TRUE(pumpUntil([&] { return run.main->writeDialog == nullptr; }));
    }

    AppRun& run;
    UserPointer user;
    bool started = false;
};
} // namespace cqstest
