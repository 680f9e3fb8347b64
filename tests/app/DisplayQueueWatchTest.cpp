#include "app/DisplayQueueWatch.h"
#include "UserHand.h"
#include "Waits.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// A window of its own that notes when it last painted and counts the clicks
// it takes.
struct ClickedWindow : juce::Component
{
    ClickedWindow()
    {
        setOpaque(true);
        setBounds(100, 100, 200, 100);
        addToDesktop(0);
        setVisible(true);
    }
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::darkgrey);
        paintedAt = nowMs();
    }
    void mouseEnter(const juce::MouseEvent&) override { entered = true; }
    void mouseUp(const juce::MouseEvent&) override { ++clicks; }

    double paintedAt = 0;
    bool entered = false;
    int clicks = 0;
};
} // namespace

// The pointer rests over a window, which has painted what its showing asked
// for, and the user clicks without moving it. A question to the display asked
// outside JUCE's handler of its connection (where the pointer is, as a
// button's timer asks) reads the click in with the answer, into the display
// library's queue, and nothing more comes from the display. The click is
// handled within a frame or two all the same.
TEST(DisplayQueue, AClickTheDisplayLibraryReadInIsHandledWithTheHandStill)
{
    cqstest::DisplayTurn turn;
    if (!turn.Take()) GTEST_SKIP() << "no display";
    ClickedWindow window;
    const DisplayQueueWatch watch(window);
    const auto centre = juce::Desktop::getInstance().getDisplays().logicalToPhysical(
        window.localPointToGlobal(window.getLocalBounds().getCentre()));
    cqstest::UserHand::MoveTo(centre.x, centre.y);
    constexpr double quietMs = 100;
    ASSERT_TRUE(cqstest::pumpUntil(
        [&] { return window.entered && window.paintedAt > 0 && nowMs() > window.paintedAt + quietMs; }));

    cqstest::UserHand::Click(centre.x, centre.y);
    juce::Desktop::getMousePosition();
    ASSERT_GT(cqstest::EventsWaitingForJuce(), 0) << "the click is not in the display library's queue";
    ASSERT_EQ(window.clicks, 0);
    const auto start = nowMs();
    EXPECT_TRUE(cqstest::pumpUntil([&] { return window.clicks == 1; }, 100))
        << "handled after " << nowMs() - start << " ms";
}
