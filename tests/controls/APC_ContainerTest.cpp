/*
 * Tests the preset picker: a dark backdrop that holds a centred grid of the stored presets.
 * Backdrop and grid broadcast their changes separately, so whoever shows the picker has to listen
 * to both.
 */
#include "controls/APC_Container.h"
#include "ControlFixtures.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace
{
using PresetPicker = ControlTest;

TEST_F(PresetPicker, ListsEveryStoredPresetOnADarkBackdrop)
{
    APC_Container picker(*state);
    EXPECT_EQ(picker.getBounds(), juce::Rectangle<int>(0, 0, 600, 400));
    EXPECT_TRUE(picker.isOpaque());
    const auto stored = state->qn8.arpBank.store.PopulateBanks(4, 0);
    // Without this, two empty lists would compare equal below.
    ASSERT_GT(stored.size(), 0);
    EXPECT_EQ(picker.grid->rowItems, stored);
    EXPECT_EQ(picker.grid->scrollX, 330);
    EXPECT_EQ(picker.grid->rowHeight, 34);
    EXPECT_EQ(picker.grid->columnWidths, (juce::Array<int>{40, 160, 120, 0}));
    EXPECT_TRUE(picker.grid->isVisible());
    // The grid starts at x 120, so this pixel belongs to the backdrop.
    EXPECT_EQ(snapshot(picker).getPixelAt(5, 5), juce::Colour(0xff141618));
}

TEST_F(PresetPicker, TheListIsCentredAndOverhangsASmallBackdrop)
{
    APC_Container picker(*state);
    // Centring gives (600 - 360) / 2 = 120 and (400 - 544) / 2 = -72: the list keeps its size and
    // is not shrunk to fit.
    EXPECT_EQ(picker.grid->getBounds(), juce::Rectangle<int>(120, -72, 360, 544));
    picker.setSize(950, 598);
    EXPECT_EQ(picker.grid->getBounds(), juce::Rectangle<int>(295, 27, 360, 544));
}

TEST_F(PresetPicker, TheBackdropReportsAClickAndTheListItsChoice)
{
    APC_Container picker(*state);
    picker.setSize(950, 598);
    ChangeRecorder editor;
    picker.addChangeListener(&editor);
    picker.grid->addChangeListener(&editor);

    picker.mouseDown(mouseAt(picker, 20, 20));
    settle();
    ASSERT_EQ(editor.sources.size(), 1u);
    EXPECT_EQ(editor.sources[0], &picker);

    auto& grid = *picker.grid;
    // With rows 34 high, y 39 falls in the second row, hence rowItems[1] below.
    grid.mouseDown(mouseAt(grid, 100, 34 + 5));
    settle();
    ASSERT_EQ(editor.sources.size(), 2u);
    EXPECT_EQ(editor.sources[1], picker.grid.get()) << "the container forwards nothing";
    ASSERT_FALSE(grid.events.isEmpty());
    EXPECT_EQ(EventCode(grid.events[grid.events.size() - 1]), 7);
    EXPECT_EQ(EventValue(grid.events[grid.events.size() - 1]), grid.rowItems[1]);
    // The recorder is destroyed before the picker, so it must be unregistered first.
    picker.removeChangeListener(&editor);
    picker.grid->removeChangeListener(&editor);
}
} // namespace
