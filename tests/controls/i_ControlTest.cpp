#include "controls/i_Control.h"
#include "ControlFixtures.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace
{
// The overlay opened over a 1024 x 768 screen on a value box of -12..12,
// every value with a text, showing 0.
class ValueEntry : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        control = make(VlmValueBox, -12, 12);
        control->ValueChanged(0);
        open(control.get());
    }

    // The control goes before the central state it writes through.
    void TearDown() override
    {
        control.reset();
        ControlTest::TearDown();
    }

    void open(VlmCont* c)
    {
        overlay.ShowMe(0, 0, 1024, 768, c);
        forgetSends();
        if (c != nullptr) takeWords(*c);
    }

    ZivBut& key(const juce::String& caption)
    {
        for (auto* b : overlay.keypad)
            if (b->caption == caption) return *b;
        ADD_FAILURE() << "no key " << caption;
        return *overlay.keypad[0];
    }

    // Presses keys one after another, each handled before the next.
    void press(std::initializer_list<const char*> captions)
    {
        for (auto* c : captions)
        {
            key(c).Action();
            settle();
        }
    }

    void pressRow(int row, int clicks = 1)
    {
        const int y = (row - overlay.list->topRow) * 30 + 10;
        overlay.list->mouseDown(mouseWith(*overlay.list, 100, y, {}, clicks));
        if (clicks == 2) overlay.list->mouseDoubleClick(mouseWith(*overlay.list, 100, y, {}, 2));
        settle();
    }

    juce::String entry() const { return overlay.entryLabel->getText(); }

    i_Control overlay;
    std::unique_ptr<VlmCont> control;
};

TEST_F(ValueEntry, OpensOnTheControlWithEveryValueText)
{
    EXPECT_TRUE(overlay.shown);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(overlay.getBounds(), juce::Rectangle<int>(0, 0, 1024, 768));
    EXPECT_EQ(overlay.list->rowCount, 25);
    EXPECT_EQ(overlay.list->getRow(), 12);
    EXPECT_EQ(overlay.slider->maxValue, 24);
    EXPECT_EQ(overlay.slider->getValue(), 12);
    EXPECT_EQ(overlay.captionLabel->getText(), "Out Gain");
    EXPECT_EQ(overlay.valueLabel->getText(), control->ValCap());
    EXPECT_EQ(overlay.keypad.size(), 15);
    EXPECT_EQ(overlay.target.getComponent(), control.get());
    EXPECT_FALSE(sentSince()) << "opening sends nothing";
    // The veil and the panel are painted only while shown.
    const auto shot = snapshot(overlay);
    EXPECT_EQ(shot.getPixelAt(10, 10).getAlpha(), 0x66);
    overlay.HideMe();
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.getBounds(), juce::Rectangle<int>(-500, -500, 50, 50));
}

TEST_F(ValueEntry, KeypadEntersSignedNumbersOfTheList)
{
    press({"5", "-"});
    EXPECT_EQ(entry(), "-5");
    press({"ENTER"});
    EXPECT_EQ(control->value, -5);
    EXPECT_EQ(takeCodes(*control), std::vector<int>{17});
    EXPECT_TRUE(sentSince());
    EXPECT_EQ(entry(), "");
    EXPECT_EQ(overlay.valueLabel->getText(), control->ValCap());
    EXPECT_EQ(overlay.slider->getValue(), 7);

    // A number no row holds applies nothing, and ENTER still clears it.
    forgetSends();
    press({"7", "7"});
    EXPECT_EQ(entry(), "77");
    press({"ENTER"});
    EXPECT_EQ(entry(), "");
    EXPECT_EQ(control->value, -5);
    EXPECT_FALSE(sentSince());

    // At most one digit more than the row count has; a leading 0 gives way.
    press({"1", "2", "3", "4"});
    EXPECT_EQ(entry(), "123");
    press({"C", "0", "4"});
    EXPECT_EQ(entry(), "4");
    // A sign typed before the digits stays; a second one takes it back.
    press({"C", "-"});
    EXPECT_EQ(entry(), "-");
    press({"0", "4"});
    EXPECT_EQ(entry(), "-4");
    press({"-", "-"});
    EXPECT_EQ(entry(), "-4");
    press({"ENTER"});
    EXPECT_EQ(control->value, -4);
    forgetSends();
    press({"-", "ENTER"});
    EXPECT_EQ(control->value, -4) << "a sign alone enters nothing";
    press({"C", "ENTER"});
    EXPECT_EQ(control->value, -4);
    EXPECT_FALSE(sentSince());
}

TEST_F(ValueEntry, ARowAppliesAtOnceAndADoubleClickAppliesAgainAndCloses)
{
    pressRow(14);
    EXPECT_EQ(control->value, 2);
    EXPECT_EQ(takeCodes(*control), std::vector<int>{17});
    EXPECT_TRUE(overlay.shown);

    // The row of the value already shown is sent again.
    forgetSends();
    pressRow(14);
    EXPECT_EQ(takeCodes(*control), std::vector<int>{17});
    EXPECT_TRUE(sentSince());

    pressRow(0, 2);
    EXPECT_EQ(control->value, -12);
    EXPECT_FALSE(overlay.shown);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(takeCodes(*control), (std::vector<int>{17, 17}));
}

