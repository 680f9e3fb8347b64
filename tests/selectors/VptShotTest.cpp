#include "VptFixtures.h"
#include "base/ParamRows.h"
#include "progedit/OrganFixtures.h"
#include "selectors/VinfoPclass.h"
#include "widgets/KitLookAndFeel.h"

namespace
{
// The panel in the main area of a 1024 x 768 window over the table of a
// factory organ program chosen on channel 1 (the one the organ editor's
// picture shows), one entry chosen. Painted
// headless; set CQS_VPT_SHOT to a file name to keep the picture.
class VptShot : public statetest::StateTest
{
};
} // namespace

TEST_F(VptShot, TheTableOfAFactoryProgramIsLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    const int program = progedit::fullestOrgan(*state->qn8.programBank);
    ASSERT_GT(program, 0);
    state->APPLY_CHANGE(ParamRows::ChannelRow(0, ParamRows::program), program, false);
    VinfoPclass panel(*state);
    panel.ShowMe(0, 0, 0, 992, 704);
    auto& grid = *panel.grid;
    const int entries = state->qn8.editBuffers[0]->get_Item_Count_VP();
    ASSERT_GT(entries, 8);
    grid.mouseDown(mouseAt(grid, 730, 36 * 2 + 10));
    grid.mouseUp(mouseAt(grid, 730, 36 * 2 + 10));

    const auto img = snapshot(panel);
    const auto light = [](juce::Colour c) { return brightness(c) > 110.0f; };
    // Every entry's id, parameter, sub system, control, controller and value.
    for (int r = 0; r < juce::jmin(entries, 15); ++r)
    {
        SCOPED_TRACE(r);
        const int y = 56 + 36 * r + 8;
        for (int k = 0; k < 6; ++k)
        {
            if (grid.getCaption(r, k).isEmpty()) continue;
            EXPECT_GT(countPixels(img, {84 + grid.columnX[k] + 2, y, grid.columnWidths[k] - 4, 20}, light), 8)
                << k;
        }
    }
    EXPECT_FALSE(grid.getCaption(0, 1).isEmpty());
    EXPECT_GT(countPixels(img, {875, 620, 80, 32}, light), 15);
    EXPECT_TRUE(keepPicture(img, "CQS_VPT_SHOT"));
}
