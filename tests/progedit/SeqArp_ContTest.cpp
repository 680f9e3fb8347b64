#include "ArpFixtures.h"

using namespace arptest;
using Grid = SeqArp_Cont;

namespace
{
// The grid alone, as the editor places it, on a state without ports.
class StepGrid : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        grid = std::make_unique<SeqArp_Cont>(*state);
        grid->SetPosition(14, 130, 864, 490);
        grid->setVisible(true);
    }
    void TearDown() override
    {
        grid.reset();
        StateTest::TearDown();
    }
    void drag(ArpSeq_Lane& lane, juce::Point<int> from, juce::Point<int> to)
    {
        lane.mouseDown(mouseAt(lane, from.x, from.y));
        lane.mouseDrag(mouseAt(lane, to.x, to.y));
        lane.mouseUp(mouseAt(lane, to.x, to.y));
    }

    std::unique_ptr<SeqArp_Cont> grid;
};

std::vector<int> edges(const SeqArp_Cont& g)
{
    return {g.rowEdges.begin(), g.rowEdges.end()};
}
} // namespace

// Built with 48 steps and the note lane expanded; each expansion lays the
// lanes out again, always ending at 490.
TEST_F(StepGrid, ExpandingALaneLaysTheRowsOutAgain)
{
    EXPECT_EQ(grid->steps(), 48);
    const struct
    {
        int row;
        std::vector<int> edges;
        int expanded;
    } cases[] = {
        {Grid::noteRow, {0, 0, 0, 34, 36, 330, 350, 370, 390, 430, 450, 490, 510}, 0},
        {Grid::velocityRow, {0, 0, 0, 34, 36, 56, 76, 370, 390, 430, 450, 490, 510}, 1},
        {Grid::durationRow, {0, 0, 0, 34, 36, 56, 76, 96, 116, 430, 450, 490, 510}, 2},
        {Grid::beatRow, {0, 0, 0, 34, 36, 56, 76, 96, 116, 156, 176, 490, 510}, 3},
        {0, {0, 0, 0, 34, 36, 56, 76, 96, 116, 156, 176, 216, 236}, -1},
    };
    ArpSeq_Lane* lanes[] = {&grid->note, &grid->velocity, &grid->duration, &grid->beat};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        grid->SetCntHeights(c.row);
        EXPECT_EQ(edges(*grid), c.edges);
        for (int k = 0; k < 4; ++k)
        {
            auto& lane = *lanes[k];
            EXPECT_EQ(lane.collapsed, k != c.expanded) << k;
            const int top = c.edges[static_cast<size_t>(4 + 2 * k)];
            EXPECT_EQ(lane.getBounds(),
                      juce::Rectangle<int>(0, top, 48 * 54, c.edges[static_cast<size_t>(5 + 2 * k)] - top))
                << k;
        }
    }
}

// With 20 steps scrolled to the fifth, another lane's expansion keeps steps
// 5 to 20 in view under their head numbers.
TEST_F(StepGrid, ExpandingKeepsTheScrolledSteps)
{
    grid->SetStepNum(20);
    grid->setScroll(4);
    grid->SetCntHeights(Grid::durationRow);
    for (auto* lane : {static_cast<ArpSeq_Lane*>(&grid->note), static_cast<ArpSeq_Lane*>(&grid->duration)})
    {
        EXPECT_EQ(lane->getX(), -4 * 54);
        EXPECT_EQ(lane->getWidth(), 20 * 54);
    }
    // The head number of the first step shown is 5.
    const auto img = snapshot(*grid);
    const auto lit = [](juce::Colour c) { return brightness(c) > 200.0f; };
    EXPECT_GT(countPixels(img, {0, 0, 54, 22}, lit), 5);
    EXPECT_EQ(grid->firstStep, 4);
}

// The lanes store values clamped to their ranges; counts beyond the room of
// 64 steps are cut to it.
TEST_F(StepGrid, LanesClampValuesAndHoldAtMostSixtyFourSteps)
{
    const struct
    {
        ArpSeq_Lane* lane;
        int low, high;
    } lanes[] = {{&grid->note, -127, 127},
                 {&grid->velocity, -128, 127},
                 {&grid->duration, 0, 100},
                 {&grid->beat, 1, 64}};
    for (const auto& l : lanes)
    {
        SCOPED_TRACE(l.lane->param);
        l.lane->Update_ARR(3, {-1000, 1000, 5});
        EXPECT_EQ(l.lane->value(0), l.low);
        EXPECT_EQ(l.lane->value(1), l.high);
        EXPECT_EQ(l.lane->value(2), juce::jlimit(l.low, l.high, 5));
        EXPECT_EQ(l.lane->steps(), 3);

        // Steps the list does not reach keep their values.
        l.lane->Update_ARR(5, {7});
        EXPECT_EQ(l.lane->value(1), l.high);

        juce::Array<int> many;
        for (int j = 0; j < 100; ++j) many.add(j % 50 + 1);
        l.lane->Update_ARR(100, many);
        EXPECT_EQ(l.lane->steps(), 64);
        EXPECT_EQ(l.lane->value(63), juce::jlimit(l.low, l.high, 63 % 50 + 1));
        EXPECT_EQ(l.lane->value(64), 0);
        l.lane->setValue(70, 9);
        EXPECT_EQ(l.lane->value(70), 0);
        l.lane->setNumberOfSteps(255);
        EXPECT_EQ(l.lane->steps(), 64);
    }
    grid->SetStepNum(100);
    EXPECT_EQ(grid->steps(), 64);
    EXPECT_EQ(grid->note.getWidth(), 64 * 54);
}

