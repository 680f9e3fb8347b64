/*
 * Drives the value list through its selection calls and simulated mouse events, then compares the
 * selected row, the top row and the words left in its event queue. fill() loads a run of
 * consecutive numbers, and take() turns the queued words into code and value pairs and empties the
 * queue, so a comparison covers what was reported since the last take(). The expected numbers
 * follow from the fixture's size: 480 pixels of 30-pixel rows give 16 visible rows.
 */
#include "widgets/i_Grid.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The list as the value-entry overlay sets it up: 30-pixel rows, 16 shown.
class ValueList : public testing::Test
{
protected:
    void SetUp() override
    {
        list.InitializeProp(128, 30, 2);
        list.LoadColorSet(0);
        list.setPosition(0, 0, 240, 480);
    }

    // Rows holding first, first + 1, ... with texts "v<value>".
    void fill(int count, int first = 0, int current = -1000)
    {
        // The default current of -1000 matches no value these tests load, so no row is selected
        // unless a case names one.
        juce::StringArray texts;
        juce::Array<int> values;
        for (int i = 0; i < count; ++i)
        {
            values.add(first + i);
            texts.add("v" + juce::String(first + i));
        }
        list.Populate(texts, values, current);
    }

    // The words waiting, as (code, value), emptying the queue.
    std::vector<std::pair<int, int>> take()
    {
        std::vector<std::pair<int, int>> got;
        for (auto w : list.events)
        {
            // Code and value take the outer 16 bits at either end of the word. A negative value
            // such as -2 must not spill its sign bits into the 32 bits between them.
            EXPECT_EQ(w & 0x0000FFFFFFFF0000ull, 0u) << "only code and value are carried";
            got.emplace_back(EventCode(w), EventValue(w));
        }
        list.events.clearQuick();
        return got;
    }

    i_Grid list;
};

TEST_F(ValueList, PopulateSelectsTheCurrentValueWithoutReporting)
{
    fill(25, -12, 0);
    EXPECT_EQ(list.rowCount, 25);
    EXPECT_EQ(list.getRow(), 12);
    EXPECT_EQ(list.SelectedValue(), 0);
    EXPECT_EQ(list.topRow, 0);
    EXPECT_TRUE(take().empty());

    // 99 is not in the list, so no row is selected. SelectedValue() then gives 0, which is also a
    // real value here; getRow() tells the two cases apart.
    fill(25, -12, 99);
    EXPECT_EQ(list.getRow(), -1);
    EXPECT_EQ(list.SelectedValue(), 0);
}

TEST_F(ValueList, SelectingARowScrollsItToTheTopUnlessOnTheFirstOrLastPage)
{
    fill(128);
    ASSERT_EQ(list.VisibleRows(), 16);
    // The last page starts at 128 - 16 = 112, so row 120 stops there while row 100 goes to the
    // top. Row 15 is still on the first page; row 16 is the first one past it.
    const std::pair<int, int> cases[] = {{100, 100}, {120, 112}, {5, 0}, {15, 0}, {16, 16}, {127, 112}};
    for (auto [row, top] : cases)
    {
        list.SelectItem(row, false);
        EXPECT_EQ(list.topRow, top) << row;
    }
    list.SelectItem(128, true);
    list.SelectItem(-1, true);
    EXPECT_EQ(list.getRow(), 127) << "rows outside the list change nothing";
    EXPECT_TRUE(take().empty());
    list.SelectItem(3, true);
    EXPECT_EQ(take(), (std::vector<std::pair<int, int>>{{6, 3}}));
}

TEST_F(ValueList, IncrementAndEnterValueReportTheRowTheyReach)
{
    fill(5, -2);
    list.Increment(1, true);
    EXPECT_EQ(list.getRow(), 0) << "with no row selected INC takes the first";
    list.Increment(-1, true);
    EXPECT_EQ(list.getRow(), 0) << "nothing before the first";
    list.SelectItem(4, false);
    list.Increment(1, true);
    EXPECT_EQ(list.getRow(), 4);
    EXPECT_TRUE(list.EnterValue(-1, true));
    EXPECT_FALSE(list.EnterValue(7, true));
    EXPECT_EQ(take(), (std::vector<std::pair<int, int>>{{6, -2}, {6, -1}}));
}

TEST_F(ValueList, PressOnARowChoosesItAndADoubleClickClosesWithItsValue)
{
    fill(40, -20);
    list.SelectItem(30, false);
    ASSERT_EQ(list.topRow, 24);
    // Row 65 / 30 = 2 below the top row 24 is row 26, which holds -20 + 26 = 6.
    list.mouseDown(mouseAt(list, 100, 65));
    EXPECT_EQ(list.getRow(), 26);
    list.mouseDoubleClick(mouseWith(list, 100, 65, {}, 2));
    EXPECT_EQ(take(), (std::vector<std::pair<int, int>>{{6, 6}, {13, 6}}));

    // A press below the last row takes the last; the list's edges do nothing.
    fill(3, -5);
    list.mouseDown(mouseAt(list, 100, 400));
    EXPECT_EQ(list.getRow(), 2);
    list.mouseDown(mouseAt(list, 0, 10));
    list.mouseDown(mouseAt(list, 204, 10));
    EXPECT_EQ(take(), (std::vector<std::pair<int, int>>{{6, -3}}));
    // The point lies over row 0, yet the value reported is that of row 2: a double click reports
    // the selection and leaves moving it to the press.
    list.mouseDoubleClick(mouseWith(list, 100, 10, {}, 2));
    EXPECT_EQ(take(), (std::vector<std::pair<int, int>>{{13, -3}}));

    // An empty list chooses nothing.
    fill(0);
    list.mouseDown(mouseAt(list, 100, 10));
    EXPECT_EQ(list.getRow(), -1);
    EXPECT_TRUE(take().empty());
}

