/*
 * Checks how a setup page sorts the events its controls raise, using a page of two value boxes.
 * WalkControl empties a control's queue: a plain change goes to SourceChanged, while a request is
 * moved to the page's own events and announced to the page's listeners. The tests tap a box or
 * fill its queue by hand, let the messages run with settle(), and then look at what was recorded
 * on each side.
 */
#include "setupedit/SetupPage.h"
#include "base/EventCodes.h"
#include "link/StateTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A page with a wide value box (a tap asks for value entry) and a two-value
// one (a tap steps and sends), counting the changes the walk reports.
class TwoControlPage : public SetupPage
{
public:
    explicit TwoControlPage(MidiCntrState& s) : SetupPage(s)
    {
        // Without the registration a control's broadcast would not reach changeListenerCallback,
        // and its queue would never be walked.
        for (auto* c : {&wide, &narrow})
        {
            addAndMakeVisible(*c);
            c->addChangeListener(this);
        }
        wide.InitParams(3, "Wide", 0, 127, 99);
        narrow.InitParams(4, "Narrow", 0, 1, 99);
        wide.InitBounds(10, 10, 50, 24, VlmValueBox);
        narrow.InitBounds(70, 10, 50, 24, VlmValueBox);
    }
    void changeListenerCallback(juce::ChangeBroadcaster* source) override
    {
        for (auto* c : {&wide, &narrow})
            if (source == c) lastRelayed = WalkControl(*c);
    }
    void SourceChanged(VlmCont& c) override { changed.push_back(&c); }

    VlmCont wide{state}, narrow{state};
    std::vector<VlmCont*> changed;
    // WalkControl's last result: the code of the request passed up, or 0 when there was none. The
    // -1 means no walk has run yet.
    int lastRelayed = -1;
};

// Takes the place of the page's owner and counts the page's own broadcasts, which come for
// requests and not for plain changes.
class Counter : public juce::ChangeListener
{
public:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++heard; }
    int heard = 0;
};

class SetupPageTest : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        page = std::make_unique<TwoControlPage>(*state);
        page->addChangeListener(&counter);
    }
    void TearDown() override
    {
        // The page refers to the state, so it goes before the base class takes the state down.
        page.reset();
        settle();
        StateTest::TearDown();
    }
    static void tap(VlmCont& c)
    {
        c.mouseDown(mouseAt(c, 5, 5));
        c.mouseUp(mouseAt(c, 5, 5));
        // Change messages are delivered later by the message loop, so the page has not reacted
        // before this.
        settle();
    }

    Counter counter;
    std::unique_ptr<TwoControlPage> page;
};
} // namespace

TEST_F(SetupPageTest, ValueEntryRequestIsPassedUpWithItsAskingControl)
{
    tap(page->wide);
    EXPECT_EQ(page->lastRelayed, EventCodes::valueEntry);
    ASSERT_EQ(page->events.size(), 1);
    EXPECT_EQ(EventCode(page->events[0]), EventCodes::valueEntry);
    EXPECT_EQ(EventId(page->events[0]), 3);
    EXPECT_EQ(page->AskingControl(), &page->wide);
    EXPECT_TRUE(page->wide.eventQueue.isEmpty());
    EXPECT_TRUE(page->changed.empty());
    EXPECT_EQ(counter.heard, 1);
}

TEST_F(SetupPageTest, SentChangeGoesToSourceChangedAndStaysOnThePage)
{
    tap(page->narrow);
    EXPECT_EQ(page->lastRelayed, 0);
    ASSERT_EQ(page->changed.size(), 1u);
    EXPECT_EQ(page->changed[0], &page->narrow);
    EXPECT_TRUE(page->events.isEmpty());
    EXPECT_TRUE(page->narrow.eventQueue.isEmpty());
    EXPECT_EQ(page->AskingControl(), nullptr);
    EXPECT_EQ(counter.heard, 0);
}

// Words before the request are handled; words after it are dropped with the
// rest of the control's queue.
TEST_F(SetupPageTest, WalkStopsAtTheFirstRequest)
{
    auto& q = page->wide.eventQueue;
    // The first word counts as the one change and the second ends the walk. Had the walk gone on,
    // the third would make two changes and the fourth would name an asking control.
    q.add(MakeEventWord(EventCodes::valueChanged, 3, 0, 0, 5));
    q.add(MakeEventWord(EventCodes::objectSelector, 3, 0, 0, 5));
    q.add(MakeEventWord(EventCodes::valueChanged, 3, 0, 0, 6));
    q.add(MakeEventWord(EventCodes::valueEntry, 3, 0, 0, 0));
    // The words were queued by hand, so the control has to broadcast before the page walks them.
    page->wide.sendChangeMessage();
    settle();
    EXPECT_EQ(page->lastRelayed, EventCodes::objectSelector);
    EXPECT_EQ(page->changed.size(), 1u);
    ASSERT_EQ(page->events.size(), 1);
    EXPECT_EQ(EventCode(page->events[0]), EventCodes::objectSelector);
    EXPECT_EQ(page->AskingControl(), nullptr) << "only a value-entry request names the asking control";
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(counter.heard, 1);
}
