#include "selectors/vptGrid.h"
#include "VptFixtures.h"

namespace
{
using namespace vpt;

class VptGrid : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        load(*state, 2, tableProgram());
        grid = std::make_unique<vptGrid>(*state);
        grid->setBounds(84, 56, 774, 540);
        grid->SetMe(2);
    }
    void TearDown() override
    {
        grid.reset();
        StateTest::TearDown();
    }

    void press(int x, int y, juce::ModifierKeys mods = {})
    {
        grid->mouseDown(mouseWith(*grid, x, y, mods));
        grid->mouseUp(mouseWith(*grid, x, y, mods));
    }
    void wheel(float delta, int notches)
    {
        for (int i = 0; i < notches; ++i) grid->mouseWheelMove(mouseAt(*grid, 10, 10), wheelStep(delta));
    }

    std::unique_ptr<vptGrid> grid;
};
} // namespace

TEST_F(VptGrid, ShowsEachEntryInItsColumns)
{
    EXPECT_EQ(grid->columnX, (juce::Array<int>{0, 45, 445, 545, 645, 705, 765}));
    const auto& decoded = *state->qn8.editBuffers[2]->vpDecoder;
    const juce::StringArray row0{"12", "Cutoff", decoded.Get_SubSystem(0), "Slider A", "# 20", "64", ""};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(grid->getCaption(0, k), row0[k]) << k;
    EXPECT_EQ(grid->getCaption(0, 2), VinfoP_Class::Description_SubSystem(1));
    EXPECT_EQ(grid->getCaption(1, 1), "Reso");
    // A negative entry value, and an entry whose control has no INFO text.
    EXPECT_EQ(grid->getCaption(1, 5), "---");
    EXPECT_EQ(grid->getCaption(3, 1), "");
    EXPECT_EQ(grid->getCaption(3, 0), "64");
    for (int row : {4, 38, -1})
        for (int k = 0; k < 7; ++k) EXPECT_EQ(grid->getCaption(row, k), "") << row << " " << k;

    // Another channel's program, and a channel that is none.
    load(*state, 3, ProgramFixtures::program({}));
    grid->SetMe(3);
    EXPECT_EQ(grid->getCaption(0, 0), "");
    grid->SetMe(16);
    EXPECT_EQ(grid->channel, 3);
}