TEST_F(ValueList, StripThumbAndWheelScrollWithinTheList)
{
    fill(128);
    // Thumb travel 437 pixels over 112 hidden rows.
    list.mouseDown(mouseAt(list, 220, 10));
    EXPECT_TRUE(list.thumbDrag);
    // 39 * 112 / 437 is 9.99, so the expected 9 shows that the row is cut off, not rounded.
    list.mouseDrag(mouseAt(list, 220, 10 + 39));
    EXPECT_EQ(list.topRow, 9);
    list.mouseDrag(mouseAt(list, 220, 900));
    EXPECT_EQ(list.topRow, 112);
    list.mouseUp(mouseAt(list, 220, 900));

    // Above the thumb: one row up at once and again on each repeat.
    list.mouseDown(mouseAt(list, 220, 10));
    EXPECT_EQ(list.topRow, 111);
    EXPECT_TRUE(pumpUntil([this] { return list.topRow <= 108; }));
    list.mouseUp(mouseAt(list, 220, 10));
    // The repeat may have gone beyond row 108 by the time of the release, so the checks below
    // count from the row it reached.
    const int stopped = list.topRow;
    settle();
    EXPECT_EQ(list.topRow, stopped);

    list.mouseWheelMove(mouseAt(list, 100, 100), wheelStep(1.0f));
    EXPECT_EQ(list.topRow, stopped - 1);
    list.mouseWheelMove(mouseAt(list, 100, 100), wheelStep(-1.0f));
    list.mouseWheelMove(mouseAt(list, 100, 100), wheelStep(-1.0f));
    EXPECT_EQ(list.topRow, stopped + 1);

    // A row drag past an edge scrolls a row per event.
    list.mouseDown(mouseAt(list, 100, 100));
    list.mouseDrag(mouseAt(list, 100, -5));
    EXPECT_EQ(list.topRow, stopped);
    list.mouseDrag(mouseAt(list, 100, 485));
    list.mouseDrag(mouseAt(list, 100, 485));
    EXPECT_EQ(list.topRow, stopped + 2);
}

TEST_F(ValueList, AListThatFitsOrHasNoTravelNeverScrolls)
{
    fill(10);
    list.mouseWheelMove(mouseAt(list, 100, 100), wheelStep(-1.0f));
    list.mouseDown(mouseAt(list, 220, 300));
    list.mouseUp(mouseAt(list, 220, 300));
    EXPECT_EQ(list.topRow, 0);

    // A list no taller than the thumb has no travel to drag over.
    fill(128);
    list.setPosition(0, 0, 240, 43);
    list.mouseDown(mouseAt(list, 220, 1));
    list.mouseDrag(mouseAt(list, 220, 300));
    list.mouseUp(mouseAt(list, 220, 300));
    EXPECT_EQ(list.topRow, 0);
    snapshot(list);

    // A row height of nothing is taken as one pixel.
    list.InitializeProp(3, 0, 2);
    EXPECT_EQ(list.rowHeight, 1);
}

TEST_F(ValueList, PaintsTheSelectedRowBrightAndTheThumbOnlyWhenScrolling)
{
    fill(40, 0, 2);
    auto shot = snapshot(list);
    EXPECT_GT(brightness(shot.getPixelAt(180, 75)), brightness(shot.getPixelAt(180, 105)) + 10)
        << "the selected row is filled";
    EXPECT_GT(brightest(shot, {214, 0, 25, 43}), brightest(shot, {214, 200, 25, 43}) + 20)
        << "thumb at the top";
    list.SelectItem(39, false);
    shot = snapshot(list);
    EXPECT_GT(brightest(shot, {214, 437, 25, 43}), brightest(shot, {214, 200, 25, 43}) + 20)
        << "thumb at the end";

    // Right of the rows a list that fits shows what an empty one does.
    const auto strip = [](const juce::Image& a, const juce::Image& b)
    {
        int differing = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 205; x < 240; ++x) differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
        return differing;
    };
    fill(0);
    const auto empty = snapshot(list);
    // The scrolled list must differ from the empty one here; otherwise the zero expected below
    // would prove nothing.
    EXPECT_GT(strip(shot, empty), 0);
    fill(16, 0, 2);
    EXPECT_EQ(strip(snapshot(list), empty), 0) << "no strip or thumb when every row fits";
}
} // namespace
