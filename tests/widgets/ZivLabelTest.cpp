/*
 * Checks a label widget through simulated mouse events and rendered snapshots. After a press,
 * settle() lets the change message arrive before the recorder is read. Painting is judged by
 * counting red pixels in a region or by reading single pixels away from the text.
 */
#include "widgets/ZivLabel.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(ZivLabel, OnlyAPressStrictlyInsideIsAClick)
{
    ZivLabel label;
    label.setBounds(0, 0, 100, 20);
    ChangeRecorder rec;
    label.addChangeListener(&rec);
    // Each point has x at 0 or 100, or y at 0 or 20, on a box of 100 x 20, so a strict comparison
    // fails on at least one axis.
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{0, 10}, std::pair{50, 0}, std::pair{100, 10}, std::pair{50, 20}})
    {
        label.mouseDown(mouseAt(label, x, y));
        settle();
    }
    EXPECT_TRUE(rec.sources.empty());
    label.mouseDown(mouseAt(label, 1, 1));
    settle();
    ASSERT_EQ(rec.sources.size(), 1u);
    EXPECT_EQ(rec.sources[0], &label);
    label.mouseUp(mouseAt(label, 1, 1));
    settle();
    EXPECT_EQ(rec.sources.size(), 1u);
    // The recorder is declared after the label and is destroyed before it, so it is taken off the
    // label's listeners while both exist.
    label.removeChangeListener(&rec);
}

TEST(ZivLabel, ModeZeroDrawsOnlyTheText)
{
    ZivLabel label;
    label.InitializeMe("ONLINE", "Arial", 14.0f, 0xFFFF0000, 0, 36);
    label.setBounds(0, 0, 120, 24);
    const auto img = snapshot(label);
    EXPECT_GT(countPixels(img, img.getBounds(), isRedText), 20);
    EXPECT_EQ(img.getPixelAt(2, 2).getAlpha(), 0);
    EXPECT_EQ(img.getPixelAt(117, 21).getAlpha(), 0);
    // Centred: as much ink left of the middle as right of it, roughly.
    const int left = countPixels(img, {0, 0, 60, 24}, isRedText);
    const int right = countPixels(img, {60, 0, 60, 24}, isRedText);
    // With 90 and 110 red pixels the allowance is 200 / 4 = 50, half the average of the two.
    EXPECT_NEAR(left, right, (left + right) / 4);
}

TEST(ZivLabel, BoxedModesFillAndOutline)
{
    ZivLabel label;
    label.InitializeMe("", "Arial", 12.0f, 0xFFFFFFFF, 0, 36);
    label.SetStyle(2, 0xFF9F9F9F, 0xFF000000);
    label.setBounds(0, 0, 50, 20);
    auto img = snapshot(label);
    EXPECT_EQ(img.getPixelAt(0, 0), juce::Colour(0xFF000000));
    EXPECT_EQ(img.getPixelAt(49, 19), juce::Colour(0xFF000000));
    EXPECT_EQ(img.getPixelAt(25, 10), juce::Colour(0xFF9F9F9F));
    label.SetStyle(1, 0xFF9F9F9F, 0xFF000000);
    img = snapshot(label);
    EXPECT_EQ(img.getPixelAt(0, 0), juce::Colour(0xFF9F9F9F));
}

TEST(ZivLabel, CaptionReplacesTheTextWhileInitializeOnlyStores)
{
    ZivLabel label;
    EXPECT_TRUE(label.text.isEmpty());
    EXPECT_EQ(label.mode, 0);
    label.InitializeMe("a", "Arial", 9.0f, 0xFFBBBBBB, 1, 36);
    EXPECT_EQ(label.text, "a");
    EXPECT_EQ(label.fontStyle, 1);
    label.setBounds(0, 0, 80, 16);
    label.Caption("MIDI on-line");
    EXPECT_EQ(label.text, "MIDI on-line");
    label.textColour = 0xFFFF0000;
    label.fontStyle = 0;
    label.fontSize = 13.0f;
    EXPECT_GT(countPixels(snapshot(label), {0, 0, 80, 16}, isRedText), 20);
}
} // namespace
