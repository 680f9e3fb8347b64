/*
 * Checks the effect chain editor's shell: where it is placed, which panel it returns to, and what
 * its display names. FxEditShowMe takes the channel, slot, bounds and chain, and records the shell
 * as the current panel; UpdateMe changes the chain afterwards, and HideMe parks the shell off
 * screen. CLOSE does not hide the shell itself but queues an event word and sends a change
 * message, so that test pumps messages before reading the queue.
 */
#include "progedit/FxEditClass.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "link/StateTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Rect = juce::Rectangle<int>;

class FxEditTest : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        // The shell is built on the central state, which has to be set up first.
        shell = std::make_unique<FxEditClass>(*state);
    }

    void TearDown() override
    {
        // Deleted before the base class tears down, because the shell refers to the state.
        shell.reset();
        StateTest::TearDown();
    }

    std::unique_ptr<FxEditClass> shell;
};
} // namespace

// CLOSE stands at the lower right of whatever size the shell is shown at.
TEST_F(FxEditTest, CloseKeepsToTheLowerRightCorner)
{
    auto& close = *shell->buttons[0];
    EXPECT_EQ(close.caption, "CLOSE");
    EXPECT_EQ(close.style, ZivButCentred);
    EXPECT_FALSE(close.showLED);
    for (const auto& area : {Rect(16, 64, 992, 684), Rect(16, 64, 1200, 800), Rect(0, 0, 640, 480)})
    {
        SCOPED_TRACE(area.toString());
        shell->FxEditShowMe(1, SelType::aux1Chain, area.getX(), area.getY(), area.getWidth(),
                            area.getHeight(), 5);
        EXPECT_EQ(shell->getBounds(), area);
        // The button is 60 by 36, which leaves 7 pixels at its right and 10 below. At 992 by 684
        // it stands at 925, 638 and ends at 985, 674.
        EXPECT_EQ(close.getBounds(), Rect(area.getWidth() - 67, area.getHeight() - 46, 60, 36));
        EXPECT_TRUE(shell->getLocalBounds().contains(close.getBounds()));
    }
}

TEST_F(FxEditTest, ShowRecordsTheShellOnceAndHideParksIt)
{
    state->currentPanel = PanelId::fxChainSelector;
    shell->FxEditShowMe(2, SelType::aux2Chain, 16, 64, 992, 684, 9);
    EXPECT_TRUE(shell->shown);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_TRUE(shell->isAlwaysOnTop());
    EXPECT_EQ(shell->channel, 2);
    EXPECT_EQ(shell->slot, SelType::aux2Chain);
    EXPECT_EQ(shell->chain, 9);
    EXPECT_EQ(state->currentPanel, PanelId::fxChainEditor);
    EXPECT_EQ(state->previousPanel, PanelId::fxChainSelector);
    // Shown again over itself: CLOSE still returns to the selector.
    shell->FxEditShowMe(2, SelType::aux2Chain, 16, 64, 1100, 700, 9);
    // Had the second show recorded the panel again, the editor would now be its own previous panel
    // and CLOSE would lead back to it.
    EXPECT_EQ(state->previousPanel, PanelId::fxChainSelector);

    shell->HideMe();
    EXPECT_FALSE(shell->shown);
    EXPECT_FALSE(shell->isVisible());
    EXPECT_EQ(shell->getBounds(), Rect(-3200, -3000, 50, 50));
}

TEST_F(FxEditTest, ClosePostsABareCloseWord)
{
    ChangeRecorder heard;
    shell->addChangeListener(&heard);
    shell->FxEditShowMe(0, SelType::insertChain, 16, 64, 992, 684, 3);
    auto& close = *shell->buttons[0];
    close.mouseDown(mouseAt(close, 5, 5));
    close.mouseUp(mouseAt(close, 5, 5));
    ASSERT_TRUE(pumpUntil([&] { return !heard.sources.empty(); }));
    ASSERT_EQ(shell->eventQueue.size(), 1);
    // The change message carries no data, so the listener learns what happened from this word; all
    // its other parts are zero.
    EXPECT_EQ(shell->eventQueue[0], MakeEventWord(EventCodes::close, 0, 0, 0, 0));
    shell->removeChangeListener(&heard);
}

// The display names the chain of the slot the shell was opened for.
TEST_F(FxEditTest, TheDisplayShowsTheChainOfItsSlot)
{
    const auto& store = state->qn8.fxChainBank->store;
    shell->FxEditShowMe(3, SelType::insertChain, 16, 64, 992, 684, 12);
    EXPECT_EQ(shell->display.number, 12);
    EXPECT_EQ(shell->display.objName, store.GetObjName(12));
    // Channels count from 0 inside and from 1 on the display, so channel 3 reads as 4.
    EXPECT_EQ(shell->display.line2, "Ch. 4   Insert");
    EXPECT_EQ(shell->display.line2X, 140);

    // UpdateMe records the chain in every case, but the display follows only when both channel and
    // slot match those the shell was opened for. Chain 21 comes for another slot and chain 22 for
    // another channel, so the display stays at 20.
    const struct
    {
        int channel, slot, chain;
        bool shown;
        const char* line;
    } cases[] = {{3, SelType::insertChain, 20, true, "Ch. 4   Insert"},
                 {3, SelType::aux1Chain, 21, false, "Ch. 4   Insert"},
                 {4, SelType::insertChain, 22, false, "Ch. 4   Insert"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chain);
        shell->UpdateMe(c.channel, c.slot, c.chain);
        EXPECT_EQ(shell->chain, c.chain);
        EXPECT_EQ(shell->display.number, c.shown ? c.chain : 20);
        EXPECT_EQ(shell->display.line2, c.line);
    }
    shell->FxEditShowMe(15, SelType::aux2Chain, 16, 64, 992, 684, 1);
    EXPECT_EQ(shell->display.line2, "Ch. 16   AUX 2");
}

TEST_F(FxEditTest, PaintsOnlyWhileShown)
{
    shell->FxEditShowMe(0, SelType::insertChain, 0, 0, 400, 300, 1);
    EXPECT_EQ(snapshot(*shell).getPixelAt(300, 100), juce::Colour(0xff191919));
    shell->HideMe();
    // Hiding shrank the shell to 50 by 50, so it is given its size back to bring the sampled pixel
    // inside it again. The pixel stays transparent because the shell is not shown, not because it
    // is too small.
    shell->setBounds(0, 0, 400, 300);
    EXPECT_EQ(snapshot(*shell).getPixelAt(300, 100).getAlpha(), 0);
}
