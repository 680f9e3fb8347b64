#include "SimulatorProcessorFixture.h"
#include "app/ScreensFixture.h"
#include "base/BarCode.h"
#include "base/PanelId.h"

#include <gtest/gtest.h>

// The keyboard drawer, its wheels and the controllers panel as the screen
// manager shows and feeds them, on ports that are the instrument simulator's.
namespace
{
using cqstest::settle;
using simproc::Bytes;
using simproc::sim;

struct PlayingSurfaceThreads : cqstest::ScreensFixture
{
    void SetUp() override
    {
        sim().reset();
        ScreensFixture::SetUp();
        main->show_SCAN(false);
        simproc::OpenSimulatorPorts(state);
        ASSERT_TRUE(state.MidiOutOpen());
        ASSERT_TRUE(state.midiInOpen);
    }

    void TearDown() override
    {
        main.reset();
        state.Activate_MIDI_IN(0);
        state.Activate_MIDI_OUT(0);
        sim().reset();
    }

    std::vector<Bytes> received() { return reader.received(state); }

    void openKeyboard()
    {
        main->Action_AppBar(BarCode::keys);
        ASSERT_TRUE(state.pianoRaised);
        ASSERT_TRUE(main->keyboard->isVisible());
    }

    // A wheel dragged from y 60 to y, then (when asked) released there.
    static void dragWheel(WheelCnt& wheel, int y, bool release)
    {
        wheel.mouseDown(mouseAt(wheel, 15, 60));
        wheel.mouseDrag(mouseAt(wheel, 15, y));
        if (release) wheel.mouseUp(mouseAt(wheel, 15, y));
    }

    simproc::SimulatorReader reader;
};
} // namespace

// Opened from the top bar, the keyboard names the keyboard's channel and its
// keys play there; a mixer strip's word moves the keys to the strip's channel.
TEST_F(PlayingSurfaceThreads, TheKeyboardPlaysOnTheChannelItShows)
{
    state.midiChannel = 3;
    openKeyboard();
    EXPECT_EQ(main->keyboard->channelLabel->text, "Channel  3");
    EXPECT_EQ(main->keyboard->getBounds(), juce::Rectangle<int>(16, main->KeyboardOpenY(), 992, 460));
    EXPECT_EQ(main->keyboard->octaveStrip->note, 36);
    auto& key = *main->keyboard->keys[0];
    key.mouseDown(mouseAt(key, 20, 241));
    key.mouseUp(mouseAt(key, 20, 241));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x92, 0x24, 0x7F}, {0x82, 0x24, 0x00}}));

    main->DISPLAY_Mixer(true);
    main->mixer->events.add(MakeEventWord(1, ParamRows::pan, 15, 6, 0));
    main->changeListenerCallback(main->mixer.get());
    EXPECT_EQ(state.midiChannel, 7);
    key.mouseDown(mouseAt(key, 20, 241));
    key.mouseUp(mouseAt(key, 20, 241));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x96, 0x24, 0x7F}, {0x86, 0x24, 0x00}}));
}

// The keyboard's wheels bend and modulate the keyboard's channel: 10 pixels
// up, to the top, released; the controllers panel's miniature of that
// channel follows while the panel is shown.
TEST_F(PlayingSurfaceThreads, TheKeyboardsWheelsSendOnItsChannel)
{
    main->DISPLAY_Kontrols(true);
    state.midiChannel = 2;
    openKeyboard();
    auto& pitch = *main->keyboard->pitchWheel;
    const auto& mini = *main->controllers->miniatures[1];

    dragWheel(pitch, 50, false);
    ASSERT_TRUE(reader.pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xE1, 0x00, 74}}));
    EXPECT_EQ(mini.values[KontrolClass::pitchIndex], 74);

    pitch.mouseDrag(mouseAt(pitch, 15, -300));
    ASSERT_TRUE(reader.pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xE1, 0x00, 0x7F}}));
    EXPECT_EQ(mini.values[KontrolClass::pitchIndex], 127);

    pitch.mouseUp(mouseAt(pitch, 15, -300));
    ASSERT_TRUE(reader.pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xE1, 0x00, 0x40}}));
    EXPECT_EQ(pitch.value, 64.0f);
    EXPECT_EQ(mini.values[KontrolClass::pitchIndex], 64);

    auto& mod = *main->keyboard->modWheel;
    mod.mouseWheelMove(mouseAt(mod, 5, 5), wheelStep(1.0f));
    ASSERT_TRUE(reader.pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xB1, 0x01, 0x01}}));
    EXPECT_EQ(mini.values[KontrolClass::modIndex], 1);
    // The panel shows channel 1: its own wheels stay.
    EXPECT_EQ(main->controllers->pitchWheel->value, 64.0f);
    EXPECT_EQ(main->controllers->modWheel->value, 0.0f);

    // Closed, the keyboard's wheels are not heard.
    main->Action_AppBar(BarCode::keys);
    ASSERT_FALSE(state.pianoRaised);
    mod.mouseWheelMove(mouseAt(mod, 5, 5), wheelStep(1.0f));
    settle();
    EXPECT_TRUE(received().empty());
}

