#include "selectors/FavoriteCont.h"

#include "TempAppFolder.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The program browser's favourites over the browser's area: sixteen programs,
// three multis and one empty slot, the last one pressed outlined. Painted
// headless; set CQS_FAVORITES_SHOT to a file name to keep the picture.
TEST(FavoritesShot, TwentyLegibleFavourites)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"favorites_shot"};
    MidiCntrState state;
    FavoriteCont panel(state, FavoriteCont::programMode);
    for (int n = 0; n < 19; ++n)
    {
        const bool multi = n % 6 == 5;
        panel.SetOneFavorite(n, multi ? FavoriteCont::multiMode : FavoriteCont::programMode,
                             multi ? 1 + n : 1 + 53 * n);
    }
    panel.ShowMe(0, 0, 992, 642);
    panel.buttons[7]->selected = true;
    const auto img = snapshot(panel);

    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    EXPECT_GT(countPixels(img, {28, 12, 120, 30}, light), 50) << "the title";
    for (int n = 0; n < 20; ++n)
    {
        const auto area = panel.buttons[n]->getBounds().reduced(2);
        EXPECT_EQ(countPixels(img, area, light) > 100, n < 19) << n;
    }
    EXPECT_GT(countPixels(img, panel.closeButton.getBounds(), light), 10) << "CLOSE";
    EXPECT_TRUE(keepPicture(img, "CQS_FAVORITES_SHOT"));
}
