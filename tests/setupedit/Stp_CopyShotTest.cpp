#include "ZoneImportFixtures.h"

#include "TempAppFolder.h"
#include "link/MidiCntrState.h"
#include "widgets/KitLookAndFeel.h"

#include <gtest/gtest.h>

// The zone import dialog as the screen manager shows it in the 1024 x 768
// window, over the factory setups: factory setup 2 is being edited, factory
// setup 1 is picked and its second zone copied into zone 3. Painted headless;
// set CQS_ZONE_IMPORT_SHOT to a file name to keep the picture.
TEST(ZoneImportShot, TheDialogOverTheFactorySetupsIsLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"zoneimport_shot"};
    MidiCntrState state;
    {
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.multiEdit->Set_Data(state.qn8.setupBank->store.GetItem(2));
    }
    auto dialog = zoneimport::open(state, 2);
    zoneimport::pick(*dialog, 1);
    ASSERT_TRUE(dialog->overviewShown);
    zoneimport::pressRow(*dialog, 1);
    ASSERT_TRUE(dialog->status.getText().endsWith(" - Copied.")) << dialog->status.getText();

    const auto img = snapshot(*dialog);
    ASSERT_EQ(img.getBounds(), juce::Rectangle<int>(0, 0, 992, 768));
    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    // The title, the status line, the setup list and CLOSE carry legible text.
    const auto local = [&](juce::Component& c) { return c.getBounds(); };
    EXPECT_GT(countPixels(img, local(*dialog->grid), light), 200);
    EXPECT_GT(countPixels(img, local(dialog->status), light), 30);
    for (auto* b : dialog->buttons)
        if (b->isVisible())
        {
            EXPECT_GT(countPixels(img, local(*b), light), 15) << b->caption;
        }
    // Every zone row of the picked setup shows its program's name.
    for (auto* box : dialog->overview.programBoxes)
    {
        if (box->isVisible())
        {
            EXPECT_GT(countPixels(img, box->getBounds() + dialog->overview.getPosition(), light), 10);
        }
    }
    EXPECT_TRUE(keepPicture(img, "CQS_ZONE_IMPORT_SHOT"));
}