// A press chooses the cell under it; only an entry's controller and value,
// and the parameter's INFO text where it has one, are reported.
TEST_F(VptGrid, APressChoosesACellAndReportsTheEditableOnes)
{
    struct Case
    {
        const char* what;
        int x, y, row, column;
        bool reported;
    };
    const Case cases[] = {
        {"unique id", 20, 10, 0, 0, false},
        {"parameter with INFO", 200, 10, 0, 1, true},
        {"parameter beyond the INFO entries", 200, 36 * 3 + 5, 3, 1, false},
        {"sub system", 500, 40, 1, 2, false},
        {"assigned to", 600, 40, 1, 3, false},
        {"MIDI controller", 670, 80, 2, 4, true},
        {"entry value", 730, 10, 0, 5, true},
        {"entry value beyond the entries", 730, 36 * 4 + 5, 4, 5, false},
        {"a column line matches no column", 45, 10, 0, 0, false},
        {"the empty last column", 770, 10, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        press(c.x, c.y);
        EXPECT_EQ(grid->selectedRow, c.row);
        EXPECT_EQ(grid->selectedColumn, c.column);
        EXPECT_EQ(take(grid->events), c.reported ? std::vector<EventWord>{6} : std::vector<EventWord>{});
    }

    // Beside the table nothing is chosen.
    press(780, 100);
    EXPECT_EQ(grid->selectedRow, 0);
    EXPECT_TRUE(grid->events.isEmpty());

    // A pop-up click reports the cell and the pop-up.
    press(730, 10, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(take(grid->events), (std::vector<EventWord>{6, 91}));

    // Scrolled to its end, a press on the last row, and one below the last
    // drawn row, choose row 38.
    wheel(-1.0f, 30);
    ASSERT_EQ(grid->topRow, 24);
    for (int y : {539, 600})
    {
        press(20, y);
        EXPECT_EQ(grid->selectedRow, 38) << y;
    }
}

TEST_F(VptGrid, ADoubleClickPostsItsPair)
{
    grid->mouseDoubleClick(mouseAt(*grid, 100, 10));
    EXPECT_EQ(take(grid->events), (std::vector<EventWord>{72, 13}));
}

// The wheel stops at the top and at the last page, and turns back at once.
TEST_F(VptGrid, TheWheelStopsAtBothEnds)
{
    wheel(-1.0f, 30);
    EXPECT_EQ(grid->topRow, 24);
    wheel(1.0f, 1);
    EXPECT_EQ(grid->topRow, 23);
    wheel(1.0f, 30);
    EXPECT_EQ(grid->topRow, 0);
    wheel(-1.0f, 1);
    EXPECT_EQ(grid->topRow, 1);
}

TEST_F(VptGrid, TheStripScrollsTheTable)
{
    for (auto [p, top] : {std::pair{0, 0}, std::pair{43, 0}, std::pair{291, 11}, std::pair{540, 24},
                          std::pair{600, 24}, std::pair{10, 0}})
    {
        grid->scroll_It(p);
        EXPECT_EQ(grid->topRow, top) << p;
    }
}

// A drag out of the table scrolls a row per move; the wheel and the strip
// go on from where it left it.
TEST_F(VptGrid, ADragOutOfTheTableScrollsARowPerMove)
{
    grid->mouseDown(mouseAt(*grid, 100, 100));
    for (int i = 0; i < 3; ++i) grid->mouseDrag(mouseAt(*grid, 100, 600));
    EXPECT_EQ(grid->topRow, 3);
    grid->mouseDrag(mouseAt(*grid, 100, -5));
    EXPECT_EQ(grid->topRow, 2);
    grid->mouseUp(mouseAt(*grid, 100, -5));
    wheel(-1.0f, 1);
    EXPECT_EQ(grid->topRow, 3);
    grid->scroll_It(0);
    EXPECT_EQ(grid->topRow, 0);
}

// An entry's controller or value edited on the road of every instrument
// value lands in the channel's edit buffer and shows at once; entries beyond
// the table and channels that are none are left alone.
TEST_F(VptGrid, EditsShowTheEditBuffersValues)
{
    const auto edit = [&](int ch, int entry, int param, int value)
    {
        state->EditParameter(0, 1, 2, static_cast<juce::uint8>(ch), 0, 9, static_cast<juce::uint8>(entry),
                             static_cast<juce::uint8>(param), value);
    };
    edit(2, 0, 1, 99);
    EXPECT_EQ(entryBytes(*state, 2, 0), std::make_pair(99, 20));
    EXPECT_EQ(grid->getCaption(0, 5), "99");
    edit(2, 1, 2, 33);
    EXPECT_EQ(entryBytes(*state, 2, 1), std::make_pair(255, 33));
    EXPECT_EQ(grid->getCaption(1, 4), "# 33");
    edit(2, 1, 1, -1);
    EXPECT_EQ(grid->getCaption(1, 5), "---");

    const auto image = state->qn8.editBuffers[2]->image.imageBytes;
    edit(2, 4, 1, 50);
    edit(16, 0, 2, 50);
    EXPECT_EQ(state->qn8.editBuffers[2]->image.imageBytes, image);
}

// The chosen row is filled lighter, its text drawn brighter than the
// others'.
TEST_F(VptGrid, PaintsTheChosenRowBright)
{
    press(730, 36 + 5);
    const auto img = snapshot(*grid);
    const juce::Rectangle<int> chosenValue{707, 38, 56, 32}, otherValue{707, 2, 56, 32};
    EXPECT_GT(brightest(img, chosenValue), brightest(img, otherValue) + 30.0f);
    EXPECT_GT(brightest(img, otherValue), 100.0f);
    const auto gap = [&](int y) { return img.getPixelAt(300, y); };
    EXPECT_GT(brightness(gap(36 + 20)), brightness(gap(20)));
}
