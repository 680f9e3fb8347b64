#include "widgets/iScrollClass.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The overlay's slider: 80 x 480, caps of 16 and a thumb of 42, so 406
// pixels of travel.
class OverlaySlider : public testing::Test
{
protected:
    void SetUp() override
    {
        slider.InitBounds(0, 0, 80, 480);
        slider.addChangeListener(&owner);
    }
    void TearDown() override { slider.removeChangeListener(&owner); }

    size_t messages()
    {
        settle();
        return owner.sources.size();
    }

    // The first and last rows inside the track's outline that the opaque
    // thumb covers; the track around it is translucent.
    static std::pair<int, int> thumbRows(const juce::Image& shot)
    {
        int first = -1, last = -1;
        for (int y = 17; y < shot.getHeight() - 17; ++y)
            if (shot.getPixelAt(40, y).getAlpha() > 200)
            {
                if (first < 0) first = y;
                last = y;
            }
        return {first, last};
    }

    iScrollClass slider;
    ChangeRecorder owner;
};

TEST_F(OverlaySlider, SetValueClampsAndReportsOnlyRealChangesWhenAsked)
{
    slider.maxValue = 24;
    slider.setValue(30, true);
    EXPECT_EQ(slider.getValue(), 24);
    slider.setValue(-5, false);
    EXPECT_EQ(slider.getValue(), 0);
    slider.setValue(0, true);
    EXPECT_EQ(messages(), 1u);

    // An empty list's maximum of -1 holds the value there.
    slider.maxValue = -1;
    slider.setValue(5, true);
    EXPECT_EQ(slider.getValue(), -1);
}

TEST_F(OverlaySlider, DragPutsTheMaximumAtTheTop)
{
    slider.maxValue = 24;
    slider.mouseDown(mouseAt(slider, 40, 200));
    EXPECT_EQ(messages(), 0u) << "a press alone changes nothing";
    slider.mouseDrag(mouseAt(slider, 40, 37));
    EXPECT_EQ(slider.getValue(), 24);
    slider.mouseDrag(mouseAt(slider, 40, 37 + 406));
    EXPECT_EQ(slider.getValue(), 0);
    slider.mouseDrag(mouseAt(slider, 40, 37 + 203));
    EXPECT_EQ(slider.getValue(), 12);
    slider.mouseDrag(mouseAt(slider, 40, -300));
    EXPECT_EQ(slider.getValue(), 24);
    EXPECT_EQ(messages(), 1u) << "the broadcasts coalesce";
}

TEST_F(OverlaySlider, ThumbStandsForTheValue)
{
    slider.maxValue = 10;
    slider.setValue(10, false);
    const auto top = thumbRows(snapshot(slider));
    slider.setValue(0, false);
    const auto bottom = thumbRows(snapshot(slider));
    ASSERT_GE(top.first, 0);
    EXPECT_LT(top.first, 16 + 5);
    EXPECT_GT(bottom.second, 480 - 16 - 5);
    EXPECT_GT(bottom.first, top.second);
}

// One row or none gives the slider no scale: its thumb rests at the top and
// drags do nothing, where the scale would divide by the maximum.
TEST_F(OverlaySlider, WithoutTravelTheThumbRestsAtTheTop)
{
    for (int max : {0, -1})
    {
        slider.maxValue = max;
        slider.setValue(max, false);
        slider.mouseDrag(mouseAt(slider, 40, 100));
        slider.mouseDrag(mouseAt(slider, 40, 400));
        EXPECT_EQ(slider.getValue(), max);
        const auto rows = thumbRows(snapshot(slider));
        ASSERT_GE(rows.first, 0) << max;
        EXPECT_LT(rows.first, 16 + 5) << max;
    }
    // Too short for the thumb to travel.
    slider.maxValue = 10;
    slider.setBounds(0, 0, 80, 60);
    slider.mouseDrag(mouseAt(slider, 40, 30));
    EXPECT_EQ(slider.getValue(), -1);
    const auto rows = thumbRows(snapshot(slider));
    EXPECT_GE(rows.first, 17);
    EXPECT_LT(rows.first, 16 + 5);
    // Shorter than its two caps it paints the caps alone.
    slider.setBounds(0, 0, 80, 20);
    snapshot(slider);
    EXPECT_EQ(messages(), 0u);
}
} // namespace