TEST_F(ValueEntry, IncAndDecStopAtTheEnds)
{
    overlay.list->SelectItem(24, false);
    press({"INC"});
    EXPECT_TRUE(takeWords(*control).empty());
    press({"DEC"});
    EXPECT_EQ(control->value, 11);
    EXPECT_EQ(overlay.slider->getValue(), 23);
    overlay.list->SelectItem(0, false);
    takeWords(*control);
    press({"DEC"});
    EXPECT_TRUE(takeWords(*control).empty());

    // A value without a text selects no row: INC takes the first, DEC nothing.
    fillTwoAndFive(*state);
    auto names = make(VlmObjLabel, 1, 6, 2100);
    open(names.get());
    EXPECT_EQ(overlay.list->rowCount, 2);
    EXPECT_EQ(overlay.list->getRow(), -1);
    press({"DEC"});
    EXPECT_TRUE(takeWords(*names).empty());
    press({"INC"});
    EXPECT_EQ(names->value, 2);
    EXPECT_EQ(takeCodes(*names), std::vector<int>{17});
}

TEST_F(ValueEntry, SliderModeWalksTheRowsWithTheLastAtTheTopAndIsKept)
{
    overlay.modeButton->Action();
    settle();
    EXPECT_EQ(overlay.sliderMode, 1);
    EXPECT_EQ(overlay.modeButton->caption, "LIST");
    EXPECT_TRUE(overlay.slider->isVisible());
    EXPECT_FALSE(overlay.list->isVisible());

    auto& s = *overlay.slider;
    s.mouseDown(mouseAt(s, 40, 200));
    s.mouseDrag(mouseAt(s, 40, 0));
    settle();
    EXPECT_EQ(control->value, 12);
    EXPECT_EQ(takeCodes(*control), std::vector<int>{17});

    overlay.HideMe();
    open(control.get());
    EXPECT_EQ(overlay.sliderMode, 1) << "reopened in slider mode";
    EXPECT_EQ(overlay.slider->getValue(), 24);

    overlay.modeButton->Action();
    settle();
    EXPECT_EQ(overlay.sliderMode, 0);
    EXPECT_EQ(overlay.modeButton->caption, "SLIDER");
    EXPECT_TRUE(overlay.list->isVisible());
    EXPECT_EQ(overlay.list->getRow(), 24);
    EXPECT_FALSE(sentSince()) << "switching modes applies nothing";
}

TEST_F(ValueEntry, APressOnTheVeilClosesAndOneOnThePanelDoesNot)
{
    overlay.mouseDown(mouseAt(overlay, 800, 20));
    EXPECT_TRUE(overlay.shown);
    overlay.mouseDown(mouseAt(overlay, 743, 20));
    EXPECT_FALSE(overlay.shown);
    EXPECT_FALSE(sentSince());
}

TEST_F(ValueEntry, WithoutAControlItStaysClosed)
{
    overlay.HideMe();
    open(nullptr);
    EXPECT_FALSE(overlay.shown);
    EXPECT_FALSE(overlay.isVisible());
}

// The control may go while the overlay is open (its screen is rebuilt):
// the overlay closes, and nothing it still holds reaches the deleted control.
TEST_F(ValueEntry, SurvivesItsControlBeingDeleted)
{
    overlay.list->SelectItem(3, true); // a word waiting for the overlay's next callback
    control.reset();
    EXPECT_FALSE(overlay.shown);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.target.getComponent(), nullptr);
    settle();

    press({"5", "ENTER", "INC", "DEC"});
    overlay.list->mouseDown(mouseAt(*overlay.list, 100, 10));
    overlay.list->mouseDoubleClick(mouseWith(*overlay.list, 100, 10, {}, 2));
    overlay.modeButton->Action();
    settle();
    overlay.slider->mouseDrag(mouseAt(*overlay.slider, 40, 0));
    settle();
    EXPECT_FALSE(sentSince());
    EXPECT_TRUE(overlay.list->events.isEmpty());

    // It opens again on another control.
    auto other = make(VlmValueBox, 0, 3);
    open(other.get());
    EXPECT_TRUE(overlay.shown);
    EXPECT_EQ(overlay.list->rowCount, 4);
}

TEST_F(ValueEntry, ListsOfOneRowOrNoneApplyNothingFromTheSlider)
{
    overlay.modeButton->Action();
    settle();
    for (int max : {-12, -11})
    {
        auto tiny = make(VlmValueBox, -12, max);
        open(tiny.get());
        overlay.slider->mouseDrag(mouseAt(*overlay.slider, 40, 0));
        overlay.slider->mouseDrag(mouseAt(*overlay.slider, 40, 470));
        settle();
        // Two rows: the drags' broadcasts coalesce, and the bottom is the first row.
        const std::vector<int> expected = max == -12 ? std::vector<int>{} : std::vector<int>{17};
        EXPECT_EQ(takeCodes(*tiny), expected);
        EXPECT_EQ(tiny->value, -12);
        snapshot(overlay);
    }

    // A range without texts opens an empty list: nothing can be applied.
    auto none = make(VlmValueBox, 0, 10, 600);
    open(none.get());
    EXPECT_EQ(overlay.list->rowCount, 0);
    EXPECT_EQ(overlay.slider->maxValue, -1);
    overlay.slider->mouseDrag(mouseAt(*overlay.slider, 40, 0));
    press({"INC", "1", "ENTER"});
    overlay.modeButton->Action();
    settle();
    pressRow(0);
    EXPECT_TRUE(takeWords(*none).empty());
    EXPECT_FALSE(sentSince());
}
} // namespace
