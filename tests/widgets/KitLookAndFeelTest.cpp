/*
 * Checks that "Arial" asked for through KitLookAndFeel has the widths and style of the installed
 * Arial, or of Liberation Sans where there is none. Plain, bold and italic are each measured, for
 * a look made on this thread and for one made on another.
 */
#include "widgets/KitLookAndFeel.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace
{
// Made here or, as the application's start makes it, on another thread with
// the glyphs of a text loaded ahead.
TEST(KitLookAndFeel, ArialMeasuresLikeItsMetricTwin)
{
    const juce::String text("Program Common 0123456789 MIDI on-line");
    for (const bool onAnotherThread : {false, true})
    {
        SCOPED_TRACE(onAnotherThread ? "made on another thread" : "made here");
        const auto makeAhead = [&]
        {
            auto made = std::make_unique<KitLookAndFeel>();
            // Only the first 20 characters, up to the digit 4, and only the plain style are
            // prepared, so the measuring below also needs glyphs that were not.
            made->PrepareGlyphs({"Arial", 13.0f, juce::Font::plain}, text.substring(0, 20));
            return made;
        };
        // get() waits for the other thread to finish and hands over ownership, so the two never
        // use the look together.
        auto look = onAnotherThread ? std::async(std::launch::async, makeAhead).get()
                                    : std::make_unique<KitLookAndFeel>();
        ScopedDefaultLook useLook(*look);
        for (int style : {juce::Font::plain, juce::Font::bold, juce::Font::italic})
        {
            const juce::Font arial("Arial", 13.0f, style);
            const juce::Font twin(juce::Font::findAllTypefaceNames().contains("Arial") ? "Arial"
                                                                                       : "Liberation Sans",
                                  13.0f, style);
            EXPECT_FLOAT_EQ(arial.getStringWidthFloat(text), twin.getStringWidthFloat(text)) << style;
            EXPECT_FALSE(arial.getTypefacePtr()->getName().isEmpty()) << style;
            EXPECT_EQ(arial.getTypefacePtr()->getStyle(), twin.getTypefacePtr()->getStyle()) << style;
        }
    }
}
} // namespace
