/*
 * Builds ContainerClass panels directly and checks what they paint, where ShowMe puts them and
 * their close button, and who hears a press. The pixels come from snapshots, so no window is
 * needed. Change messages arrive later, so the press is followed by settle() before the recorder
 * is read.
 */
#include "widgets/ContainerClass.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(ContainerClass, FillsWithItsColourOrDrawsNothing)
{
    ContainerClass filled(false, true, 0xff222222, false);
    filled.setSize(40, 30);
    EXPECT_TRUE(filled.isOpaque());
    EXPECT_TRUE(filled.isVisible());
    EXPECT_EQ(filled.closeButton, nullptr);
    EXPECT_EQ(snapshot(filled).getPixelAt(20, 15), juce::Colour(0xff222222));

    ContainerClass clear(true, false, 0xff222222, false);
    clear.setSize(40, 30);
    EXPECT_FALSE(clear.isOpaque());
    EXPECT_EQ(countPixels(snapshot(clear), {0, 0, 40, 30}, [](juce::Colour c) { return c.getAlpha() > 0; }),
              0);
}

TEST(ContainerClass, ShowMePlacesTheCloseButtonWhenThereIsOne)
{
    ContainerClass plain(false, true, 0xff222222, false);
    plain.ShowMe(752, 14, 248, 730, 5, 6);
    EXPECT_EQ(plain.getBounds(), juce::Rectangle<int>(752, 14, 248, 730));
    EXPECT_EQ(plain.getNumChildComponents(), 0);

    ContainerClass withClose(false, true, 0xff222222, true);
    ASSERT_NE(withClose.closeButton, nullptr);
    EXPECT_FALSE(withClose.closeButton->isVisible());
    EXPECT_EQ(withClose.closeButton->caption, "CLOSE");
    EXPECT_EQ(withClose.closeButton->style, ZivButStandard);
    withClose.ShowMe(10, 20, 300, 200, 230, 170);
    EXPECT_TRUE(withClose.closeButton->isVisible());
    // ShowMe's last two arguments place the button inside the panel; its 60 by 20 size does not
    // come from the call.
    EXPECT_EQ(withClose.closeButton->getBounds(), juce::Rectangle<int>(230, 170, 60, 20));
    EXPECT_EQ(withClose.getBounds(), juce::Rectangle<int>(10, 20, 300, 200));

    // Its owner hears the button itself.
    ChangeRecorder owner;
    withClose.closeButton->addChangeListener(&owner);
    withClose.closeButton->mouseDown(mouseAt(*withClose.closeButton, 5, 5));
    settle();
    EXPECT_EQ(owner.sources.size(), 1u);
    // The recorder is destroyed before the panel, so it must leave the button's listener list
    // first.
    withClose.closeButton->removeChangeListener(&owner);
}
} // namespace
