#include "ProgEditFixtures.h"
#include "base/PanelId.h"
#include "progedit/Prg_Copy.h"
#include "widgets/KitLookAndFeel.h"

using namespace progedit;

namespace
{
// The layer import dialog as the screen manager shows it in the 1024 x 768
// window, over the factory banks: a program with more layers than the list
// shows at once is picked and one of its layers copied. Painted headless;
// set CQS_LAYER_IMPORT_SHOT to a file name to keep the picture.
class LayerImportShot : public EditorTest
{
};
} // namespace

TEST_F(LayerImportShot, TheDialogOverAFactoryProgramIsLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    const int program = programWithMoreLayersThan(*state, Prg_Copy::rowsInView);
    ASSERT_GT(program, 0);
    state->EDIT_Program_Load(0, 5);
    Prg_Copy dialog(*state, 0, 1, 0);
    dialog.grid->SetParams(SelType::programs, 0);
    dialog.SortBank(4, 0);
    dialog.ShowMe(16, 0, 992, 768);
    dialog.grid->SelectItem(program, true);
    dialog.grid->dispatchPendingMessages();
    auto& row = *dialog.layerList.rows[2];
    row.mouseDown(mouseAt(row, 300, 16));
    row.dispatchPendingMessages();
    dialog.layerList.dispatchPendingMessages();
    ASSERT_TRUE(dialog.status.getText().endsWith(" - Copied."));

    const auto img = snapshot(dialog);
    ASSERT_EQ(img.getBounds(), juce::Rectangle<int>(0, 0, 992, 768));
    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    // The title, the status, the grid's rows and CLOSE.
    for (auto area : {juce::Rectangle<int>(40, 50, 300, 14), juce::Rectangle<int>(362, 50, 400, 24),
                      juce::Rectangle<int>(31, 80, 240, 100), juce::Rectangle<int>(820, 704, 80, 36)})
        EXPECT_GT(countPixels(img, area, light), 15) << area.toString();
    // Fifteen whole rows, each with its number and name.
    for (int j = 0; j < Prg_Copy::rowsInView; ++j)
    {
        SCOPED_TRACE(j);
        const int y = 84 + 40 * j;
        EXPECT_GT(countPixels(img, {342 + 8, y + 6, 18, 20}, light), 5);
        EXPECT_GT(countPixels(img, {342 + 32, y + 6, 150, 20}, light), 10);
        EXPECT_FALSE(dialog.layerList.rows[j]->layerName.trim().isEmpty());
    }
    // The picked row is marked: lighter than its neighbour's plain fill.
    EXPECT_GT(brightness(img.getPixelAt(342 + 200, 84 + 80 + 2)),
              brightness(img.getPixelAt(342 + 200, 84 + 40 + 2)));
    EXPECT_TRUE(dialog.scrollBar.isVisible());
    EXPECT_TRUE(keepPicture(img, "CQS_LAYER_IMPORT_SHOT"));
}
