#pragma once

#include "app/ScreensSimFixture.h"
#include "app/UserPointer.h"
#include "base/BarCode.h"
#include "base/MenuRunner.h"
#include "model/ObjMultiClass.h"
#include "widgets/WidgetTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace cqstest
{
// A number typed on a browser's keypad, then Enter.
inline void TypeOnKeypad(UserPointer& user, SelectorPanel& browser, int number)
{
    for (const auto digit : juce::String(number))
        user.click(buttonWithId(browser.keypadButtons, static_cast<int>(digit - '0')));
    user.click(buttonWithId(browser.keypadButtons, SelectorPanel::keyEnter));
}

// The screen manager on the simulator filled with the factory banks, worked
// as a musician works it: with the pointer on the window, through the top
// bar and the panels' own buttons. The keyboard plays `channel`.
struct MusicianOnSimulator : ScreensOnSimulator
{
    static constexpr int channel = 2;

    void SetUp() override
    {
        ScreensOnSimulator::SetUp();
        sim().seedFactoryBanks();
        state.midiChannel = channel + 1;
        user = std::make_unique<UserPointer>(*main);
    }

    void TearDown() override
    {
        MenuRunner::SetAnswererForTests({});
        user.reset();
        ScreensOnSimulator::TearDown();
    }

    void click(juce::Component& c) { user->click(c); }
    void bar(int code) { click(buttonWithId(main->appBar->buttons, code)); }

    // Where row r of a list shows in the window.
    juce::Point<int> rowOf(ZivGrid& grid, int r) const
    {
        return main->getLocalPoint(&grid, juce::Point<int>(60, r * 34 + 10));
    }

    void openProgramBrowser()
    {
        bar(BarCode::program);
        ASSERT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    }

    void openSetupBrowser()
    {
        bar(BarCode::multi);
        ASSERT_TRUE(pumpUntil([&] { return up(main->setupSelector.get()); }));
    }

    void openSetupEditor()
    {
        openSetupBrowser();
        click(*main->setupSelector->functionButtons[StpSelClass::editIndex]);
        ASSERT_TRUE(pumpUntil([&] { return up(main->setupEditor.get()); }));
    }

    // EDIT in the program browser: the editor the app takes the channel's
    // program for.
    void openProgramEditor()
    {
        openProgramBrowser();
        click(*main->programSelector->functionButtons[iPrgSelClass::editIndex]);
        ASSERT_TRUE(pumpUntil([&] { return up(main->programEditor.get()) || up(main->organEditor.get()); }));
    }

    // A tap on the editor's Insert chain field opens the FX-chain browser.
    void openChainBrowserFrom(ProgComm_FXCont& fx)
    {
        click(*fx.controls[ProgComm_FXCont::insertChain]);
        ASSERT_TRUE(pumpUntil([&] { return up(main->fxChainSelector.get()); }));
    }

    // The first factory organ program.
    int firstOrgan() const
    {
        const auto& bank = *state.qn8.programBank;
        for (int n = 1; n <= 1024; ++n)
            if (bank.store.GetItem(n).getSize() > 21 && bank.ZB5on(n, 0)) return n;
        return 0;
    }

    void typeOn(SelectorPanel& browser, int number) { TypeOnKeypad(*user, browser, number); }

    // A program number typed on the program browser's keypad, then Enter.
    void typeNumber(int number) { typeOn(*main->programSelector, number); }

    // A setup chosen on the setup browser's keypad, as far as the instrument
    // playing it.
    void chooseSetupOnKeypad(int setup)
    {
        openSetupBrowser();
        typeOn(*main->setupSelector, setup);
        ASSERT_TRUE(pumpUntil(
            [&] { return sim().withMemory([](SimMemory& m) { return m.currentSetup; }) == setup; }));
    }

    // The instrument plays a stored organ program on the channel, while the
    // app still takes the channel for the layered program it last chose:
    // once the editor asks the instrument for the Common, the app learns it.
    void instrumentPlaysAnOrganThatTheAppDoesNotKnow()
    {
        const int organ = firstOrgan();
        ASSERT_GT(organ, 0);
        const auto image = state.qn8.programBank->store.GetItem(organ);
        sim().withMemory([&](SimMemory& m) { m.programEdit[channel] = image; });
        ASSERT_FALSE(appTakesTheChannelForAnOrgan());
    }

    bool appTakesTheChannelForAnOrgan()
    {
        const juce::ScopedLock sl(state.stateLock);
        return MainComp::HoldsOrgan(*state.qn8.editBuffers[channel]);
    }

    // The playing modes the instrument was told, in order.
    static std::vector<int> modesSent()
    {
        std::vector<int> modes;
        for (const auto& e : sim().getQarEdits())
            if (e.domain == 12 && e.part == 0 && e.block == 0 && e.item == 0 && e.param == 11)
                modes.push_back(e.value);
        return modes;
    }

    // Every answer to what this side asked so far has been taken in: every
    // request has reached the instrument, which has answered all it got, and
    // the answers have been handled.
    void everythingAnswered()
    {
        everythingSentArrived();
        settle();
    }

    // Everything sent has arrived, every answer is in, and the screens have
    // handled what came.
    void settleAll()
    {
        everythingSentArrived();
        everythingAnswered();
        settle();
    }

    // The mode check armed by a playing-mode change has run.
    void modeCheckDone()
    {
        drainMessages();
        ASSERT_TRUE(pumpUntil([&] { return main->pendingRow == 0; }));
        drainMessages();
    }

    std::unique_ptr<UserPointer> user;
};

// A setup's parts, each as bytes: the common block and every zone.
inline std::vector<juce::MemoryBlock> SetupParts(const ObjMultiClass& setup)
{
    std::vector<juce::MemoryBlock> parts(1);
    setup.GetCommon(parts[0]);
    for (int z = 0; z < setup.read_ZONE_COUNT() && z < ObjMultiClass::zoneSlots; ++z)
        setup.Zone(z).Export(parts.emplace_back());
    return parts;
}
} // namespace cqstest
