/*
 * Checks that the kit view and its settings strip stay in step. Showing a pad, by DisplayConfig or
 * by the pointer entering it, fills the strip's texts. An edit in the strip marks it changed and
 * reaches the view in a later message; ConfigChanged then limits the value and writes it to
 * drumKitData for the strip's current pad. The tests therefore pump messages after an edit before
 * reading the arrangement, and settle before claiming that nothing happened. The last two tests
 * use a strip without a view.
 */
#include "DrumPadFixtures.h"

#include <gtest/gtest.h>

using drumtest::DrumPadsConfigTest;
using DF = DataFiles;
using F = i_DK_Config;

namespace
{
// Pad 5 made DYNAMIC with settings of its own.
void setUpPadFive(i_DrumPads& v)
{
    v.set_PAD_Name(0, 5, "Crash");
    v.set_PAD_NoteNo(0, 5, 49);
    v.set_PAD_Velocity(0, 5, 90);
    // The value reads the other way from the name: 1 is DYNAMIC and 0 is STATIC.
    v.set_PAD_velStatic(0, 5, 1);
    v.set_PAD_VelLo(0, 5, 20);
    v.set_PAD_VelHi(0, 5, 110);
    v.set_DK_Name(0, "Jazz");
}
} // namespace

TEST_F(DrumPadsConfigTest, TheStripShowsPadZeroAndThenThePadThePointerEnters)
{
    auto& v = view();
    EXPECT_TRUE(v.configMode);
    for (auto* pad : v.pads) EXPECT_TRUE(pad->configMode);
    EXPECT_EQ(strip.currentPad, 0);
    // Entries are in field index order, from left, top, width and height at 0 to 3 up to the kit
    // name at 10.
    const char* padZero[] = {"260", "50", "100", "100", "Pad 1", "C2", "100", "STATIC", "10", "127", ""};
    for (int f = 0; f < F::FieldCount; ++f) EXPECT_EQ(shown(f), padZero[f]) << f;
    EXPECT_EQ(strip.modeButton.caption, "STATIC");
    EXPECT_FALSE(strip.fields[F::VelocityLow]->isVisible());
    EXPECT_FALSE(strip.fields[F::VelocityHigh]->isVisible());

    setUpPadFive(v);
    v.pads[5]->mouseEnter(mouseAt(*v.pads[5], 50, 1));
    ASSERT_TRUE(pumpUntil([&] { return strip.currentPad == 5; }));
    // Pad 5 starts at 860, pad 0's 260 plus 5 steps of 120. Note 49 is 4 * 12 + 1, hence C#4 with
    // octaves counted from 0.
    const char* padFive[] = {"860", "50", "100", "100", "Crash", "C#4", "90", "DYNAMIC", "20", "110", "Jazz"};
    for (int f = 0; f < F::FieldCount; ++f)
    {
        EXPECT_EQ(shown(f), padFive[f]) << f;
        EXPECT_EQ(strip.texts[f], padFive[f]) << f;
    }
    EXPECT_EQ(strip.modeButton.caption, "DYNAMIC");
    EXPECT_TRUE(strip.fields[F::VelocityLow]->isVisible());
    EXPECT_TRUE(strip.fields[F::VelocityHigh]->isVisible());
    // Showing a pad is no edit.
    EXPECT_FALSE(strip.changed);

    // Out of configuration mode an entered pad is not shown.
    v.setConfig(false, &strip);
    for (auto* pad : v.pads) EXPECT_FALSE(pad->configMode);
    v.pads[7]->mouseEnter(mouseAt(*v.pads[7], 50, 1));
    // Lets queued messages run first, so an unchanged currentPad means the entry was ignored and
    // not merely late.
    settle();
    EXPECT_EQ(strip.currentPad, 5);
}

