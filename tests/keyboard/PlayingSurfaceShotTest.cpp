#include "keyboard/KeyBrd.h"
#include "keyboard/kontrols.h"

#include "TempAppFolder.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The keyboard panel and the controllers panel painted headless, whole, the
// way the window shows them. Set CQS_KEYBOARD_SHOT or CQS_CONTROLLERS_SHOT to
// a file name to keep the picture.
namespace
{
bool light(juce::Colour c)
{
    return brightness(c) > 150.0f;
}

bool dark(juce::Colour c)
{
    return brightness(c) < 60.0f;
}
} // namespace

// A C major chord held at octave 3 with the pitch wheel bent up a little and
// some modulation.
TEST(KeyboardShot, KeysLabelsAndWheelsReadAsAKeyboard)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"keyboard_shot"};
    MidiCntrState state;
    KeyBrd keyboard(state);
    for (int k : {0, 4, 7}) keyboard.keys[k]->NoteON(241);
    keyboard.pitchWheel->SetValue(90, false);
    keyboard.modWheel->SetValue(40, false);
    const auto img = snapshot(keyboard);

    // Every white key is bright below the black keys, every black key dark;
    // the pressed ones are drawn pressed.
    for (int i = 0; i < 24; ++i)
    {
        SCOPED_TRACE(i);
        const auto& key = *keyboard.keys[i];
        const auto body = key.keyType == PianoKeyBlack ? key.getBounds().reduced(8, 40)
                                                       : key.getBounds().withTrimmedTop(250).reduced(8, 20);
        const int area = body.getWidth() * body.getHeight();
        if (key.keyType == PianoKeyBlack)
            EXPECT_GT(countPixels(img, body, dark), area * 3 / 4);
        else
            EXPECT_GT(countPixels(img, body, light), area * 3 / 4);
        EXPECT_EQ(key.paintedDown, i == 0 || i == 4 || i == 7);
    }
    // The labels name the white keys, the channel label its channel, the
    // touch button its state.
    for (auto* label : keyboard.noteLabels)
        EXPECT_GT(countPixels(img, label->getBounds(), [](juce::Colour c) { return brightness(c) > 100.0f; }),
                  4)
            << label->text;
    EXPECT_GT(countPixels(img, keyboard.channelLabel->getBounds().reduced(2), light), 20);
    EXPECT_GT(countPixels(img, keyboard.touchButton->getBounds(), light), 20);
    // The octave strip's window is brighter than the rest of the strip.
    const auto strip = keyboard.octaveStrip->getBounds();
    const auto inWindow = strip.withX(strip.getX() + 95).withWidth(50);
    const auto outside = strip.withWidth(50);
    EXPECT_GT(countPixels(img, inWindow, light), countPixels(img, outside, light));

    EXPECT_TRUE(keepPicture(img, "CQS_KEYBOARD_SHOT"));
}

// Channel 3 shown, every channel with its own slider positions and wheels.
TEST(ControllersShot, FadersCaptionsButtonsAndMiniaturesAreLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    cqstest::TempAppFolder folder{"controllers_shot"};
    PlugQSAudioProcessor processor;
    kontrols panel(&processor);
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 9; ++k)
            processor.PARAM_CHANGE(MidiCntrState::sliderRows[static_cast<size_t>(k)] + 128 * c,
                                   (17 * c + 29 * k + 40) % 128, false, false, false, false);
    for (int c = 0; c < 16; ++c)
    {
        panel.Wheel_Pb_Change(c, (c * 37) % 128);
        panel.Wheel_Md_Change(c, (c * 53) % 128);
    }
    panel.SetPosition(0, 0, 992, 684);
    panel.ChangeChannel(2);
    panel.Get_GUI();
    panel.ShowMe();
    const auto img = snapshot(panel);

    const int ox = panel.offsetX, oy = panel.offsetY;
    EXPECT_EQ(ox, 21);
    for (int k = 0; k < 9; ++k)
    {
        SCOPED_TRACE(k);
        // Top and bottom captions over and under their fader.
        const int x = ox + 190 + 60 * k;
        EXPECT_GT(
            countPixels(img, {x, oy + 29, 40, 12}, [](juce::Colour c) { return brightness(c) > 120.0f; }), 3);
        EXPECT_GT(countPixels(img, {x - 10, oy + 222, 60, 12},
                              [](juce::Colour c) { return c.getBlue() > 150 && c.getRed() < 160; }),
                  3);
        // The fader's value under its track.
        EXPECT_GT(countPixels(img, {x, oy + 42 + 158, 40, 12}, light), 3);
        EXPECT_EQ(panel.controls[k]->value, (17 * 2 + 29 * k + 40) % 128);
    }
    // "Channels:", the lit button of channel 3 and every button's number.
    EXPECT_GT(countPixels(img, {ox + 740, oy + 40, 70, 14}, light), 20);
    for (int n = 0; n < 16; ++n)
        EXPECT_GT(countPixels(img, panel.channelButtons[n]->getBounds(), light), 5) << n;
    // The miniatures show their channel numbers.
    for (int n = 0; n < 16; ++n)
    {
        const auto m = panel.miniatures[n]->getBounds();
        EXPECT_GT(countPixels(img, {m.getX() + 6, m.getY() + 10, 20, 10},
                              [](juce::Colour c) { return brightness(c) > 120.0f; }),
                  3)
            << n;
    }

    EXPECT_TRUE(keepPicture(img, "CQS_CONTROLLERS_SHOT"));
}
