#include "app/ScreensSimFixture.h"
#include "base/OwnSysEx.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

// The program browser in the running screen manager, on the simulator's
// ports: each way of choosing a program selects it on the channel, on the
// instrument and in the channel's edit buffer, and the browser shows it.
namespace
{
struct BrowserThreads : cqstest::BrowserOnSimulator
{
    ZivBut& key(int id)
    {
        for (auto* b : browser().keypadButtons)
            if (b->id == id) return *b;
        throw std::runtime_error("no such key");
    }

    // A press delivered to the browser at once.
    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
        b.mouseUp(mouseAt(b, 5, 5));
    }

    // The instrument's program-select command for a program on the channel.
    static porttest::Bytes programSelect(int program)
    {
        return {0xF0,    0x07,         0x42,           0x01, 0x00, OwnSysEx::PROGRAM_SELECT,
                channel, program >> 7, program & 0x7F, 0xF7};
    }

    // The last program-select command the instrument received.
    static porttest::Bytes lastProgramSelect()
    {
        const auto all = porttest::bytesOf(sim().getReceivedMessages());
        for (auto m = all.rbegin(); m != all.rend(); ++m)
            if (m->size() > OwnSysEx::typeIndex && (*m)[OwnSysEx::typeIndex] == OwnSysEx::PROGRAM_SELECT)
                return *m;
        return {};
    }

    // The program as the bank stores it, name first.
    juce::MemoryBlock stored(int program)
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.programBank->store.GetItem(program);
    }

    static juce::MemoryBlock instrumentEditBuffer()
    {
        return sim().withMemory([](SimMemory& m) { return m.programEdit[channel]; });
    }

    void expectSelected(int program)
    {
        EXPECT_TRUE(pumpUntil([&] { return lastProgramSelect() == programSelect(program); })) << program;
        // The instrument took the program into the channel's edit buffer.
        const auto image = stored(program);
        ASSERT_FALSE(image.isEmpty()) << program;
        EXPECT_TRUE(pumpUntil([&] { return instrumentEditBuffer() == image; })) << program;
        EXPECT_TRUE(pumpUntil([&] { return browser().lcd->number == program; })) << program;
        const auto& bank = *state.qn8.programBank;
        const juce::ScopedLock sl(state.stateLock);
        EXPECT_EQ(state.Get_CUR_PROGRAM(channel), program);
        EXPECT_EQ(state.qn8.editBuffers[channel]->GETNAME(), bank.GETNAME(program, 0));
        EXPECT_EQ(state.qn8.editBuffers[channel]->getCategory_M(), bank.getCategory_M(program, 0));
        EXPECT_EQ(browser().lcd->objName, bank.GETNAME(program, 0));
        EXPECT_EQ(browser().lcd->line2, "Ch. " + juce::String(channel + 1));
    }
};
} // namespace

TEST_F(BrowserThreads, AClickedRowIsSelectedOnTheChannelAndTheInstrument)
{
    auto& grid = *browser().grid;
    press(*browser().categoryButtons[5]);
    ASSERT_EQ(browser().sortMode, SelectorPanel::listCategory);
    const int program = grid.ItemAt(4);
    ASSERT_GT(program, 0);
    grid.mouseDown(mouseAt(grid, 60, 4 * 34 + 10));
    grid.mouseUp(mouseAt(grid, 60, 4 * 34 + 10));
    expectSelected(program);
    EXPECT_EQ(main->mixer->header.slots[channel]->numberText, juce::String(program).paddedLeft('0', 4));
}

TEST_F(BrowserThreads, ATypedNumberIsSelectedOnEnter)
{
    for (int id : {5, 1, 7, SelectorPanel::keyEnter}) press(key(id));
    expectSelected(517);
}

// The FACTORY list highlights the channel's program 1; the steps go on from it.
TEST_F(BrowserThreads, StepButtonsAndKnobSelectTheNeighbouringPrograms)
{
    ASSERT_EQ(state.Get_CUR_PROGRAM(channel), 1);
    press(*browser().bankButtons[iPrgSelClass::factoryIndex]);
    press(key(SelectorPanel::keyNext));
    expectSelected(2);
    press(key(SelectorPanel::keyNext));
    expectSelected(3);
    auto& knob = *browser().knob;
    knob.mouseWheelMove(mouseAt(knob, 50, 50), wheelStep(1.0f));
    expectSelected(4);
    press(key(SelectorPanel::keyPrevious));
    expectSelected(3);
}

TEST_F(BrowserThreads, AUserProgramIsSelectedFromTheUserBank)
{
    auto& store = state.qn8.programBank->store;
    juce::MemoryBlock name(20, true);
    name.copyFrom("Own Strings", 0, 11);
    {
        const juce::ScopedLock sl(state.stateLock);
        ASSERT_TRUE(store.SetItemWithName(1025, store.GetItemNoName(420), name));
    }
    // The instrument holds it too, as a program stored there earlier.
    sim().withMemory(
        [&](SimMemory& m) {
            m.objects[{InstrumentSimulator::programType, 1025}] = stored(1025);
        });
    press(*browser().bankButtons[iPrgSelClass::userIndex]);
    auto& grid = *browser().grid;
    ASSERT_EQ(grid.rows, 1);
    grid.mouseDown(mouseAt(grid, 60, 10));
    expectSelected(1025);
    EXPECT_TRUE(browser().lcd->objName.startsWith("Own Strings"));
}

TEST_F(BrowserThreads, AFavouriteProgramIsSelected)
{
    press(*browser().functionButtons[iPrgSelClass::favoritesIndex]);
    ASSERT_TRUE(pumpUntil([&] { return browser().favoritesMade; }));
    auto& favorite = *browser().favorites->buttons[6];
    browser().favorites->SetOneFavorite(6, FavoriteCont::programMode, 700);
    favorite.mouseDown(mouseAt(favorite, 100, 50));
    favorite.mouseUp(mouseAt(favorite, 100, 50));
    expectSelected(700);
}

// A program chosen while the instrument's answer to an earlier question
// about every channel's program is still on its way stays chosen: the
// answer, which predates the choice, is dropped and the question asked
// again, so the channel is not taken back.
TEST_F(BrowserThreads, AProgramChosenWhileTheChannelListIsOnItsWayStaysChosen)
{
    press(*browser().bankButtons[iPrgSelClass::factoryIndex]);
    press(key(SelectorPanel::keyNext));
    expectSelected(2);

    // The instrument answers slowly. It is polled, as the port scan does;
    // once it has answered it is asked for every channel's program, and the
    // next program is chosen before that answer is back.
    sim().setReplyDelayMs(400);
    state.getPOLL();
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state.stateLock);
            return state.deviceAnswered;
        }));
    press(key(SelectorPanel::keyNext));
    expectSelected(3);
    // Every answer is in once none is awaited; the block asked again names
    // the program chosen.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state.stateLock);
            return state.pendingAnswers.Waiting() == 0 && state.qn8.master->getMasterProgram(channel) == 3;
        }));
    settle();
    EXPECT_EQ(state.Get_CUR_PROGRAM(channel), 3);
    EXPECT_EQ(browser().lcd->number, 3);
    const juce::ScopedLock sl(state.stateLock);
    EXPECT_EQ(state.qn8.editBuffers[channel]->GETNAME(), state.qn8.programBank->GETNAME(3, 0));
}
