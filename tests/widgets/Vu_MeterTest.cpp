/*
 * Checks a level bar that jumps up to a louder note and then falls by itself. setValue raises the
 * level and starts the fall, Fall takes one tick, and IsFalling tells whether the bar is still on
 * its way down. Most cases call Fall directly for exact steps; one pumps messages so that the
 * meter's own timer does it.
 */
#include "widgets/Vu_Meter.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The levels the bar shows tick after tick until it is dark.
std::vector<int> fallFrom(Vu_Meter& meter)
{
    std::vector<int> levels;
    // The limit of 100 ends the loop should a meter never go dark; a fall from 127 takes 16 ticks.
    while (meter.IsFalling() && levels.size() < 100)
    {
        meter.Fall();
        levels.push_back(meter.level);
    }
    return levels;
}

// Lit rows of the bar: the lit part is opaque, the unlit one shows faintly.
int litRows(Vu_Meter& meter)
{
    const auto img = snapshot(meter);
    int rows = 0;
    for (int y = 1; y < 108; ++y)
        if (brightness(img.getPixelAt(2, y)) > 40.0f) ++rows;
    return rows;
}
} // namespace

TEST(Vu_Meter, QuieterNotesWaitForTheBarToFall)
{
    Vu_Meter meter;
    meter.setPosition(8, 392, 5, 109);
    EXPECT_EQ(meter.getBounds(), juce::Rectangle<int>(8, 392, 5, 109));
    EXPECT_TRUE(meter.isVisible());
    EXPECT_FALSE(meter.IsFalling());

    meter.setValue(100);
    meter.setValue(60);
    EXPECT_EQ(meter.level, 100);
    EXPECT_TRUE(meter.IsFalling());
    meter.Fall();
    EXPECT_EQ(meter.level, 92);
    // As loud as the bar: the fall starts again from there.
    meter.setValue(92);
    EXPECT_EQ(meter.level, 92);
    EXPECT_TRUE(meter.IsFalling());
    meter.setValue(300);
    EXPECT_EQ(meter.level, 127);
    meter.setValue(-4);
    EXPECT_EQ(meter.level, 127);
}

TEST(Vu_Meter, FallsEightStepsATickAndStopsWhenDark)
{
    struct Case
    {
        int velocity;
        std::vector<int> levels;
    };
    // A tick takes 8, and a remainder below 5 goes straight to 0: 12 leaves 4 and is dark at once,
    // while 13 leaves 5 and needs a second tick.
    const Case cases[] = {
        {12, {0}},
        {13, {5, 0}},
        {20, {12, 0}},
        {127, {119, 111, 103, 95, 87, 79, 71, 63, 55, 47, 39, 31, 23, 15, 7, 0}},
    };
    for (const auto& c : cases)
    {
        Vu_Meter meter;
        meter.setValue(c.velocity);
        EXPECT_EQ(fallFrom(meter), c.levels) << c.velocity;
        EXPECT_FALSE(meter.IsFalling());
    }
}

TEST(Vu_Meter, ItsTimerRunsTheFallUntilTheBarIsDark)
{
    Vu_Meter meter;
    meter.setValue(12);
    pumpUntil([&] { return !meter.IsFalling(); });
    EXPECT_FALSE(meter.IsFalling());
    EXPECT_EQ(meter.level, 0);
}

TEST(Vu_Meter, LightsTheBarFromTheBottom)
{
    Vu_Meter meter;
    meter.setBounds(0, 0, 5, 109);
    const struct
    {
        int level, rows;
    } cases[] = {{0, 0}, {64, 54}, {127, 107}};
    for (const auto& c : cases)
    {
        // Set directly, since setValue would also start the fall. 64 of 127 over 107 rows is 53.9,
        // shown as 54.
        meter.level = c.level;
        EXPECT_EQ(litRows(meter), c.rows) << c.level;
    }
    meter.level = 64;
    const auto img = snapshot(meter);
    // The row count cannot tell which end is lit, so one row above the lit 54 and one among them
    // are compared.
    EXPECT_LT(brightness(img.getPixelAt(2, 50)), 40.0f);
    EXPECT_GT(brightness(img.getPixelAt(2, 100)), 40.0f);
}
