#include "widgets/ZivGrid.h"
#include "GridFixtures.h"
#include "Waits.h"
#include "WidgetTestSupport.h"
#include "base/MenuRunner.h"
#include "model/Factory_Banks_CQS.h"
#include "widgets/ArpPGrid.h"
#include "widgets/KitLookAndFeel.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using namespace GridFixtures;

struct Word
{
    int code, id, group, sub, value;
    bool operator==(const Word&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Word& w)
{
    return os << "{" << w.code << ", " << w.id << ", " << w.group << ", " << w.sub << ", " << w.value << "}";
}

// The grid's queue decoded and emptied, as a listener walks it.
std::vector<Word> drain(ZivGrid& grid)
{
    std::vector<Word> words;
    for (int i = 0; i < grid.events.size(); ++i)
    {
        const EventWord w = grid.events[i];
        words.push_back({EventCode(w), EventId(w), EventGroup(w), EventSub(w), EventValue(w)});
    }
    grid.events.clearQuick();
    return words;
}

std::vector<int> codes(const std::vector<Word>& words)
{
    std::vector<int> c;
    for (const auto& w : words) c.push_back(w.code);
    return c;
}

juce::Array<int> numbers(int from, int to)
{
    juce::Array<int> a;
    for (int i = from; i <= to; ++i) a.add(i);
    return a;
}

// The selectors' configuration: widths 50/180, 128 rows of 34 pixels in a
// 274x476 grid (14 rows visible), programs on MIDI channel 3.
void configure(ZivGrid& grid, int height = 476)
{
    grid.Initialize({50, 180, 0, 0});
    grid.InitializeProp(128, 34, 2);
    grid.LoadColorSet(0);
    grid.setPosition(10, 20, 274, height);
    grid.SetParams(11, 3);
}

class ProgramGrid : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        bank = new DataMBHolderClass();
        fillProgramBank(*bank);
    }
    static void TearDownTestSuite()
    {
        delete bank;
        bank = nullptr;
    }
    void SetUp() override
    {
        grid = std::make_unique<ZivGrid>(*bank);
        configure(*grid);
    }

    static DataMBHolderClass* bank;
    std::unique_ptr<ZivGrid> grid;
};
DataMBHolderClass* ProgramGrid::bank = nullptr;

TEST_F(ProgramGrid, PopulateListsEveryModeOfTheFullBank)
{
    auto expected = [](int from, int to, auto pred)
    {
        juce::Array<int> a;
        for (int n = from; n <= to; ++n)
            if (pred(n)) a.add(n);
        return a;
    };
    const auto all = [](int) { return true; };
    struct Case
    {
        int mode, value;
        juce::Array<int> list;
    };
    const Case cases[] = {
        {0, 0, expected(1, programSlots, all)},
        {1, 0, expected(1, 1024, programStored)},
        {1, 1, expected(1025, programSlots, programStored)},
        {1, 100, expected(1025, programSlots, all)},
        {1, 5, {}},
        // Category 0 takes in the empty slots and slot 0, whose byte reads 0.
        {2, 0, expected(0, programSlots, [](int n) { return !programStored(n) || programCategory(n) == 0; })},
        {2, 9, expected(0, programSlots, [](int n) { return programStored(n) && programCategory(n) == 9; })},
        {2, 25, {}},
        {3, 0, {}},
        {4, 0, expected(1, programSlots, programStored)},
        {7, 0, {}},
    };
    for (const auto& c : cases)
    {
        grid->SelectItem(5, false);
        grid->SuV_Move(3);
        drain(*grid);
        grid->Populate(c.mode, c.value);
        EXPECT_EQ(grid->rowItems, c.list) << "mode " << c.mode << " value " << c.value;
        EXPECT_EQ(grid->rows, c.list.size());
        EXPECT_EQ(grid->selIndex, -1);
        EXPECT_EQ(grid->topIndex, 0);
        EXPECT_EQ(grid->scrollPos, 0);
        EXPECT_TRUE(drain(*grid).empty()) << "a refill posts nothing";
    }
    EXPECT_EQ(grid->selectedItem, 5) << "a refill keeps the chosen number";
}