TEST_F(DrumPadsConfigTest, EditsAreKeptWithinTheirLimits)
{
    auto& v = view();
    setUpPadFive(v);
    // ConfigChanged takes no pad number and edits the strip's currentPad, so pad 5 has to be shown
    // first.
    v.DisplayConfig(0, 5);
    struct Case
    {
        int field;
        const char* text;
        int (i_DrumPads::*get)(int, int) const;
        int stored;
    };
    // The order of the rows matters, as each starts from what the one before stored. VelocityLow
    // 120 is cut to 110 because the high end still stands at 110; once the low end is 30,
    // VelocityHigh 10 is raised to 30. Left stops at 65535, the largest value a 16-bit word holds.
    const Case cases[] = {
        {F::Velocity, "200", &i_DrumPads::get_PAD_Velocity, 127},
        {F::Velocity, "0", &i_DrumPads::get_PAD_Velocity, 1},
        {F::Velocity, "64", &i_DrumPads::get_PAD_Velocity, 64},
        {F::Note, "300", &i_DrumPads::get_PAD_NoteNo, 127},
        {F::Note, "-4", &i_DrumPads::get_PAD_NoteNo, 0},
        {F::Note, "36", &i_DrumPads::get_PAD_NoteNo, 36},
        {F::VelocityLow, "120", &i_DrumPads::get_PAD_VelLo, 110},
        {F::VelocityLow, "0", &i_DrumPads::get_PAD_VelLo, 1},
        {F::VelocityLow, "30", &i_DrumPads::get_PAD_VelLo, 30},
        {F::VelocityHigh, "10", &i_DrumPads::get_PAD_VelHi, 30},
        {F::VelocityHigh, "500", &i_DrumPads::get_PAD_VelHi, 127},
        {F::Mode, "STATIC", &i_DrumPads::get_PAD_velStatic, 0},
        {F::Mode, "DYNAMIC", &i_DrumPads::get_PAD_velStatic, 1},
        {F::Left, "-5", &i_DrumPads::get_PAD_left, 0},
        {F::Left, "70000", &i_DrumPads::get_PAD_left, 65535},
        {F::Left, "30", &i_DrumPads::get_PAD_left, 30},
        {F::Top, "240", &i_DrumPads::get_PAD_top, 240},
        {F::Width, "80", &i_DrumPads::get_PAD_width, 80},
        {F::Height, "90", &i_DrumPads::get_PAD_height, 90},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.field) + " " + c.text);
        v.ConfigChanged(c.field, c.text);
        EXPECT_EQ((v.*c.get)(0, 5), c.stored);
    }
    // The pad object follows its note, place and size.
    EXPECT_EQ(v.pads[5]->note, 36);
    EXPECT_EQ(v.pads[5]->getBounds(), juce::Rectangle<int>(30, 240, 80, 90));

    v.ConfigChanged(F::PadName, "   Ride Bell   ");
    EXPECT_EQ(v.get_PAD_Name(0, 5), "Ride Bell");
    EXPECT_EQ(v.pads[5]->name, "Ride Bell");
    v.ConfigChanged(F::KitName, " Brushes ");
    EXPECT_EQ(v.get_DK_Name(0), "Brushes");

    // Fields outside the strip change nothing; nor does an edit for a pad
    // the kit does not have.
    const auto before = state->drumKitData;
    for (int field : {11, -1, 1000}) v.ConfigChanged(field, "5");
    // Pads are numbered 0 to 11, so 12 is the first number past the end.
    strip.currentPad = 12;
    v.ConfigChanged(F::Note, "60");
    EXPECT_EQ(state->drumKitData, before);
    // Other pads and kits are untouched by all of the above.
    auto expected = DF::DefaultDrumKitArrangement();
    // Pad 5 of the first kit fills bytes 500 to 599, and the kit name lies within the first 32.
    // Only these ranges are taken from the edited data; the rest stays at the defaults, so a stray
    // write anywhere else fails the comparison.
    for (size_t i = 500; i < 600; ++i) expected[i] = before[i];
    expected.copyFrom(before.getData(), 0, 32);
    EXPECT_EQ(state->drumKitData, expected);
}

TEST_F(DrumPadsConfigTest, EditsInTheStripReachTheArrangementAndThePad)
{
    auto& v = view();
    v.DisplayConfig(0, 8);
    // An edit of the note field cannot be made: it only shows the name.
    EXPECT_FALSE(strip.fields[F::Note]->isEditable());

    // A synchronous notification marks the strip changed before setText returns, but the view
    // hears of it only through the message loop. All three edits are therefore still waiting when
    // the pump starts.
    strip.fields[F::Left]->setText("120", juce::sendNotificationSync);
    strip.fields[F::Velocity]->setText("250", juce::sendNotificationSync);
    strip.fields[F::PadName]->setText("Tom", juce::sendNotificationSync);
    EXPECT_TRUE(strip.changed);
    ASSERT_TRUE(pumpUntil([&] { return !strip.changed; }));
    EXPECT_EQ(v.get_PAD_left(0, 8), 120);
    EXPECT_EQ(v.pads[8]->getX(), 120);
    EXPECT_EQ(v.get_PAD_Velocity(0, 8), 127);
    EXPECT_EQ(v.get_PAD_Name(0, 8), "Tom");
    for (bool f : strip.fieldChanged) EXPECT_FALSE(f);
    // The strip shows what was stored.
    EXPECT_EQ(shown(F::Velocity), "127");

    // The mode button switches between STATIC and DYNAMIC and shows the
    // velocity range for a DYNAMIC pad.
    strip.modeButton.Action();
    ASSERT_TRUE(pumpUntil([&] { return v.get_PAD_velStatic(0, 8) == 1; }));
    EXPECT_EQ(strip.modeButton.caption, "DYNAMIC");
    EXPECT_TRUE(strip.fields[F::VelocityLow]->isVisible());
    strip.modeButton.Action();
    ASSERT_TRUE(pumpUntil([&] { return v.get_PAD_velStatic(0, 8) == 0; }));
    EXPECT_EQ(strip.modeButton.caption, "STATIC");
    EXPECT_FALSE(strip.fields[F::VelocityHigh]->isVisible());

    // Out of configuration mode the strip's edits stay in the strip.
    v.setConfig(false, &strip);
    strip.fields[F::Top]->setText("10", juce::sendNotificationSync);
    settle();
    // 200 is the default top of a pad in the second row, so the typed 10 never reached the
    // arrangement.
    EXPECT_EQ(v.get_PAD_top(0, 8), 200);
}

