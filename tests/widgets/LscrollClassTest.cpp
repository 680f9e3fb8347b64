/*
 * Drives a scroll bar and a rotary knob with simulated mouse events, then checks their public
 * fields and the change messages they send. Such messages arrive later, and several pending ones
 * from one sender merge into one, so settle() runs between actions whose messages must be told
 * apart. The readers copy the sender's fields at delivery, not at the moment of the change.
 * InitBounds puts the bar in one of the three modes used here: scroll bar, velocity range or touch
 * strip. Readers are unregistered before a test ends, as they are destroyed before the widget that
 * points to them.
 */
#include "widgets/LscrollClass.h"
#include "WidgetTestSupport.h"
#include "widgets/BigKnob.h"

#include <gtest/gtest.h>

namespace
{
// What a bar's listener reads in each callback.
struct BarReader : juce::ChangeListener
{
    std::vector<std::pair<int, int>> seen; // position, state
    void changeListenerCallback(juce::ChangeBroadcaster* s) override
    {
        // The cast is unchecked, so this reader may be registered only with an LscrollClass.
        auto* bar = static_cast<LscrollClass*>(s);
        seen.emplace_back(bar->position, bar->state);
    }
};

TEST(LscrollBar, VerticalArrowsTrackAndWheel)
{
    LscrollClass bar;
    bar.InitBounds(920, 84, 36, 600, SCROLL_BAR, 0);
    bar.maximum = 100;
    EXPECT_EQ(bar.arrowSize, 16);
    // Two arrows of 16 and a thumb of 42 leave 600 - 32 - 42 = 526 pixels of travel for the 100
    // units.
    EXPECT_EQ(bar.thumbLength, 42);
    EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(920, 84, 36, 600));

    BarReader reader;
    bar.addChangeListener(&reader);
    // A press on the upper arrow at 0 still sets the state to 7, but with no move there is no
    // message.
    bar.mouseDown(mouseAt(bar, 18, 10));
    settle();
    EXPECT_EQ(bar.position, 0) << "already at the top";
    EXPECT_TRUE(reader.seen.empty());
    EXPECT_EQ(bar.state, 7);

    bar.mouseDown(mouseAt(bar, 18, 590)); // the lower arrow moves a page
    // Delivers the press before the release; otherwise both would merge and the reader would see
    // only {10, 6}.
    settle();
    EXPECT_EQ(bar.position, 10);
    bar.mouseUp(mouseAt(bar, 18, 590));
    settle();
    EXPECT_EQ(reader.seen, (std::vector<std::pair<int, int>>{{10, 7}, {10, 6}}));

    bar.SetPosition(0);
    bar.mouseWheelMove(mouseAt(bar, 18, 300), wheelStep(1.0f));
    EXPECT_EQ(bar.position, 1);
    EXPECT_EQ(bar.state, 7);
    bar.mouseWheelMove(mouseAt(bar, 18, 300), wheelStep(-1.0f));
    bar.mouseWheelMove(mouseAt(bar, 18, 300), wheelStep(-1.0f));
    EXPECT_EQ(bar.position, 0);

    // The track pages on either side of the thumb; on the thumb a drag
    // starts and the thumb's centre follows the pointer.
    bar.SetPosition(50); // 5.26 pixels a unit: the thumb lies at 279 .. 321
    bar.mouseDown(mouseAt(bar, 18, 200));
    EXPECT_EQ(bar.position, 40);
    // At 40 the thumb spans about 226 .. 268, so 400 lies below it and pages back to 50.
    bar.mouseDown(mouseAt(bar, 18, 400));
    EXPECT_EQ(bar.position, 50);
    bar.mouseDown(mouseAt(bar, 18, 290));
    EXPECT_TRUE(bar.dragging);
    // 16 is the arrow and 21 half the thumb, so the last term is the thumb's offset along its
    // travel: 600 is past 526 and gives 100, while 265 / 5.26 = 50.4 gives 50.
    bar.mouseDrag(mouseAt(bar, 18, 16 + 21 + 600));
    EXPECT_EQ(bar.position, 100);
    bar.mouseDrag(mouseAt(bar, 18, 16 + 21 + 265));
    EXPECT_EQ(bar.position, 50);
    bar.mouseDrag(mouseAt(bar, 18, -100));
    EXPECT_EQ(bar.position, 0);
    bar.removeChangeListener(&reader);
}