TEST_F(ProgramGrid, ClickOnARowChoosesItsProgramWithTypeAndChannel)
{
    ChangeRecorder listener;
    grid->addChangeListener(&listener);
    grid->Populate(4, 0);
    drain(*grid);

    // The stored programs are 1 to 6, 8 to 13, 15 ...: position 2 holds 3.
    grid->mouseDown(mouseAt(*grid, 100, 2 * 34 + 5));
    grid->mouseUp(mouseAt(*grid, 100, 2 * 34 + 5));
    EXPECT_EQ(grid->selIndex, 2);
    EXPECT_EQ(grid->selectedItem, 3);
    EXPECT_EQ(drain(*grid), (std::vector<Word>{{7, 11, 11, 3, 3}}));

    // Scrolled down by the wheel, a click lands on the row shown there.
    grid->mouseWheelMove(mouseAt(*grid, 100, 10), wheelStep(-1.0f));
    grid->mouseWheelMove(mouseAt(*grid, 100, 10), wheelStep(-1.0f));
    EXPECT_EQ(grid->topIndex, 2);
    grid->mouseDown(mouseAt(*grid, 100, 5 * 34 + 1));
    EXPECT_EQ(grid->selIndex, 7);
    EXPECT_EQ(grid->selectedItem, 9);
    EXPECT_EQ(drain(*grid), (std::vector<Word>{{7, 11, 11, 3, 9}}));

    // Two clicks before the listener runs arrive in one callback.
    settle();
    listener.sources.clear();
    grid->mouseDown(mouseAt(*grid, 100, 1));
    grid->mouseDown(mouseAt(*grid, 100, 34 + 1));
    settle();
    EXPECT_EQ(listener.sources.size(), 1u);
    EXPECT_EQ(codes(drain(*grid)), (std::vector<int>{7, 7}));
    grid->removeChangeListener(&listener);
}

TEST_F(ProgramGrid, SelectItemShowsThePositionAndReportsOnlyWhenAsked)
{
    grid->PopulateArray(numbers(1, 128));
    grid->SelectItem(121, false);
    EXPECT_EQ(grid->selIndex, 120);
    EXPECT_EQ(grid->topIndex, 114) << "the last 14 positions are shown";
    EXPECT_EQ(drain(*grid), (std::vector<Word>{{14, 11, 11, 3, 121}}));

    grid->SelectItem(50, true);
    EXPECT_EQ(grid->topIndex, 49);
    EXPECT_EQ(codes(drain(*grid)), (std::vector<int>{14, 7}));

    // A number not listed changes nothing.
    grid->SelectItem(4000, true);
    EXPECT_EQ(grid->selIndex, 49);
    EXPECT_TRUE(drain(*grid).empty());

    // On the full bank, a program near the end.
    grid->Populate(0, 0);
    grid->SelectItem(2300, false);
    EXPECT_EQ(grid->selIndex, 2299);
    EXPECT_EQ(grid->topIndex, 2304 - 14);
}

