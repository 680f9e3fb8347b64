#include "EditorThreadsFixture.h"
#include "base/ParamRows.h"
#include "widgets/KitLookAndFeel.h"

using namespace progedit;

namespace
{
// The editor in the main area of a 1024 x 768 window, filled from an
// instrument that holds the factory banks. Painted headless; set
// CQS_PROGEDIT_SHOT to a file name to keep the picture.
class EditorShotThreads : public EditorThreads
{
protected:
    void SetUp() override
    {
        EditorThreads::SetUp();
        sim().seedFactoryBanks();
    }
};
} // namespace

TEST_F(EditorShotThreads, TheEditorFilledFromTheInstrumentIsLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    // The first factory program with more layers than the list shows at once.
    const int program = programWithMoreLayersThan(*state, LayerSumCont::visibleRows);
    ASSERT_GT(program, 0);
    const int layers = state->qn8.programBank->NumOfLayers(program, 0);

    // The program is chosen on channel 1: the instrument loads it too.
    state->APPLY_CHANGE(ParamRows::ChannelRow(0, ParamRows::program), program, true);
    ASSERT_TRUE(pumpUntil([&] { return !sim().getShortCommands(0).empty(); }));
    showAndSettle(0);
    EXPECT_TRUE(editor->layerList->rows[layers - 1]->isVisible());
    const auto img = snapshot(*editor);
    ASSERT_EQ(img.getBounds(), juce::Rectangle<int>(0, 0, 992, 704));
    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    // Titles, the display's name line, the buttons' captions.
    for (auto area :
         {juce::Rectangle<int>(10 + 32, 58 + 12, 60, 12), juce::Rectangle<int>(10 + 42, 174 + 12, 80, 12),
          juce::Rectangle<int>(375, 6, 100, 36), juce::Rectangle<int>(490, 6, 100, 36),
          juce::Rectangle<int>(720, 6, 100, 36), juce::Rectangle<int>(925, 658, 60, 36)})
        EXPECT_GT(countPixels(img, area, light), 15) << area.toString();
    EXPECT_EQ(editor->display.objName, state->qn8.programBank->GETNAME(program, 0));
    // Seven whole rows, each with its number and name.
    for (int j = 0; j < LayerSumCont::visibleRows; ++j)
    {
        SCOPED_TRACE(j);
        const int y = 290 + 50 * j;
        EXPECT_GT(countPixels(img, {20, y + 6, 60, 12}, light), 10);
        EXPECT_GT(countPixels(img, {82, y + 10, 150, 26}, light), 10);
        EXPECT_FALSE(editor->layerList->rows[j]->layerName.trim().isEmpty());
    }
    EXPECT_TRUE(editor->layerList->dragStrip.isVisible());
    EXPECT_TRUE(keepPicture(img, "CQS_PROGEDIT_SHOT"));
}