TEST(LscrollBar, HorizontalArrowsStepByOne)
{
    LscrollClass bar;
    bar.InitBounds(0, 0, 300, 16, SCROLL_BAR, 1);
    bar.maximum = 100;
    EXPECT_EQ(bar.arrowSize, 16);
    EXPECT_EQ(bar.thumbLength, 42);
    bar.SetPosition(50);
    bar.mouseDown(mouseAt(bar, 5, 8));
    EXPECT_EQ(bar.position, 49);
    bar.mouseDown(mouseAt(bar, 295, 8));
    EXPECT_EQ(bar.position, 50);
    bar.mouseDown(mouseAt(bar, 295, 8));
    EXPECT_EQ(bar.position, 51);
    // The track still pages by 10 here: at 51 the thumb starts near 16 + 51 * 2.26 = 131, so x 40
    // lies before it.
    bar.mouseDown(mouseAt(bar, 40, 8));
    EXPECT_EQ(bar.position, 41);
}

TEST(LscrollBar, SetPositionClampsAndReportsOnce)
{
    LscrollClass bar;
    bar.InitBounds(0, 0, 36, 600, SCROLL_BAR, 0);
    BarReader reader;
    bar.addChangeListener(&reader);
    // No maximum is set in this test, so the limit of 100 is the one the bar starts with.
    bar.SetPosition(150);
    EXPECT_EQ(bar.position, 100);
    settle();
    // The first message is already delivered, so a wrongly sent second one could not hide by
    // merging with it.
    bar.SetPosition(150);
    bar.SetPosition(100);
    settle();
    EXPECT_EQ(reader.seen.size(), 1u);
    bar.Increase(-300);
    EXPECT_EQ(bar.position, 0);
    bar.removeChangeListener(&reader);

    // A bar with no travel or no range neither divides by zero nor moves.
    LscrollClass flat;
    flat.InitBounds(0, 0, 36, 600, SCROLL_BAR, 0);
    flat.maximum = 0;
    flat.mouseDown(mouseAt(flat, 18, 40)); // on the thumb
    EXPECT_TRUE(flat.dragging);
    flat.mouseDrag(mouseAt(flat, 18, 300));
    EXPECT_EQ(flat.position, 0);
    snapshot(flat);
    LscrollClass strip;
    strip.InitBounds(0, 0, 600, 20, TOUCH_STRIP, 1);
    strip.maximum = 0;
    strip.mouseDown(mouseAt(strip, 100, 10));
    strip.mouseDrag(mouseAt(strip, 300, 10));
    EXPECT_EQ(strip.position, 0);
}

TEST(LscrollBar, VelocityBandKeepsItsWidthWithinTheRange)
{
    LscrollClass bar;
    bar.InitBounds(0, 0, 32, 127, VELOCITY_RANGE, 0);
    // InitBounds sets the range itself in this mode, and a height of 127 makes one pixel one
    // velocity.
    EXPECT_EQ(bar.maximum, 127);
    bar.setVelScroll(20, 60);
    BarReader reader;
    bar.addChangeListener(&reader);

    // Press at y 50, then drag so that the high value asked for is 30, and
    // then 200: the band stays 40 wide inside 0 .. 127.
    bar.mouseDown(mouseAt(bar, 10, 50));
    EXPECT_EQ(bar.position, 60);
    bar.mouseDrag(mouseAt(bar, 10, 80));
    EXPECT_EQ(bar.velLow, 0);
    EXPECT_EQ(bar.velHigh, 40);
    bar.mouseDrag(mouseAt(bar, 10, 50 - 140));
    EXPECT_EQ(bar.velLow, 87);
    EXPECT_EQ(bar.velHigh, 127);
    settle();
    EXPECT_FALSE(reader.seen.empty());
    bar.removeChangeListener(&reader);

    // Painted high values at the top: the band 87 .. 127 fills the top third.
    bar.setVelScroll(87, 127);
    const auto img = snapshot(bar);
    // Values run upward from the bottom: y 20 stands for 107, inside the band, and y 100 for 27,
    // outside it.
    EXPECT_GT(brightness(img.getPixelAt(16, 20)), brightness(img.getPixelAt(16, 100)) + 30.0f);
}