TEST_F(ProgramGrid, IncrementStepsTheSelectionAndAlwaysChooses)
{
    grid->PopulateArray(numbers(101, 110));
    grid->SelectItem(104, false);
    grid->PopulateArray(numbers(101, 110));
    drain(*grid);

    // After a refill nothing is selected: -1 moves nowhere but still posts
    // 7 with the number chosen before.
    grid->Increment(-1);
    EXPECT_EQ(grid->selIndex, -1);
    EXPECT_EQ(drain(*grid), (std::vector<Word>{{7, 11, 11, 3, 104}}));
    grid->Increment(1);
    EXPECT_EQ(grid->selIndex, 0);
    EXPECT_EQ(drain(*grid), (std::vector<Word>{{14, 11, 11, 3, 101}, {7, 11, 11, 3, 101}}));

    grid->SelectItem(110, false);
    drain(*grid);
    grid->Increment(1);
    EXPECT_EQ(grid->selIndex, 9);
    EXPECT_EQ(drain(*grid), (std::vector<Word>{{7, 11, 11, 3, 110}})) << "no 14 at the end";

    // The keys are left to the panel that owns the grid.
    EXPECT_FALSE(grid->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_FALSE(grid->keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
}

TEST_F(ProgramGrid, WheelScrollsTheViewWithinTheList)
{
    grid->PopulateArray(numbers(1, 20)); // 14 visible: first row at most 6
    for (int i = 0; i < 10; ++i) grid->mouseWheelMove(mouseAt(*grid, 50, 50), wheelStep(-0.2f));
    EXPECT_EQ(grid->topIndex, 6);
    EXPECT_EQ(grid->scrollPos, 6);
    EXPECT_EQ(grid->selIndex, -1) << "scrolling selects nothing";

    grid->mouseWheelMove(mouseAt(*grid, 50, 50), wheelStep(0.5f));
    EXPECT_EQ(grid->topIndex, 5);

    // At the top a step up asks for -1, which is clamped; a second step at
    // once repeats the request and is only stored.
    grid->PopulateArray(numbers(1, 20));
    grid->SuV_Move(0);
    grid->mouseWheelMove(mouseAt(*grid, 50, 50), wheelStep(1.0f));
    EXPECT_EQ(grid->scrollPos, 0);
    EXPECT_EQ(grid->lastScroll, -1);
    grid->mouseWheelMove(mouseAt(*grid, 50, 50), wheelStep(1.0f));
    EXPECT_EQ(grid->scrollPos, -1);
    EXPECT_EQ(grid->topIndex, 0);
    grid->mouseWheelMove(mouseAt(*grid, 50, 50), wheelStep(-1.0f));
    EXPECT_EQ(grid->topIndex, 0);
    EXPECT_EQ(grid->scrollPos, 0);
    grid->mouseWheelMove(mouseAt(*grid, 50, 50), wheelStep(-1.0f));
    EXPECT_EQ(grid->topIndex, 1);
    EXPECT_TRUE(drain(*grid).empty()) << "the wheel posts nothing";
}

TEST_F(ProgramGrid, PopupClicksReportTheColumn)
{
    grid->Populate(4, 0);
    drain(*grid);
    const auto right = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    const auto ctrl =
        juce::ModifierKeys(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    struct Case
    {
        int x;
        juce::ModifierKeys mods;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {100, right, {7, 91}}, // inside the name column
        {20, right, {7, 91}},  // inside the number column
        {50, right, {7, 88}},  // on the border of the first two columns
        {50, ctrl, {7, 88}},
        {100, ctrl, {7, 91}},
        {100, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), {7}},
    };
    for (const auto& c : cases)
    {
        grid->mouseDown(mouseWith(*grid, c.x, 40, c.mods));
        const auto words = drain(*grid);
        EXPECT_EQ(codes(words), c.codes) << "x " << c.x;
        for (const auto& w : words) EXPECT_EQ(w.value, 2) << "the row's program, position 1";
    }
}

TEST_F(ProgramGrid, DoubleClickPostsTheChoiceTwiceThenOpenAndClose)
{
    grid->Populate(4, 0);
    drain(*grid);
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    grid->mouseDown(mouseWith(*grid, 80, 3 * 34 + 10, left, 1));
    grid->mouseUp(mouseWith(*grid, 80, 3 * 34 + 10, left, 1));
    grid->mouseDown(mouseWith(*grid, 80, 3 * 34 + 10, left, 2));
    grid->mouseUp(mouseWith(*grid, 80, 3 * 34 + 10, left, 2));
    grid->mouseDoubleClick(mouseWith(*grid, 80, 3 * 34 + 10, left, 2));
    const auto words = drain(*grid);
    EXPECT_EQ(codes(words), (std::vector<int>{7, 7, 72, 13}));
    for (const auto& w : words) EXPECT_EQ(w.value, 4);
}

TEST_F(ProgramGrid, StripPressesPageAndRepeatUntilRelease)
{
    grid->PopulateArray(numbers(1, 17)); // first row at most 3
    snapshot(*grid);
    const int stripX = grid->scrollX + 5;

    // Below the thumb: one row at once, then one every 200 ms to the end.
    grid->mouseDown(mouseAt(*grid, stripX, 400));
    EXPECT_EQ(grid->topIndex, 1);
    // Held on: the repeat reaches the end of the list and stays there.
    pumpUntil([&] { return grid->topIndex >= 3; });
    EXPECT_EQ(grid->topIndex, 3);
    pumpFor(450);
    EXPECT_EQ(grid->topIndex, 3) << "stops at rows - visible";
    grid->mouseUp(mouseAt(*grid, stripX, 400));

    EXPECT_TRUE(drain(*grid).empty());

    // Above the thumb: one row up; the release stops the repeat.
    ZivGrid other(*bank);
    configure(other);
    other.PopulateArray(numbers(1, 17));
    other.SuV_Move(3);
    snapshot(other);
    other.mouseDown(mouseAt(other, stripX, 2));
    EXPECT_EQ(other.topIndex, 2);
    other.mouseUp(mouseAt(other, stripX, 2));
    pumpFor(450);
    EXPECT_EQ(other.topIndex, 2);
}

TEST_F(ProgramGrid, DraggingTheThumbMapsItsTravelOntoTheList)
{
    grid->Populate(0, 0); // 2304 rows
    snapshot(*grid);
    const int stripX = grid->scrollX + 10;
    grid->mouseDown(mouseAt(*grid, stripX, 20)); // on the thumb at the top
    EXPECT_TRUE(grid->thumbDrag);
    grid->mouseDrag(mouseAt(*grid, stripX, 1000));
    EXPECT_EQ(grid->topIndex, 2304 - 14) << "dragged past the end: the last page";
    grid->mouseDrag(mouseAt(*grid, stripX, 225));
    const int middle = grid->topIndex;
    EXPECT_GT(middle, 900);
    EXPECT_LT(middle, 1400);
    grid->mouseDrag(mouseAt(*grid, stripX, -50));
    EXPECT_EQ(grid->topIndex, 0);
    grid->mouseUp(mouseAt(*grid, stripX, -50));
    EXPECT_EQ(grid->selIndex, -1);

    // The thumb is drawn where the scroll position puts it.
    grid->SuV_Move(1145);
    const auto img = snapshot(*grid);
    auto thumbRows = [&](int from, int to)
    {
        return countPixels(img, {grid->scrollX + 2, from, 25, to - from},
                           [](juce::Colour c) { return brightness(c) > 80.0f; });
    };
    EXPECT_GT(thumbRows(200, 260), 100);
    EXPECT_EQ(thumbRows(0, 150), 0);
    EXPECT_EQ(thumbRows(320, 476), 0);
}

TEST_F(ProgramGrid, RowDragPastAnEdgeScrollsOneRowPerEvent)
{
    grid->PopulateArray(numbers(1, 20));
    grid->mouseDown(mouseAt(*grid, 100, 100));
    drain(*grid);
    for (int i = 0; i < 3; ++i) grid->mouseDrag(mouseAt(*grid, 100, 500));
    EXPECT_EQ(grid->topIndex, 3);
    grid->mouseDrag(mouseAt(*grid, 100, 300)); // inside: nothing
    EXPECT_EQ(grid->topIndex, 3);
    for (int i = 0; i < 10; ++i) grid->mouseDrag(mouseAt(*grid, 100, 500));
    EXPECT_EQ(grid->topIndex, 6);
    grid->mouseDrag(mouseAt(*grid, 100, -4));
    EXPECT_EQ(grid->topIndex, 5);
    EXPECT_EQ(grid->selIndex, 2) << "the selection stays";
    EXPECT_EQ(grid->scrollPos, 0);
    EXPECT_TRUE(drain(*grid).empty());
}

TEST_F(ProgramGrid, AListShorterThanTheViewNeverScrolls)
{
    grid->PopulateArray(numbers(1, 5));
    grid->mouseDown(mouseAt(*grid, 100, 4 * 34 + 3));
    EXPECT_EQ(grid->selectedItem, 5);
    grid->mouseDown(mouseAt(*grid, 100, 10 * 34 + 3)); // below the list: the last row
    EXPECT_EQ(grid->selIndex, 4);
    grid->Increment(1);
    grid->mouseWheelMove(mouseAt(*grid, 50, 50), wheelStep(-1.0f));
    grid->mouseDrag(mouseAt(*grid, 100, 600));
    EXPECT_EQ(grid->topIndex, 0);

    const int lastBefore = grid->lastScroll;
    grid->mouseDown(mouseAt(*grid, grid->scrollX + 5, 300));
    grid->mouseUp(mouseAt(*grid, grid->scrollX + 5, 300));
    EXPECT_EQ(grid->lastScroll, lastBefore) << "a strip press does nothing";
    EXPECT_FALSE(grid->thumbDrag);
    const auto img = snapshot(*grid);
    EXPECT_EQ(countPixels(img, {grid->scrollX + 2, 0, 25, 476},
                          [](juce::Colour c) { return brightness(c) > 80.0f; }),
              0)
        << "no thumb";

    // An empty list: a click selects nothing and reports nothing.
    grid->PopulateArray({});
    drain(*grid);
    grid->mouseDown(mouseAt(*grid, 100, 40));
    EXPECT_EQ(grid->selIndex, -1);
    EXPECT_TRUE(drain(*grid).empty());
    grid->Increment(1);
    EXPECT_EQ(codes(drain(*grid)), (std::vector<int>{7}));
}

TEST(ZivGridText, NumbersShowAsFourDigits)
{
    DataMBHolderClass empty;
    ZivGrid grid(empty);
    grid.PopulateArray({7, 42, 123, 1025, 12345, 0});
    EXPECT_EQ(grid.FormatBANK(0), "0007");
    EXPECT_EQ(grid.FormatBANK(1), "0042");
    EXPECT_EQ(grid.FormatBANK(2), "0123");
    EXPECT_EQ(grid.FormatBANK(3), "1025");
    EXPECT_EQ(grid.FormatBANK(4), "12345");
    EXPECT_EQ(grid.FormatBANK(5), "0000");
    EXPECT_EQ(grid.FormatBANK(6), "0000") << "outside the list";
    EXPECT_EQ(grid.FormatBANK(-1), "0000");
}

TEST_F(ProgramGrid, PaintsTheSelectedRowBrightAndCategoriesOnTheRight)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    grid->Populate(4, 0);
    grid->SelectItem(5, false); // position 4, shown in the first row
    // The wheel scrolls on from the selection: three steps up show it in the fourth row.
    for (int step = 0; step < 3; ++step) grid->mouseWheelMove(mouseAt(*grid, 50, 50), wheelStep(1.0f));
    ASSERT_EQ(grid->topIndex, 1);
    const auto img = snapshot(*grid);
    ASSERT_EQ(img.getWidth(), 274);

    const float selected = brightest(img, {0, 3 * 34 + 2, 230, 30});
    float others = 0.0f;
    for (int r = 0; r < 14; ++r)
        if (r != 3) others = std::max(others, brightest(img, {0, r * 34 + 2, 230, 30}));
    EXPECT_GT(selected, others + 20.0f) << "bold white on the selected row";
    EXPECT_GT(others, 100.0f) << "the other rows show their texts";

    // Every row has a number at the left and a name after the first column;
    // the category sits at the right bottom of the row.
    auto ink = [&](juce::Rectangle<int> r)
    { return countPixels(img, r, [](juce::Colour c) { return brightness(c) > 110.0f; }); };
    EXPECT_GT(ink({5, 3, 40, 17}), 20);
    EXPECT_GT(ink({56, 3, 60, 17}), 20);
    EXPECT_GT(ink({150, 21, 84, 12}), 10);

    // A bank other than programs has no category text.
    ObjArpClass arpBank;
    fillArpBank(arpBank, 20);
    ZivGrid plain(arpBank.store);
    configure(plain);
    plain.Populate(4, 0);
    const auto img2 = snapshot(plain);
    EXPECT_EQ(countPixels(img2, {150, 21, 84, 12}, [](juce::Colour c) { return brightness(c) > 110.0f; }), 0);
}

TEST(ZivGridMenus, CategoryPopupsGoThroughTheMenuSeam)
{
    DataMBHolderClass bank;
    ZivGrid grid(bank);
    juce::StringArray shown;
    int answer = 0;
    MenuRunner::SetAnswererForTests(
        [&](const juce::PopupMenu& menu)
        {
            shown.clear();
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                shown.add(juce::String(it.getItem().itemID) + " " + it.getItem().text);
            return answer;
        });

    // The category a menu gave once it closed; -1000 when it gave none.
    const auto picked = [&](auto&& show)
    {
        std::optional<int> category;
        show([&](int c) { category = c; });
        cqstest::settle();
        return category.value_or(-1000);
    };
    const auto main = [&](auto picked) { grid.CategoryPopUp_M(nullptr, picked); };
    const auto sub = [&](int m)
    { return [&grid, m](auto picked) { grid.CategoryPopUp_S(m, nullptr, picked); }; };

    answer = 3;
    EXPECT_EQ(picked(main), 2);
    ASSERT_EQ(shown.size(), 20);
    EXPECT_EQ(shown[0], "2 PIANO");
    EXPECT_EQ(shown[1], "3 E. PIANO");
    EXPECT_EQ(shown[19], "21 MISC");
    answer = 0;
    EXPECT_EQ(picked(main), -999) << "dismissed";

    answer = 5;
    EXPECT_EQ(picked(sub(4)), 4);
    EXPECT_EQ(shown, juce::StringArray({"2 B3", "3 Farsifa", "4 Vox", "5 Pipe"}));
    answer = 3;
    EXPECT_EQ(picked(sub(13)), 2);
    EXPECT_EQ(shown, juce::StringArray({"2 Acoustic", "3 Electric"}));
    answer = 0;
    EXPECT_EQ(picked(sub(1)), -999) << "dismissed";

    // No sub-categories: nothing is shown, and nothing answers.
    shown = {"untouched"};
    answer = 5;
    EXPECT_EQ(picked(sub(5)), -1000);
    EXPECT_EQ(shown, juce::StringArray({"untouched"}));
    MenuRunner::SetAnswererForTests({});
}

TEST(ArpPGridTest, ListsPresetsWithTheirTypeAndPlainWords)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    ObjArpClass presets;
    fillArpBank(presets, 30);
    ArpPGrid grid(presets);
    grid.Initialize({40, 160, 120, 0});
    grid.InitializeProp(128, 34, 2);
    grid.LoadColorSet(0);
    grid.scrollX = 330;
    grid.setPosition(0, 0, 360, 544);
    grid.SetParams(11, 5); // ignored by its words
    grid.Populate(4, 0);
    EXPECT_EQ(grid.rows, 30);
    EXPECT_EQ(grid.categoryFontSize, 12);

    const auto right = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
    grid.mouseDown(mouseWith(grid, 250, 34 + 5, right));
    EXPECT_EQ(drain(grid), (std::vector<Word>{{7, 0, 0, 0, 2}, {88, 0, 0, 0, 2}}));
    grid.mouseDown(mouseWith(grid, 100, 3 * 34 + 5, right));
    EXPECT_EQ(drain(grid), (std::vector<Word>{{7, 0, 0, 0, 4}, {91, 0, 0, 0, 4}}));
    grid.SelectItem(10, true);
    EXPECT_EQ(drain(grid), (std::vector<Word>{{14, 0, 0, 0, 10}, {7, 0, 0, 0, 10}}));

    // The third text is the arpeggiator type: long texts end in an ellipsis
    // inside the box left of the strip.
    const auto img = snapshot(grid);
    auto ink = [&](juce::Rectangle<int> r)
    { return countPixels(img, r, [](juce::Colour c) { return brightness(c) > 110.0f; }); };
    EXPECT_GT(ink({200, 21, 120, 12}), 10);

    // Its strip answers presses also when the list fits the view (below the
    // thumb last drawn at the top).
    grid.ShowItem(grid.ItemAt(0));
    snapshot(grid);
    grid.PopulateArray({1, 2, 3});
    grid.mouseDown(mouseAt(grid, 340, 300));
    grid.mouseUp(mouseAt(grid, 340, 300));
    EXPECT_EQ(grid.lastScroll, 1);
    EXPECT_EQ(grid.topIndex, 0);
    EXPECT_EQ(grid.scrollPos, 0);
}
} // namespace

