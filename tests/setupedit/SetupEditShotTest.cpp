#include "SetupEditFixtures.h"

#include "TempAppFolder.h"
#include "link/MidiCntrState.h"
#include "widgets/KitLookAndFeel.h"

#include <gtest/gtest.h>

using namespace setupedittest;

// The setup editor on factory setup 1 in the main area of a 1024 x 768
// window, painted headless. Set CQS_SETUPEDIT_SHOT to a file name to keep the
// picture.
TEST(SetupEditShot, ButtonsDisplayAndPageStandApart)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"setupedit_shot"};
    MidiCntrState state;
    SetupEdit editor(state);
    editor.ShowMe(0, 0, 0, areaW, areaH);
    press(*editor.zoneButtons[1]);
    const auto img = snapshot(editor);
    EXPECT_TRUE(keepPicture(img, "CQS_SETUPEDIT_SHOT"));

    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    // Every page button and every shown zone button carries a legible caption.
    for (auto* b : editor.pageButtons) EXPECT_GT(countPixels(img, b->getBounds(), light), 20) << b->caption;
    for (auto* b : editor.zoneButtons)
        if (b->isVisible())
        {
            EXPECT_GT(countPixels(img, b->getBounds(), light), 5) << b->caption;
        }
    // The display shows the setup's name; the page shows its title.
    EXPECT_GT(countPixels(img, editor.display.getBounds(), light), 100);
    EXPECT_GT(countPixels(img, {110 + 44, 160 + 16, 90, 14}, light), 10);
}
