#include "OrganThreadsFixture.h"
#include "widgets/KitLookAndFeel.h"

using namespace progedit;

namespace
{
// The organ editor in the main area of a 1024 x 768 window, filled from an
// instrument that holds the factory banks. Painted headless; set
// CQS_ORGAN_SHOT to a file name to keep the picture.
class OrganEditorShotThreads : public OrganEditorThreads
{
};
} // namespace

TEST_F(OrganEditorShotThreads, TheEditorFilledFromTheInstrumentIsLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    const int program = fullestOrgan(*state().qn8.programBank);
    ASSERT_GT(program, 0);
    showProgram(0, program);
    editor->setBounds(0, 0, 992, 704);
    const auto img = snapshot(*editor);
    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    // The FX strip's title, the display's name line, the buttons' captions.
    for (auto area : {juce::Rectangle<int>(14 + 42, 58 + 12, 80, 12), juce::Rectangle<int>(50, 20, 200, 30),
                      juce::Rectangle<int>(355, 14, 80, 36), juce::Rectangle<int>(545, 14, 80, 36),
                      juce::Rectangle<int>(910, 610, 60, 36)})
        EXPECT_GT(countPixels(img, area, light), 15) << area.toString();
    EXPECT_EQ(editor->display.objName, state().qn8.programBank->GETNAME(program, 0));
    // Each drawbar's footage above it and its value below it.
    const auto blue = [](juce::Colour c) { return c.getBlue() > 180 && c.getRed() < 160; };
    for (int j = 0; j < B3drawers::count; ++j)
    {
        SCOPED_TRACE(j);
        const int x = 14 + 190 + 60 * j;
        EXPECT_GT(countPixels(img, {x - 10, 180 + 6, 55, 12}, blue), 2);
        EXPECT_GT(countPixels(img, {x, 180 + 24 + 150, 35, 12}, light), 3);
    }
    EXPECT_TRUE(keepPicture(img, "CQS_ORGAN_SHOT"));
}
