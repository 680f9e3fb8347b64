/*
 * Checks how the dialog centres its box in the owner's area, fills the slot label and name field,
 * and paints when the owner is smaller than the box.
 */
#include "dialogs/UpdHostCont.h"

#include <gtest/gtest.h>

TEST(UpdHostCont, CentresTheBoxAndShowsTheTrimmedName)
{
    UpdHostCont d(12, "  Live Set 3 ", 1024, 704);
    EXPECT_EQ(d.getBounds(), juce::Rectangle<int>(0, 0, 1024, 704));
    // Matches a 500 by 200 box: (1024 - 500) / 2 = 262, (704 - 200) / 2 = 252. The children's
    // expected positions below are offsets from this corner.
    EXPECT_EQ(d.boxX, 262);
    EXPECT_EQ(d.boxY, 252);
    EXPECT_EQ(d.slot, 12);
    EXPECT_EQ(d.slotLabel.getText(), "12: ");
    EXPECT_EQ(d.nameEditor.getText(), "Live Set 3");
    EXPECT_EQ(d.nameEditor.getBounds(), juce::Rectangle<int>(262 + 150, 252 + 50, 200, 24));
    EXPECT_EQ(d.okButton.id, 999);
    EXPECT_EQ(d.cancelButton.caption, "CANCEL");
    EXPECT_EQ(d.okButton.getPosition(), juce::Point<int>(262 + 368, 252 + 164));
    EXPECT_EQ(d.cancelButton.getPosition(), juce::Point<int>(262 + 280, 252 + 164));
}

TEST(UpdHostCont, PatchIndexShowsTheNameUntrimmed)
{
    UpdHostCont d(1, "A", 1024, 704);
    // Unlike the constructor, this keeps the name's outer blanks.
    d.SetPatchIndex(40, " Padded ");
    EXPECT_EQ(d.slot, 40);
    EXPECT_EQ(d.slotLabel.getText(), "40: ");
    EXPECT_EQ(d.nameEditor.getText(), " Padded ");
}

TEST(UpdHostCont, NarrowOwnerPutsTheBoxLeftOfTheEdgeAndPaints)
{
    UpdHostCont d(3, "x", 401, 150);
    // (401 - 500) / 2 is -49.5, rounded toward zero; flooring would give -50.
    EXPECT_EQ(d.boxX, -49);
    EXPECT_EQ(d.boxY, -25);
    juce::Image image(juce::Image::ARGB, 401, 150, true);
    juce::Graphics g(image);
    d.paintEntireComponent(g, false);
    // Inside the box: black; the veil outside it is translucent.
    EXPECT_EQ(image.getPixelAt(30, 40).getARGB(), 0xFF000000u);
}