// The compiled-in factory program bank, as the program browsers list it: the
// factory view holds every number from 1 to 1024, the user range is empty.
TEST(FactoryProgramGrid, PopulateListsEveryModeOfTheFactoryBank)
{
    const auto image = Factory_Banks_CQS::Bank(138);
    DataMBHolderClass bank;
    bank.Set_Data(138, image.data(), image.size(), 1, 2048, true);
    ZivGrid grid(bank);
    configure(grid);

    grid.Populate(1, 0);
    EXPECT_EQ(grid.rowItems, numbers(1, 1024));
    grid.Populate(1, 1);
    EXPECT_TRUE(grid.rowItems.isEmpty());
    grid.Populate(4, 0);
    EXPECT_EQ(grid.rowItems, numbers(1, 1024));

    // Every factory program lies in exactly one of the main categories 1 to 20,
    // and each category lists only its own programs, in ascending order.
    int listed = 0;
    for (int category = 1; category <= 20; ++category)
    {
        grid.Populate(2, category);
        EXPECT_FALSE(grid.rowItems.isEmpty()) << category;
        for (int i = 0; i < grid.rowItems.size(); ++i)
        {
            const int n = grid.rowItems[i];
            EXPECT_EQ(bank.GetIntU8(n, 30), category) << n;
            if (i > 0)
            {
                EXPECT_LT(grid.rowItems[i - 1], n);
            }
        }
        listed += grid.rowItems.size();
    }
    EXPECT_EQ(listed, 1024);
}

