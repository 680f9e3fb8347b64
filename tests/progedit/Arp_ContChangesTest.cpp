#include "ArpFixtures.h"

using namespace arptest;
using A = Arp_Cont;

namespace
{
class ArpChanges : public statetest::StateTest
{
protected:
    ArpParent& open(int source, int index = 0)
    {
        parent = std::make_unique<ArpParent>(*state, source, index);
        return *parent;
    }
    void TearDown() override
    {
        parent.reset();
        StateTest::TearDown();
    }
    Arp_Cont& panel() const { return parent->panel(); }
    VlmCont& control(int id) const { return panel().control(id); }
    void arrange(const Arp& a)
    {
        auto b = arpBlock(a);
        panel().Arrange_Arp(b);
    }
    // A user change as the value-entry overlay makes it.
    void enter(int id, int v)
    {
        control(id).setValue(v, true, true);
        settle();
    }
    int labels() const
    {
        int n = 0;
        for (auto* child : panel().getChildren())
            if (auto* l = dynamic_cast<juce::Label*>(child); l != nullptr && l->getName() == "new label") ++n;
        return n;
    }

    std::unique_ptr<ArpParent> parent;
};
} // namespace

// Duration Mode, Velocity and Shift Mode switch their pairs as the user
// changes them; Shift Mode leaves Play Order alone.
TEST_F(ArpChanges, UserChangesSwitchTheSharedPlaces)
{
    open(programSource);
    arrange(Arp{});
    ASSERT_TRUE(control(A::duration).isVisible());

    click(control(A::durationMode));
    settle();
    EXPECT_EQ(control(A::durationMode).value, 1);
    EXPECT_FALSE(control(A::duration).isVisible());
    EXPECT_TRUE(control(A::durationPattern).isVisible());

    const struct
    {
        int v;
        bool fixed, pattern;
    } velocities[] = {
        {6, false, true}, {5, true, false}, {0, false, false}, {7, false, false}, {23, false, false}};
    for (const auto& c : velocities)
    {
        SCOPED_TRACE(c.v);
        enter(A::velocity, c.v);
        EXPECT_EQ(control(A::fixedVelocity).isVisible(), c.fixed);
        EXPECT_EQ(control(A::velocityPattern).isVisible(), c.pattern);
    }

    click(control(A::shiftMode));
    settle();
    EXPECT_EQ(control(A::shiftMode).value, 1);
    EXPECT_FALSE(control(A::amount).isVisible());
    EXPECT_TRUE(control(A::shiftPattern).isVisible());
    EXPECT_TRUE(control(A::playOrder).isVisible());

    // The same state loaded from a block hides Play Order as well.
    Arp a;
    a.shiftMode = 1;
    arrange(a);
    EXPECT_FALSE(control(A::playOrder).isVisible());
}

// Fraction is seen exactly when Tempo is above 19, in a program's context.
TEST_F(ArpChanges, TempoAtTheSystemValueHidesFraction)
{
    open(programSource);
    arrange(Arp{});
    enter(A::tempo, 19);
    EXPECT_EQ(control(A::tempo).ValCap(), "System");
    EXPECT_FALSE(control(A::fraction).isVisible());
    enter(A::tempo, 20);
    EXPECT_TRUE(control(A::fraction).isVisible());
}

// Mode steps on a tap in a program's context and brings its set; Step
// Sequencer shows the grid where it was last placed.
TEST_F(ArpChanges, ModeTapsApplyTheModeRules)
{
    open(programSource);
    arrange(Arp{});
    click(control(A::mode));
    settle();
    EXPECT_EQ(control(A::mode).value, 1);
    EXPECT_TRUE(panel().grid.isVisible());
    EXPECT_EQ(panel().grid.getBounds(), juce::Rectangle<int>(10, 100, 600, 100));
    EXPECT_TRUE(control(A::numberSteps).isVisible());
    EXPECT_FALSE(control(A::beats).isVisible());
    // 48 steps on a grid of 600 pixels: the strip scrolls them.
    EXPECT_TRUE(panel().scrollStrip.isVisible());

    click(control(A::mode));
    settle();
    EXPECT_EQ(control(A::mode).value, 0);
    EXPECT_FALSE(panel().grid.isVisible());
    EXPECT_FALSE(panel().scrollStrip.isVisible());
    EXPECT_TRUE(control(A::beats).isVisible());

    click(control(A::mode));
    settle();
    EXPECT_EQ(control(A::mode).value, -1);
    EXPECT_EQ(visibleControls(panel()), std::vector<int>{A::mode});
    EXPECT_FALSE(panel().keyRange.isVisible());
    EXPECT_TRUE(panel().presetField.isVisible());
    EXPECT_TRUE(panel().closeButton.isVisible());
}