TEST(LscrollBar, TouchStripDragSetsTheValue)
{
    LscrollClass strip;
    strip.InitBounds(795, 10, 44, 460, TOUCH_STRIP, 0);
    strip.maximum = 100;
    strip.SetTouchValue(10);
    // In this mode velHigh holds the value at the press, to which each drag adds its distance.
    strip.mouseDown(mouseAt(strip, 20, 100));
    EXPECT_EQ(strip.velHigh, 10);
    strip.mouseDrag(mouseAt(strip, 20, 146));
    EXPECT_EQ(strip.position, 20) << "46 pixels down of 4.6 per unit";
    EXPECT_EQ(strip.state, 7);
    strip.mouseDrag(mouseAt(strip, 20, 2000));
    EXPECT_EQ(strip.position, 100);
    strip.mouseDrag(mouseAt(strip, 20, -2000));
    EXPECT_EQ(strip.position, 0);
    strip.mouseUp(mouseAt(strip, 20, -2000));
    EXPECT_EQ(strip.state, 6);

    // Horizontal: one unit per `maximum` pixels, right raises the value.
    LscrollClass wide;
    wide.InitBounds(10, 60, 600, 20, TOUCH_STRIP, 1);
    wide.maximum = 50;
    wide.SetTouchValue(5);
    wide.mouseDown(mouseAt(wide, 300, 10));
    // 149 / 50 = 2.98 counts as 2, giving 7. The next drags also start from the press at 300, not
    // from the last pointer place: -40 / 50 gives 0 and -60 / 50 gives -1.
    wide.mouseDrag(mouseAt(wide, 449, 10));
    EXPECT_EQ(wide.position, 7);
    wide.mouseDrag(mouseAt(wide, 260, 10));
    EXPECT_EQ(wide.position, 5) << "truncated toward zero";
    wide.mouseDrag(mouseAt(wide, 240, 10));
    EXPECT_EQ(wide.position, 4);
}

// What a selector reads of its knob in each callback.
struct KnobReader : juce::ChangeListener
{
    std::vector<std::pair<int, int>> seen; // position, direction
    void changeListenerCallback(juce::ChangeBroadcaster* s) override
    {
        auto* knob = static_cast<BigKnob*>(s);
        seen.emplace_back(knob->position, knob->direction);
    }
};

TEST(BigKnobTest, WheelStepsWrapAroundWithTheirDirection)
{
    BigKnob knob;
    EXPECT_EQ(knob.getWidth(), 120);
    knob.SetValue(35);
    // Positions run 0 .. 35. Across the wrap only the direction tells a listener that 35 to 0 was
    // a step forward.
    knob.mouseWheelMove(mouseAt(knob, 50, 50), wheelStep(1.0f));
    EXPECT_EQ(knob.position, 0);
    EXPECT_EQ(knob.direction, 1);
    knob.mouseWheelMove(mouseAt(knob, 50, 50), wheelStep(-1.0f));
    EXPECT_EQ(knob.position, 35);
    EXPECT_EQ(knob.direction, -1);
    knob.mouseWheelMove(mouseAt(knob, 50, 50), wheelStep(0.0f));
    EXPECT_EQ(knob.position, 35);

    knob.SetValue(36);
    // Clamping would leave the knob at 0 after this call.
    knob.SetValue(-1);
    EXPECT_EQ(knob.position, 35);
}