// Up (about 4.3 pixels a unit on the note lane) and right (4 pixels a unit)
// raise the step pressed; the value is clamped at the range's ends.
TEST_F(StepGrid, DraggingAStepFollowsThePointer)
{
    grid->SetStepNum(8);
    auto& note = grid->note;
    ASSERT_FALSE(note.collapsed);
    note.Update_ARR(8, {0, 0, 10, 0});
    const struct
    {
        int dx, dy, value;
    } moves[] = {{0, -5, 11}, {0, -4, 10}, {4, 0, 11}, {3, 0, 10}, {-4, 0, 9}, {8, -9, 14}, {0, -5000, 127}};
    for (const auto& m : moves)
    {
        SCOPED_TRACE(testing::Message() << m.dx << " " << m.dy);
        note.Update_ARR(8, {0, 0, 10});
        drag(note, {2 * 54 + 20, 150}, {2 * 54 + 20 + m.dx, 150 + m.dy});
        EXPECT_EQ(note.value(2), m.value);
        EXPECT_EQ(note.value(1), 0);
    }

    grid->SetCntHeights(Grid::velocityRow);
    auto& velocity = grid->velocity;
    drag(velocity, {20, 100}, {20, 100 + 5000});
    EXPECT_EQ(velocity.value(0), -128);
}

// A press on a collapsed lane only asks for it to be expanded: a drag after
// it changes nothing. A press past the last step arms no drag either.
TEST_F(StepGrid, PressesThatChangeNothing)
{
    grid->SetStepNum(8);
    auto& beat = grid->beat;
    beat.Update_ARR(8, {4, 4});
    ASSERT_TRUE(beat.collapsed);
    drag(beat, {20, 10}, {60, -200});
    EXPECT_EQ(beat.value(0), 4);
    settle();
    EXPECT_FALSE(beat.collapsed);
    EXPECT_TRUE(grid->note.collapsed);

    drag(beat, {8 * 54 + 10, 100}, {8 * 54 + 10, 0});
    EXPECT_EQ(beat.value(7), 0);
    drag(beat, {54 + 10, 250}, {54 + 10, 0});
    EXPECT_GT(beat.value(1), 4);
}

// Presses on the grid itself: a lane's row expands it, a press past the last
// step is ignored, and a drag on the strip scrolls within the steps.
TEST_F(StepGrid, PressesOnTheGridExpandRowsAndTheStripScrolls)
{
    grid->SetStepNum(40);
    grid->mouseDown(mouseAt(*grid, 30, 380)); // the gap above the duration lane
    EXPECT_FALSE(grid->duration.collapsed);
    grid->mouseDown(mouseAt(*grid, 30, 10)); // the head row belongs to the note row
    EXPECT_FALSE(grid->note.collapsed);

    grid->SetStepNum(4);
    grid->mouseDown(mouseAt(*grid, 5 * 54, 400)); // past the last step
    EXPECT_FALSE(grid->note.collapsed);

    grid->SetStepNum(40);
    const int strip = grid->rowEdges[Grid::stripRow];
    grid->mouseDown(mouseAt(*grid, 100, strip + 5));
    grid->mouseDrag(mouseAt(*grid, 100 + 864 / 4, strip + 5));
    EXPECT_EQ(grid->firstStep, 10);
    grid->mouseDrag(mouseAt(*grid, 864, strip + 5));
    EXPECT_EQ(grid->firstStep, 24);
    grid->mouseDrag(mouseAt(*grid, -900, strip + 5));
    EXPECT_EQ(grid->firstStep, 0);
}

// The beat block is 54 / (beat / 2) wide, the duration ellipse 2 pixels at
// 0 and 50 from 93 percent: measured in the painted cells.
TEST_F(StepGrid, BeatBlocksAndDurationEllipsesShowTheirValues)
{
    grid->SetStepNum(6);
    grid->SetCntHeights(0);
    grid->beat.Update_ARR(6, {16, 1, 2, 64, 5, 3});
    grid->duration.Update_ARR(6, {0, 93, 100, 50, 92, 1});
    const auto beats = snapshot(grid->beat);
    const auto durations = snapshot(grid->duration);
    const int h = grid->beat.getHeight();
    const auto blockWidth = [&](int step)
    {
        return countPixels(beats, {54 * step, h - 33, 54, 1},
                           [](juce::Colour c) { return c.getBlue() > 0x60 && c.getRed() < 0x20; });
    };
    EXPECT_EQ(blockWidth(0), 6);
    EXPECT_EQ(blockWidth(1), 54);
    EXPECT_EQ(blockWidth(2), 54);
    EXPECT_EQ(blockWidth(3), 1);
    EXPECT_EQ(blockWidth(4), 27);
    const auto ellipseWidth = [&](int step)
    {
        return countPixels(durations, {54 * step, h - 33, 54, 1},
                           [](juce::Colour c) { return c.getBlue() > 0x30 && c.getRed() < 0x20; });
    };
    EXPECT_LE(ellipseWidth(0), 4); // 2 pixels and the outline around them
    EXPECT_GE(ellipseWidth(1), 48);
    EXPECT_EQ(ellipseWidth(1), ellipseWidth(2));
    EXPECT_LT(ellipseWidth(4), ellipseWidth(1));
    EXPECT_GT(ellipseWidth(3), ellipseWidth(5));
}