// The controllers panel's pitch wheel bends the panel's channel; queued for
// the screens, it moves the keyboard's wheel when that channel is the
// keyboard's, and nothing echoes back to the instrument.
TEST_F(PlayingSurfaceThreads, TheKeyboardsWheelFollowsTheControllersPanel)
{
    main->DISPLAY_Kontrols(true);
    openKeyboard();
    auto& panelWheel = *main->controllers->pitchWheel;
    auto& keyboardWheel = *main->keyboard->pitchWheel;

    dragWheel(panelWheel, 50, false);
    ASSERT_TRUE(pumpUntil([&] { return keyboardWheel.value == 74.0f; }));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xE0, 0x00, 74}}));
    panelWheel.mouseUp(mouseAt(panelWheel, 15, 50));
    ASSERT_TRUE(pumpUntil([&] { return keyboardWheel.value == 64.0f; }));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xE0, 0x00, 0x40}}));

    // On another channel the keyboard's wheel stays; the panel's miniature
    // of that channel follows.
    auto& button = *main->controllers->channelButtons[4];
    button.mouseDown(mouseAt(button, 10, 10));
    ASSERT_TRUE(pumpUntil([&] { return main->controllers->channel == 4; }));
    dragWheel(*main->controllers->modWheel, 30, true);
    ASSERT_TRUE(
        pumpUntil([&] { return main->controllers->miniatures[4]->values[KontrolClass::modIndex] == 30; }));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xB4, 0x01, 30}}));
    EXPECT_EQ(main->keyboard->modWheel->value, 0.0f);
}

// Controllers played on the instrument reach the shown panel through the
// screen manager: the faders of the channel shown and every miniature.
TEST_F(PlayingSurfaceThreads, ControllersFromTheInstrumentMoveTheShownPanel)
{
    main->DISPLAY_Kontrols(true);
    sim().sendUnrequested(porttest::blockOf({0xB0, 12, 80}));
    sim().sendUnrequested(porttest::blockOf({0xB2, 26, 85}));
    sim().sendUnrequested(porttest::blockOf({0xE3, 0x00, 0x20}));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return main->controllers->controls[0]->value == 80 &&
                   main->controllers->miniatures[2]->values[6] == 85 &&
                   main->controllers->miniatures[3]->values[KontrolClass::pitchIndex] == 0x20;
        }));
    EXPECT_EQ(main->controllers->miniatures[0]->values[0], 80);
    // Channel 3's controller 26 leaves channel 1's fader "G" at its own row's value.
    const juce::ScopedLock sl(state.stateLock);
    EXPECT_EQ(main->controllers->controls[6]->value, state.autoParam.Value(AutoParamTable::CcRow(0, 26)));
    EXPECT_NE(main->controllers->controls[6]->value, 85);
}

// Showing the controllers panel always lands on channel 1.
TEST_F(PlayingSurfaceThreads, TheControllersPanelOpensOnChannelOne)
{
    main->Action_AppBar(BarCode::controls);
    ASSERT_TRUE(up(main->controllers.get()));
    EXPECT_EQ(main->controllers->getBounds(), mainArea());
    auto& miniature = *main->controllers->miniatures[8];
    miniature.mouseDown(mouseAt(miniature, 30, 30));
    ASSERT_TRUE(pumpUntil([&] { return main->controllers->channel == 8; }));

    main->Action_AppBar(BarCode::mixer);
    EXPECT_FALSE(up(main->controllers.get()));
    main->Action_AppBar(BarCode::controls);
    EXPECT_EQ(main->controllers->channel, 0);
    EXPECT_TRUE(main->controllers->channelButtons[0]->value);
    EXPECT_FALSE(main->controllers->channelButtons[8]->value);
    EXPECT_EQ(main->controllers->controls[0]->id, AutoParamTable::CcRow(0, 12));
    EXPECT_TRUE(received().empty());
}

// The keyboard's own top band drags the drawer: dropped low it closes,
// dropped high it snaps open.
TEST_F(PlayingSurfaceThreads, TheTopBandOpensAndClosesTheDrawer)
{
    openKeyboard();
    auto& keyboard = *main->keyboard;
    auto& band = *keyboard.topStrip;
    keyboard.mouseDown(mouseAt(band, 100, 20));
    keyboard.mouseDrag(mouseAt(band, 100, 220));
    EXPECT_EQ(keyboard.getY(), main->KeyboardOpenY() + 200);
    keyboard.mouseUp(mouseAt(band, 100, 220));
    ASSERT_TRUE(pumpUntil([&] { return !state.pianoRaised; }));
    EXPECT_FALSE(keyboard.isVisible());

    openKeyboard();
    keyboard.mouseDown(mouseAt(band, 100, 20));
    keyboard.mouseDrag(mouseAt(band, 100, 100));
    EXPECT_EQ(keyboard.getY(), main->KeyboardOpenY() + 80);
    keyboard.mouseUp(mouseAt(band, 100, 100));
    settle();
    EXPECT_TRUE(state.pianoRaised);
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(keyboard.getBounds(), juce::Rectangle<int>(16, main->KeyboardOpenY(), 992, 460));
}
