/*
 * Builds the panel on its own and checks its default size, its two read-only labels and then the
 * pixels it paints.
 */
#include "progedit/ModAlgCon_Class.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST(ModAlgCon_Class, TwoPlaceholderLabelsOnWhite)
{
    ModAlgCon_Class panel;
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 0, 600, 400));
    ASSERT_EQ(panel.getNumChildComponents(), 2);
    EXPECT_EQ(panel.first.getBounds(), juce::Rectangle<int>(75, 60, 74, 16));
    EXPECT_EQ(panel.second.getBounds(), juce::Rectangle<int>(158, 10, 100, 16));
    for (auto* label : {&panel.first, &panel.second})
    {
        EXPECT_EQ(label->getParentComponent(), &panel);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getName(), "new label");
        EXPECT_EQ(label->getText(), "label text");
        EXPECT_FALSE(label->isEditable());
        EXPECT_EQ(label->getJustificationType(), juce::Justification::centred);
        EXPECT_EQ(label->getFont().getHeight(), 13.0f);
    }
    const auto img = snapshot(panel);
    // This point lies outside both labels, whose last columns are 148 and 257 and last rows 75 and
    // 25, so it shows the panel's own background.
    EXPECT_EQ(img.getPixelAt(500, 300), juce::Colours::white);
    // The labels' black outlines.
    EXPECT_EQ(img.getPixelAt(75, 68), juce::Colours::black);
    // Row 10 is the second label's top edge, and x 200 falls within its span of 158 to 257.
    EXPECT_EQ(img.getPixelAt(200, 10), juce::Colours::black);
}
