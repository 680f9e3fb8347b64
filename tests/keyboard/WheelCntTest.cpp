#include "keyboard/WheelCnt.h"

#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The wheel control: its value, its frame, the gestures that move it and the
// messages they send.
namespace
{
struct Wheel
{
    explicit Wheel(bool spring) : wheel(0, 127, spring ? 64 : 0, spring)
    {
        wheel.setPosition(12, 160, 44, 200);
        wheel.addChangeListener(&heard);
    }
    ~Wheel() { wheel.removeChangeListener(&heard); }

    // Whether the wheel reported since the last question.
    bool reported()
    {
        settle();
        const bool any = !heard.sources.empty();
        heard.sources.clear();
        return any;
    }

    WheelCnt wheel;
    ChangeRecorder heard;
};
} // namespace

TEST(WheelCnt, ValuesMapToFilmFrames)
{
    Wheel w(true);
    EXPECT_EQ(w.wheel.value, 64.0f);
    EXPECT_EQ(w.wheel.frame, 17);
    EXPECT_FALSE(w.reported());

    const std::pair<int, int> cases[] = {{0, 0},    {1, 0},    {4, 1},  {64, 17},
                                         {126, 33}, {127, 34}, {-5, 0}, {300, 34}};
    for (auto [v, frame] : cases)
    {
        w.wheel.SetValue(v, false);
        EXPECT_EQ(w.wheel.value, static_cast<float>(juce::jlimit(0, 127, v)));
        EXPECT_EQ(w.wheel.frame, frame) << v;
    }
    EXPECT_FALSE(w.reported());

    // A value already held sends nothing, even when asked to.
    w.wheel.SetValue(127, true);
    EXPECT_FALSE(w.reported());
    w.wheel.SetValue(100, true);
    EXPECT_TRUE(w.reported());
}

TEST(WheelCnt, APitchWheelFollowsTheDragAndSpringsBack)
{
    Wheel w(true);
    auto& wheel = w.wheel;
    wheel.mouseDown(mouseAt(wheel, 20, 100));
    wheel.mouseDrag(mouseAt(wheel, 20, 90));
    EXPECT_EQ(wheel.value, 74.0f);
    EXPECT_TRUE(w.reported());

    wheel.mouseDrag(mouseAt(wheel, 25, -200));
    EXPECT_EQ(wheel.value, 127.0f);
    EXPECT_EQ(wheel.frame, 34);
    EXPECT_TRUE(w.reported());

    wheel.mouseUp(mouseAt(wheel, 25, -200));
    EXPECT_EQ(wheel.value, 64.0f);
    EXPECT_EQ(wheel.frame, 17);
    EXPECT_TRUE(w.reported());

    // A drag that ends where it began sends nothing, nor does the release of
    // a wheel already at its centre.
    wheel.mouseDown(mouseAt(wheel, 20, 100));
    wheel.mouseDrag(mouseAt(wheel, 20, 100));
    wheel.mouseUp(mouseAt(wheel, 20, 100));
    EXPECT_FALSE(w.reported());

    // Down below the range.
    wheel.mouseDown(mouseAt(wheel, 20, 10));
    wheel.mouseDrag(mouseAt(wheel, 20, 190));
    EXPECT_EQ(wheel.value, 0.0f);
}

TEST(WheelCnt, AModulationWheelStaysAndStepsWithTheMouseWheel)
{
    Wheel w(false);
    auto& wheel = w.wheel;
    EXPECT_EQ(wheel.value, 0.0f);
    wheel.mouseWheelMove(mouseAt(wheel, 5, 5), wheelStep(-1.0f));
    EXPECT_EQ(wheel.value, 0.0f);
    EXPECT_FALSE(w.reported());
    wheel.mouseWheelMove(mouseAt(wheel, 5, 5), wheelStep(0.0f));
    EXPECT_FALSE(w.reported());
    wheel.mouseWheelMove(mouseAt(wheel, 5, 5), wheelStep(1.0f));
    EXPECT_EQ(wheel.value, 1.0f);
    EXPECT_TRUE(w.reported());

    wheel.mouseDown(mouseAt(wheel, 20, 100));
    wheel.mouseDrag(mouseAt(wheel, 20, 60));
    wheel.mouseUp(mouseAt(wheel, 20, 60));
    EXPECT_EQ(wheel.value, 41.0f);
}

// The frame shown is the film's frame for the value, drawn into the size
// setPosition gave; before it the wheel is only its backing.
TEST(WheelCnt, PaintsTheFrameOfItsValue)
{
    WheelCnt unplaced(0, 127, 64, true);
    unplaced.setSize(44, 200);
    const auto blank = snapshot(unplaced);
    EXPECT_EQ(
        countPixels(blank, blank.getBounds(), [](juce::Colour c) { return c != juce::Colour(0xff0e0d0d); }),
        0);

    Wheel w(true);
    auto& wheel = w.wheel;
    const auto expected = [&](int frame) {
        return wheel.film.getClippedImage({1 + 68 * frame, 0, 65, 260}).rescaled(44, 200);
    };
    for (int v : {0, 64, 127})
    {
        wheel.SetValue(v, false);
        const auto img = snapshot(wheel), want = expected(wheel.frame);
        float worst = 0.0f;
        for (int y = 10; y < 190; y += 9)
            for (int x = 4; x < 40; x += 5)
                worst = std::max(
                    worst, std::abs(brightness(img.getPixelAt(x, y)) - brightness(want.getPixelAt(x, y))));
        EXPECT_LT(worst, 40.0f) << v;
    }
}