// A grid shows its background stretched over its own size, whatever grids of
// the same picture at other sizes showed it before: red on the left, blue on
// the right at every width.
TEST(ZivGridLayers, EachSizeShowsTheBackgroundStretchedOverIt)
{
    struct Pictured : ZivGrid
    {
        using ZivGrid::SetPictures;
        using ZivGrid::ZivGrid;
    };
    DataMBHolderClass empty;
    juce::Image field(juce::Image::RGB, 2, 1, false);
    field.setPixelAt(0, 0, juce::Colours::red);
    field.setPixelAt(1, 0, juce::Colours::blue);
    for (const int width : {100, 300, 100, 60})
    {
        Pictured grid(empty);
        grid.SetPictures(field, {});
        grid.setSize(width, 50);
        const auto shot = grid.createComponentSnapshot(grid.getLocalBounds());
        const auto left = shot.getPixelAt(width / 10, 25),
                   right = shot.getPixelAt(width - 1 - width / 10, 25);
        EXPECT_GT(left.getRed(), 0x80) << width << ": " << left.toString();
        EXPECT_LT(left.getBlue(), 0x40) << width << ": " << left.toString();
        EXPECT_GT(right.getBlue(), 0x80) << width << ": " << right.toString();
        EXPECT_LT(right.getRed(), 0x40) << width << ": " << right.toString();
    }
}
