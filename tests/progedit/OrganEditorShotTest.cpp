#include "OrganThreadsFixture.h"
#include "app/PlugQSAudioProcessorEditor.h"
#include "widgets/KitLookAndFeel.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace progedit;

namespace
{
// The organ editor in the main area of a 1024 x 768 window, filled from an
// instrument that holds the factory banks. Painted headless; set
// CQS_ORGAN_SHOT to a file name to keep the picture.
class OrganEditorShotThreads : public OrganEditorThreads
{
};

// The component painted as a window shows it at the scale given.
juce::Image PaintScaled(juce::Component& c, float scale)
{
    juce::Image img(juce::Image::ARGB, juce::roundToInt(static_cast<float>(c.getWidth()) * scale),
                    juce::roundToInt(static_cast<float>(c.getHeight()) * scale), true);
    juce::Graphics g(img);
    g.addTransform(juce::AffineTransform::scale(scale));
    c.paintEntireComponent(g, false);
    return img;
}

// JUCE keeps the last 128 texts it laid out in a box, by the font's name,
// whatever face the look of the moment gave the font: the layouts that
// earlier tests of the process made in another look are pushed out.
void ForgetTextLayouts()
{
    juce::Image scratch(juce::Image::ARGB, 60, 20, true);
    juce::Graphics g(scratch);
    for (int i = 0; i < 200; ++i)
        g.drawText(juce::String(i), 0, 0, 60, 20, juce::Justification::centred, false);
}

// Each footage label of the editor, painted at the scale given, reads whole,
// with the rack's face clear around it: two rows at least between it and the
// rack's top line above it and the rail the drawbars hang from below it.
void ExpectFootagesClear(ProgramZB5Edit& editor, float scale)
{
    ForgetTextLayouts();
    const auto img = PaintScaled(editor, scale);
    const auto scaled = [scale](int v) { return juce::roundToInt(static_cast<float>(v) * scale); };
    const auto& panel = *editor.drawbars;
    const int top = scaled(panel.getY()), rows = scaled(60);
    // Down a column of the rack left of the drawbars: the top line is the
    // brightest row at the top, the rail the first row darker than the
    // brushed face under the line.
    std::vector<float> column;
    for (int r = 0; r < rows; ++r)
        column.push_back(brightness(img.getPixelAt(scaled(panel.getX() + 100), top + r)));
    int line =
        static_cast<int>(std::max_element(column.begin(), column.begin() + scaled(8)) - column.begin());
    while (line + 1 < rows && column[static_cast<size_t>(line) + 1] > 110.0f) ++line;
    int rail = line + 1;
    while (rail < rows && column[static_cast<size_t>(rail)] >= 80.0f) ++rail;
    ASSERT_LT(rail, rows);
    for (int j = 0; j < B3drawers::count; ++j)
    {
        SCOPED_TRACE(j);
        const auto& bar = *panel.drawbars[j];
        const int middle = scaled(panel.getX() + bar.getBounds().getCentreX());
        int first = rows, last = -1;
        for (int r = 0; r < rows; ++r)
            for (int x = middle - scaled(25); x <= middle + scaled(25); ++x)
                if (const auto c = img.getPixelAt(x, top + r); c.getBlue() > c.getRed() + 50)
                {
                    first = std::min(first, r);
                    last = r;
                }
        ASSERT_GE(last, 0) << "no label";
        EXPECT_GE(first - line - 1, 2) << "rows " << first << "-" << last << ", top line ends at " << line;
        EXPECT_GE(rail - last - 1, 2) << "rows " << first << "-" << last << ", rail at " << rail;
    }
}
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

// In the 1024 x 768 window, in the look the stand-alone installs.
TEST_F(OrganEditorShotThreads, TheFootagesStandClearOfTheRacksLinesInTheWindow)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    showProgram(0, fullestOrgan(*state().qn8.programBank));
    editor->setBounds(0, 0, 992, 704);
    ExpectFootagesClear(*editor, 1.0f);
}

// With the plug-in's editor open at the size it first opens at, which shows
// the screens scaled down, in the look the editor gives them: the captions
// take the stand-alone's face.
TEST_F(OrganEditorShotThreads, TheFootagesStandClearOfTheRacksLinesInThePlugInsEditor)
{
    showProgram(0, fullestOrgan(*state().qn8.programBank));
    editor->setBounds(0, 0, 992, 704);
    PlugQSAudioProcessorEditor window(*processor);
    const juce::Font caption("Arial", 13.0f, juce::Font::plain);
    KitLookAndFeel standAlone;
    const auto face = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont(caption);
    const auto standAloneFace = standAlone.getTypefaceForFont(caption);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getName(), standAloneFace->getName());
    EXPECT_EQ(face->getDescent(), standAloneFace->getDescent());
    const auto fit = PlugQSAudioProcessorEditor::FitScreens(window.getWidth(), window.getHeight());
    ASSERT_LT(fit.scale, 1.0f);
    ExpectFootagesClear(*editor, fit.scale);
}