// Number Steps hands its value to the grid, which starts again at step 1.
TEST_F(ArpChanges, NumberStepsSetsTheGridsCount)
{
    open(programSource);
    arrange(stepSequencer(40));
    panel().grid.setScroll(10);
    enter(A::numberSteps, 12);
    EXPECT_EQ(panel().grid.steps(), 12);
    EXPECT_EQ(panel().grid.firstStep, 0);
    EXPECT_FALSE(panel().scrollStrip.isVisible());
    enter(A::numberSteps, 30);
    EXPECT_TRUE(panel().scrollStrip.isVisible());
    EXPECT_EQ(panel().scrollStrip.maximum, 14);
}

// A tap on a wide value box asks for the overlay: the word goes up and the
// panel names the control; small ranges step instead.
TEST_F(ArpChanges, ValueEntryRequestsGoUpWithTheAskingControl)
{
    auto& p = open(programSource, 6);
    arrange(Arp{});
    for (int id : {A::beats, A::latch, A::tempo, A::velocity})
    {
        SCOPED_TRACE(id);
        p.relayed.clear();
        const int before = control(id).value;
        click(control(id));
        settle();
        ASSERT_EQ(p.relayed.size(), 1u);
        EXPECT_EQ(EventCode(p.relayed[0]), 19);
        EXPECT_EQ(EventId(p.relayed[0]), id);
        EXPECT_EQ(EventSub(p.relayed[0]), 6);
        EXPECT_EQ(panel().overlayIndex, id);
        EXPECT_EQ(panel().AskingControl(), &control(id));
        EXPECT_EQ(control(id).value, before);
        EXPECT_TRUE(control(id).eventQueue.isEmpty());
    }
    p.relayed.clear();
    click(control(A::durationMode));
    settle();
    EXPECT_TRUE(p.relayed.empty());
}

// In a zone's context Mode cannot change: a click shows the warning for
// 2000 ms, a second click within them keeps one warning and restarts its
// time; drags and wheel steps on Mode and Number Steps change nothing.
TEST_F(ArpChanges, InAZoneModeOnlyWarns)
{
    auto& p = open(zoneSource, 3);
    arrange(stepSequencer(8));
    for (int id : {A::mode, A::numberSteps})
    {
        auto& c = control(id);
        const int before = c.value;
        wheel(c, 1.0f);
        wheel(c, -1.0f);
        c.mouseDown(mouseAt(c, 30, 30));
        c.mouseDrag(mouseAt(c, 60, 0));
        c.mouseUp(mouseAt(c, 60, 0));
        c.mouseDoubleClick(mouseAt(c, 30, 30));
        settle();
        EXPECT_EQ(c.value, before) << id;
        EXPECT_TRUE(c.eventQueue.isEmpty()) << id;
    }
    EXPECT_TRUE(p.relayed.empty());
    EXPECT_EQ(labels(), 1);
    ASSERT_NE(panel().warning, nullptr);
    EXPECT_EQ(panel().warning->getText(), A::warningText);
    EXPECT_EQ(panel().warning->getBounds(), juce::Rectangle<int>(110, 57, 447, 24));
    EXPECT_EQ(panel().warning->findColour(juce::Label::textColourId), juce::Colours::yellow);

    const auto first = juce::Time::getMillisecondCounter();
    pumpFor(1000);
    // Taken before the click: the warning's time starts within it.
    const auto second = juce::Time::getMillisecondCounter();
    click(control(A::mode));
    settle();
    EXPECT_EQ(labels(), 1);
    ASSERT_TRUE(pumpUntil([this] { return labels() == 0; }, 6000));
    const auto gone = juce::Time::getMillisecondCounter();
    EXPECT_GE(gone - second, 1900u);
    EXPECT_GE(gone - first, 2900u);
    EXPECT_EQ(panel().warning, nullptr);
    EXPECT_EQ(control(A::mode).value, 1);
}

// Dragging the key-range bar moves both keys; a key changed by hand moves the bar.
TEST_F(ArpChanges, TheKeyRangeBarAndTheKeyControlsFollowEachOther)
{
    open(programSource);
    Arp a;
    a.keyLow = 48;
    a.keyHigh = 72;
    arrange(a);
    auto& bar = panel().keyRange;
    bar.mouseDown(mouseAt(bar, 200, 10));
    bar.mouseDrag(mouseAt(bar, 240, 10));
    settle();
    const int moved = bar.high - 72;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(bar.low, 48 + moved);
    EXPECT_EQ(control(A::keyZoneLow).value, 48 + moved);
    EXPECT_EQ(control(A::keyZoneHigh).value, 72 + moved);

    enter(A::keyZoneLow, 30);
    EXPECT_EQ(bar.low, 30);
    EXPECT_EQ(bar.high, 72 + moved);
}

// CLOSE hides the panel and tells the parent; the strip scrolls the grid.
TEST_F(ArpChanges, CloseHidesThePanelAndTheStripScrollsTheGrid)
{
    auto& p = open(programSource);
    arrange(stepSequencer(30));
    auto& strip = panel().scrollStrip;
    strip.position = 9;
    strip.sendSynchronousChangeMessage();
    EXPECT_EQ(panel().grid.firstStep, 9);
    EXPECT_EQ(panel().grid.note.getX(), -9 * 54);

    panel().closeButton.Action();
    settle();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(p.closes, 1);
}