TEST_F(DrumPadsConfigTest, AStripDeletedBeforeTheViewIsForgotten)
{
    auto& v = view();
    {
        // The inner scope destroys this strip while its edit is still undelivered, and nobody
        // tells the view; its pointer has to become null by itself.
        i_DK_Config other;
        v.setConfig(true, &other);
        EXPECT_EQ(other.texts[F::PadName], "Pad 1");
        other.fields[F::Left]->setText("5", juce::sendNotificationSync);
    }
    settle();
    EXPECT_EQ(v.config.getComponent(), nullptr);
    v.ConfigChanged(F::Left, "5");
    v.DisplayConfig(0, 1);
    // 260 is pad 0's default, so neither the undelivered edit nor the direct ConfigChanged call
    // stored its 5.
    EXPECT_EQ(v.get_PAD_left(0, 0), 260);
    // Deletes the view here, so that its destructor also runs with the last strip already gone.
    kitView.reset();
}

TEST(DrumPadStrip, FieldsLieInsideTheStripWhereTheyAreCaptioned)
{
    i_DK_Config strip;
    EXPECT_EQ(strip.getBounds(), juce::Rectangle<int>(0, 0, 992, 50));
    // Listed by field index. Entry 7, the mode, is parked far to the left because the mode button
    // shows its value instead.
    const juce::Rectangle<int> bounds[] = {{790, 20, 40, 24}, {840, 20, 40, 24},   {890, 20, 40, 24},
                                           {940, 20, 40, 24}, {270, 20, 100, 24},  {384, 20, 40, 24},
                                           {460, 20, 40, 24}, {-3600, 20, 40, 24}, {590, 20, 40, 24},
                                           {640, 20, 40, 24}, {96, 20, 160, 24}};
    for (int f = 0; f < F::FieldCount; ++f)
    {
        SCOPED_TRACE(f);
        const auto& field = *strip.fields[f];
        EXPECT_EQ(field.getBounds(), bounds[f]);
        EXPECT_EQ(field.getText(), "---");
        EXPECT_EQ(strip.texts[f], "");
        EXPECT_FALSE(strip.fieldChanged[f]);
        // Every field the strip shows lies inside it.
        if (field.isVisible())
        {
            EXPECT_TRUE(strip.getLocalBounds().contains(field.getBounds()));
        }
        EXPECT_EQ(field.isEditableOnSingleClick(), f != F::Note);
        // Both velocity range fields start out visible; they are hidden only once a STATIC pad is
        // shown.
        EXPECT_EQ(field.isVisible(), f != F::Mode);
    }
    EXPECT_EQ(strip.learnButton.getBounds(), juce::Rectangle<int>(20, 20, 60, 18));
    EXPECT_EQ(strip.modeButton.getBounds(), juce::Rectangle<int>(510, 20, 60, 18));
    EXPECT_FALSE(strip.learnButton.showLED);

    // An index outside the fields is ignored.
    strip.SetConfig("x", 11);
    strip.SetConfig("x", -1);
    // The valid indices are 0 to 10. An unchanged size shows that index 11 did not append an
    // entry.
    EXPECT_EQ(strip.texts.size(), F::FieldCount);
    for (const auto& t : strip.texts) EXPECT_EQ(t, "");
}

TEST(DrumPadStrip, LearnTogglesOnEachPressAndTellsTheListener)
{
    i_DK_Config strip;
    ChangeRecorder listener;
    strip.addChangeListener(&listener);
    // Odd presses turn learning on and even ones turn it off. Each message is awaited before the
    // next press, so the number heard equals the number of presses.
    for (int press = 1; press <= 4; ++press)
    {
        SCOPED_TRACE(press);
        strip.learnButton.mouseDown(mouseAt(strip.learnButton, 5, 5));
        strip.learnButton.mouseUp(mouseAt(strip.learnButton, 5, 5));
        ASSERT_TRUE(pumpUntil([&] { return listener.sources.size() == static_cast<size_t>(press); }));
        EXPECT_EQ(strip.learning, press % 2 == 1);
        EXPECT_EQ(strip.learnButton.caption, press % 2 == 1 ? "Learning" : "LEARN");
    }
    // Learning is no edit of a field, so it must not leave the strip marked as having values to
    // store.
    EXPECT_FALSE(strip.changed);
    strip.removeChangeListener(&listener);
}
