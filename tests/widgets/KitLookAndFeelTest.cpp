#include "widgets/KitLookAndFeel.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(KitLookAndFeel, ArialMeasuresLikeItsMetricTwin)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    const juce::String text("Program Common 0123456789 MIDI on-line");
    for (int style : {juce::Font::plain, juce::Font::bold})
    {
        const juce::Font arial("Arial", 13.0f, style);
        const juce::Font twin(
            juce::Font::findAllTypefaceNames().contains("Arial") ? "Arial" : "Liberation Sans", 13.0f, style);
        EXPECT_FLOAT_EQ(arial.getStringWidthFloat(text), twin.getStringWidthFloat(text)) << style;
        EXPECT_FALSE(arial.getTypefacePtr()->getName().isEmpty()) << style;
    }
}
} // namespace
