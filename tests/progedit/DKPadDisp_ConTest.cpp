/*
 * Drives the display's mouse handlers directly and checks the code each leaves in clickCode, then
 * renders the component off screen and counts light pixels where its parts should be. Change
 * messages arrive asynchronously, so the click test pumps the message loop before it looks at the
 * listener.
 */
#include "progedit/DKPadDisp_Con.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST(DKPadDisp_Con, EachClickLeavesItsCodeAndTellsTheListener)
{
    DKPadDisp_Con display;
    ChangeRecorder listener;
    display.addChangeListener(&listener);
    const std::pair<void (DKPadDisp_Con::*)(const juce::MouseEvent&), int> clicks[] = {
        {&DKPadDisp_Con::mouseDown, 1206},
        {&DKPadDisp_Con::mouseUp, 1205},
        {&DKPadDisp_Con::mouseDoubleClick, 1203},
    };
    for (auto [handler, code] : clicks)
    {
        SCOPED_TRACE(code);
        // Taken before the click, so that exactly one further message is expected; waiting for it
        // in each round also keeps two clicks from merging into one notification.
        const auto heard = listener.sources.size();
        (display.*handler)(mouseAt(display, 100, 10));
        EXPECT_EQ(display.clickCode, code);
        ASSERT_TRUE(pumpUntil([&] { return listener.sources.size() == heard + 1; }));
        EXPECT_EQ(listener.sources.back(), &display);
    }
    display.removeChangeListener(&listener);
}

TEST(DKPadDisp_Con, DrawsItsCaptionArrowAndStepBoxes)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    DKPadDisp_Con display;
    EXPECT_EQ(display.getBounds(), juce::Rectangle<int>(0, 0, 325, 24));
    const auto light = [](juce::Colour c) { return brightness(c) > 180.0f; };

    auto img = snapshot(display);
    EXPECT_GT(countPixels(img, {4, 0, 36, 24}, light), 8);    // "DP: "
    EXPECT_EQ(countPixels(img, {60, 2, 140, 20}, light), 0);  // no caption yet
    EXPECT_GT(countPixels(img, {228, 4, 9, 12}, light), 20);  // the arrow
    // A 12 by 3 box holds 36 pixels, so a count of 36 means the whole bar is light.
    EXPECT_EQ(countPixels(img, {261, 11, 12, 3}, light), 36); // minus
    EXPECT_EQ(countPixels(img, {299, 11, 12, 3}, light), 36); // plus, across
    EXPECT_EQ(countPixels(img, {304, 6, 3, 12}, light), 36);  // and down
    EXPECT_EQ(img.getPixelAt(0, 0), juce::Colours::black);    // the outline
    EXPECT_EQ(img.getPixelAt(215, 5), juce::Colour(0xff2b3535));

    display.SetCaption("Rock Kit");
    EXPECT_EQ(display.caption, "Rock Kit");
    img = snapshot(display);
    EXPECT_GT(countPixels(img, {60, 2, 140, 20}, light), 20);
}
