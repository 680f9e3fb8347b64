/*
 * Paints the library window without a screen and counts light pixels where text is expected. The
 * arrangements are added through the panel's own action, a click selects one, and the preview then
 * has to show its sixteen channels. Counting pixels in areas, not comparing pictures, leaves room
 * for small differences in how fonts are drawn.
 */
#include "library/LIB_win.h"

#include "TempAppFolder.h"
#include "base/ParamRows.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A few arrangements, each a program on every channel.
struct Arrangement
{
    const char* name;
    int first;
    int step;
};
constexpr Arrangement arrangements[] = {
    {"Jazz trio", 1, 3},        {"Strings and pads", 40, 7}, {"Rock band", 120, 11},
    {"Piano solo", 2, 1},       {"Ambient layers", 300, 13}, {"Brass section", 510, 5},
    {"Organ and bass", 700, 2},
};
} // namespace

// The library window at the main window's size with a few arrangements and
// the preview of the second one. Painted headless; set CQS_LIBRARY_SHOT to a
// file name to keep the picture.
TEST(LibraryShot, ItemsAndPreviewLegibleInTheWindow)
{
    KitLookAndFeel look;
    // Declared after the look it installs, so it is destroyed first and the default never outlives
    // its object.
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"library_shot"};
    PlugQSAudioProcessor processor;
    LIB_win window(&processor);
    auto& panel = *window.panel;
    panel.setBounds(0, 0, 1024, 768);
    window.setBounds(0, 0, 1024, 768);

    for (const auto& a : arrangements)
    {
        // Channel c gets first + step * c, so the Jazz trio runs from program 1 to 46.
        for (int c = 0; c < 16; ++c)
            processor.PARAM_CHANGE(ParamRows::ChannelRow(c, ParamRows::program), a.first + a.step * c, false,
                                   false, false, false);
        panel.Action_AddCurrent(a.name);
    }
    auto& list = *panel.fileList;
    // With rows of 34 pixels, y = 44 falls in row 1, the second arrangement.
    list.mouseDown(mouseAt(list, 100, 34 + 10));
    // The click only queues its event; the preview is shown once the panel has received it.
    list.dispatchPendingMessages();
    ASSERT_TRUE(panel.preview->isVisible());

    const auto img = snapshot(window);
    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    EXPECT_GT(countPixels(img, {300, 4, 424, 20}, light), 100) << "the title";
    for (int row = 0; row < 7; ++row)
        EXPECT_GT(countPixels(img, {64, 56 + row * 34 + 8, 200, 18}, light), 30) << "the name of row " << row;
    // Seven rows end at 56 + 7 * 34; the area starts one row lower.
    EXPECT_EQ(countPixels(img, {20, 56 + 8 * 34, 300, 300}, light), 0) << "no rows past the last item";
    for (int line = 0; line < 16; ++line)
    {
        const int y = 56 + 30 + 20 * line;
        EXPECT_GT(countPixels(img, {364 + 30, y + 3, 38, 14}, light), 10) << "number " << line;
        EXPECT_GT(countPixels(img, {364 + 70, y + 3, 140, 14}, light), 10) << "name " << line;
    }
    for (auto b : {LibClass::doneButton, LibClass::applyButton, LibClass::loadButton, LibClass::renameButton})
    {
        // The reduced area leaves out the button's edges, so the light pixels counted belong to
        // its caption.
        const auto area = panel.buttons[b]->getBounds().reduced(10, 8);
        EXPECT_GT(countPixels(img, area, light), 20) << panel.buttons[b]->caption;
    }
    EXPECT_TRUE(keepPicture(img, "CQS_LIBRARY_SHOT"));
}