TEST(BigKnobTest, DraggingAroundTheCentreTurnsIt)
{
    // Angles are taken about (50, 50), not the middle of the 120 pixel component, and grow
    // clockwise from 0 at the bottom.
    EXPECT_FLOAT_EQ(BigKnob::AngleAt(50, 90), 0.0f);
    EXPECT_FLOAT_EQ(BigKnob::AngleAt(10, 50), 90.0f);
    EXPECT_FLOAT_EQ(BigKnob::AngleAt(50, 10), 180.0f);
    EXPECT_FLOAT_EQ(BigKnob::AngleAt(90, 50), 270.0f);
    EXPECT_FLOAT_EQ(BigKnob::AngleAt(10, 90), 45.0f);
    EXPECT_FLOAT_EQ(BigKnob::AngleAt(10, 10), 135.0f);
    EXPECT_FLOAT_EQ(BigKnob::AngleAt(90, 10), 225.0f);
    EXPECT_FLOAT_EQ(BigKnob::AngleAt(90, 90), 315.0f);

    // From the bottom left round to the top: every message steps forward.
    BigKnob knob;
    KnobReader reader;
    knob.addChangeListener(&reader);
    for (int deg = 45; deg <= 180; deg += 9)
    {
        const float a = juce::degreesToRadians(static_cast<float>(deg));
        knob.mouseDrag(mouseAt(knob, 50 - static_cast<int>(std::lround(40 * std::sin(a))),
                               50 + static_cast<int>(std::lround(40 * std::cos(a)))));
        // Delivers each step by itself; merged messages would lose the positions in between.
        settle();
    }
    ASSERT_GT(reader.seen.size(), 8u);
    for (size_t i = 0; i < reader.seen.size(); ++i)
    {
        EXPECT_EQ(reader.seen[i].second, 1);
        if (i > 0)
        {
            EXPECT_GT(reader.seen[i].first, reader.seen[i - 1].first);
        }
    }
    EXPECT_EQ(knob.position, 17);

    // A move within one position sends nothing; back again steps down.
    reader.seen.clear();
    // One pixel right of the top is about 181 degrees, still position 17.
    knob.mouseDrag(mouseAt(knob, 51, 10));
    settle();
    EXPECT_TRUE(reader.seen.empty());
    knob.mouseDrag(mouseAt(knob, 10, 50));
    settle();
    EXPECT_EQ(reader.seen, (std::vector<std::pair<int, int>>{{8, -1}}));
    knob.removeChangeListener(&reader);
}

TEST(BigKnobTest, PaintsTheFrameOfItsPosition)
{
    BigKnob knob;
    auto frameShot = [&](int p)
    {
        knob.SetValue(p);
        return snapshot(knob);
    };
    const auto a = frameShot(0), b = frameShot(9);
    int differing = 0;
    for (int y = 0; y < 100; y += 2)
        for (int x = 0; x < 100; x += 2)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y)) ++differing;
    EXPECT_GT(differing, 20) << "the dimple turned";

    knob.setPosition(100, 200, 120, 120);
    knob.MoveMe(5, 5);
    EXPECT_EQ(knob.getBounds(), juce::Rectangle<int>(105, 205, 120, 120));
    // Move_H offsets from posH, whereas MoveMe above started from the place given to setPosition.
    knob.posH = {660, 28};
    knob.Move_H(10, 10);
    EXPECT_EQ(knob.getBounds(), juce::Rectangle<int>(670, 38, 120, 120));

    juce::Image parent(juce::Image::ARGB, 200, 200, true);
    parent.clear({20, 20, 120, 120}, juce::Colour(0xff336699));
    knob.SetBackDrop(parent);
    EXPECT_TRUE(knob.isOpaque());
    // Parent pixel (118, 2) lies outside the filled square, so a backdrop copied from the image's
    // own corner would not show this colour.
    EXPECT_EQ(snapshot(knob).getPixelAt(118, 2).getARGB(), 0xff336699u);
}
} // namespace
