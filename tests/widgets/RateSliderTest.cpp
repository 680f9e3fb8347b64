#include "widgets/RateSlider.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct Messages : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};
} // namespace

TEST(RateSlider, SetValueIsLimitedAndSilent)
{
    RateSlider slider;
    Messages messages;
    slider.addChangeListener(&messages);
    EXPECT_EQ(slider.getWidth(), 200);
    EXPECT_EQ(slider.getHeight(), 18);
    slider.SetValue(1200);
    EXPECT_EQ(slider.value, 1000.0f);
    slider.SetValue(-3);
    EXPECT_EQ(slider.value, 0.0f);
    settle();
    EXPECT_EQ(messages.count, 0);
    slider.removeChangeListener(&messages);
}

TEST(RateSlider, DragsAndArrowsChangeTheValueWithinItsRange)
{
    RateSlider slider;
    Messages messages;
    slider.addChangeListener(&messages);

    // Drags between the arrows follow the track, limited at both ends.
    struct Case
    {
        int x;
        float value;
    };
    for (const Case c :
         {Case{18, 0.0f}, Case{100, 500.0f}, Case{182, 1000.0f}, Case{195, 1000.0f}, Case{0, 0.0f}})
    {
        slider.mouseDown(mouseAt(slider, 50, 9));
        slider.mouseDrag(mouseAt(slider, c.x, 9));
        slider.mouseUp(mouseAt(slider, c.x, 9));
        EXPECT_EQ(slider.value, c.value) << c.x;
    }
    settle();
    EXPECT_GE(messages.count, 1);

    // An arrow press repeats its step until release; a drag from an arrow
    // does nothing more.
    slider.SetValue(10);
    slider.mouseDown(mouseAt(slider, 190, 9));
    slider.mouseDrag(mouseAt(slider, 100, 9));
    ASSERT_TRUE(pumpUntil([&] { return slider.value >= 13.0f; }));
    slider.mouseUp(mouseAt(slider, 190, 9));
    const float afterRight = slider.value;
    EXPECT_GT(afterRight, 10.0f);
    EXPECT_LT(afterRight, 20.0f);
    // Released, it stays where it is for several periods of the repeat.
    pumpFor(350);
    EXPECT_EQ(slider.value, afterRight);

    // Repeats stop at the end of the range.
    slider.SetValue(1);
    slider.mouseDown(mouseAt(slider, 5, 9));
    ASSERT_TRUE(pumpUntil([&] { return slider.value == 0.0f; }));
    pumpFor(250);
    slider.mouseUp(mouseAt(slider, 5, 9));
    EXPECT_EQ(slider.value, 0.0f);

    // The painted value hides the track to its right.
    slider.SetValue(0);
    juce::Image image(juce::Image::RGB, 200, 18, true);
    juce::Graphics g(image);
    slider.paint(g);
    EXPECT_EQ(image.getPixelAt(25, 3), juce::Colours::black);
    slider.removeChangeListener(&messages);
}
