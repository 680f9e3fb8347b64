/*
 * Drives the panel with synthetic mouse events and a scripted menu, and checks both what it shows
 * and what it stores. SetMe loads a mode, a range code, a rate index and the delays, and the mode
 * decides which entry of delays the slider edits. Changes reach listeners as asynchronous
 * messages, so settle() has to run before delays, syncMode or the message count are read.
 */
#include "dialogs/MIDI_Sync.h"
#include "base/MenuRunner.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct Messages : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// Answers the popup menu for as long as the object lives. The installed lambda captures this, so
// each instance sits in its own block and the destructor takes the lambda out again.
struct MenuChoice
{
    explicit MenuChoice(int id)
    {
        MenuRunner::SetAnswererForTests(
            [this, id](const juce::PopupMenu& menu)
            {
                for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) offered.add(it.getItem().text);
                return id;
            });
    }
    ~MenuChoice() { MenuRunner::SetAnswererForTests({}); }
    juce::StringArray offered;
};

// Each entry is 11 plus its index, so a wrong index shows in the value: rate 3 must give 14. Entry
// 6 belongs to no rate and is the one range mode uses.
const juce::Array<int> sevenDelays{11, 12, 13, 14, 15, 16, 17};
} // namespace

TEST(MIDI_Sync, TextsOfRatesAndRanges)
{
    EXPECT_EQ(MIDI_Sync::RateSet(0), "44100 Hz");
    EXPECT_EQ(MIDI_Sync::RateSet(5), "192000 Hz");
    EXPECT_EQ(MIDI_Sync::RateSet(6), "");
    EXPECT_EQ(MIDI_Sync::RateSet(-1), "");
    EXPECT_EQ(MIDI_Sync::LogicSet(400), "USER");
    EXPECT_EQ(MIDI_Sync::LogicSet(403), "LARGE");
    EXPECT_EQ(MIDI_Sync::LogicSet(399), "");
    EXPECT_EQ(MIDI_Sync::LogicSet(404), "");
}

TEST(MIDI_Sync, PerRateModeEditsTheDelayOfTheSampleRate)
{
    MIDI_Sync panel;
    Messages messages;
    panel.addChangeListener(&messages);
    panel.SetMe(0, 0, 3.0, sevenDelays);
    EXPECT_EQ(panel.rateIndex, 3);
    EXPECT_EQ(panel.rateLabel.text, "96000 Hz");
    EXPECT_FALSE(panel.rangeLabel.isVisible());
    EXPECT_TRUE(panel.delaySlider.isVisible());
    EXPECT_EQ(panel.delaySlider.value, 14.0f);
    // Loading the panel is not an edit, so no message may arrive even after the queue has run.
    settle();
    EXPECT_EQ(messages.count, 0);

    // A drag on the slider sets whole milliseconds into the rate's entry.
    panel.delaySlider.mouseDown(mouseAt(panel.delaySlider, 100, 9));
    panel.delaySlider.mouseDrag(mouseAt(panel.delaySlider, 100, 9));
    panel.delaySlider.mouseUp(mouseAt(panel.delaySlider, 100, 9));
    settle();
    EXPECT_EQ(messages.count, 1);
    EXPECT_EQ(panel.delays[3], 500); // trunc((100 - 18) / 0.164)
    EXPECT_EQ(panel.syncMode, 0);
    EXPECT_EQ(panel.delays[6], 17);

    // A rate index without an entry shows 0 and gets its entry on a change.
    panel.SetMe(0, 0, 5.0, {1, 2});
    EXPECT_EQ(panel.delaySlider.value, 0.0f);
    panel.delaySlider.mouseDown(mouseAt(panel.delaySlider, 18, 9));
    panel.delaySlider.mouseDrag(mouseAt(panel.delaySlider, 20, 9));
    settle();
    // The two-entry array has to grow to six before index 5 can be written. The value is trunc((20
    // - 18) / 0.164) = 12.
    EXPECT_EQ(panel.delays.size(), 6);
    EXPECT_EQ(panel.delays[5], 12);
    // The listener is declared after the panel and so is destroyed first; it must be unregistered
    // before that.
    panel.removeChangeListener(&messages);
}

TEST(MIDI_Sync, BufferRangeModeChoosesARangeOrTheUserDelay)
{
    MIDI_Sync panel;
    Messages messages;
    panel.addChangeListener(&messages);
    panel.SetMe(MIDI_Sync::rangeMode, 402, 1.0, sevenDelays);
    // Range mode edits entry 6 whatever the sample rate is; the rate 1.0 still selects the label
    // text.
    EXPECT_EQ(panel.rateIndex, 6);
    EXPECT_EQ(panel.rateLabel.text, "48000 Hz");
    EXPECT_TRUE(panel.rangeLabel.isVisible());
    EXPECT_EQ(panel.rangeLabel.text, "MEDIUM");
    EXPECT_FALSE(panel.delaySlider.isVisible());
    EXPECT_FALSE(panel.delayLabel.isVisible());

    {
        MenuChoice choice(400);
        panel.rangeLabel.mouseDown(mouseAt(panel.rangeLabel, 5, 5));
        settle();
        EXPECT_EQ(choice.offered, juce::StringArray({"USER", "SMALL", "MEDIUM", "LARGE"}));
    }
    EXPECT_EQ(panel.syncMode, 400);
    EXPECT_EQ(panel.rangeLabel.text, "USER");
    EXPECT_TRUE(panel.delaySlider.isVisible());
    // Choosing USER starts the delay at 0 and replaces the 17 that was loaded.
    EXPECT_EQ(panel.delays[6], 0);
    EXPECT_EQ(messages.count, 1);

    {
        MenuChoice choice(403);
        panel.rangeLabel.mouseDown(mouseAt(panel.rangeLabel, 5, 5));
        settle();
    }
    EXPECT_EQ(panel.syncMode, 403);
    EXPECT_FALSE(panel.delaySlider.isVisible());
    EXPECT_EQ(messages.count, 2);

    // A dismissed menu changes nothing.
    {
        MenuChoice choice(0);
        panel.rangeLabel.mouseDown(mouseAt(panel.rangeLabel, 5, 5));
        settle();
    }
    EXPECT_EQ(panel.syncMode, 403);
    EXPECT_EQ(messages.count, 2);

    // Moving the slider in range mode switches to the user delay.
    panel.delaySlider.mouseDown(mouseAt(panel.delaySlider, 190, 9));
    // No drag is sent: the value climbs while the button is held, so the test waits for it to
    // reach 1. How far it gets depends on timing, hence the lower bound on the stored delay.
    ASSERT_TRUE(pumpUntil([&] { return panel.delaySlider.value >= 1.0f; }));
    panel.delaySlider.mouseUp(mouseAt(panel.delaySlider, 190, 9));
    settle();
    EXPECT_EQ(panel.syncMode, 400);
    EXPECT_GE(panel.delays[6], 1);
    panel.removeChangeListener(&messages);
}
