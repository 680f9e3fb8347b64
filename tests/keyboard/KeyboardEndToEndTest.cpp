#include "app/SimulatorProcessorFixture.h"
#include "base/MenuRunner.h"
#include "base/OwnSysEx.h"
#include "keyboard/KeyBrd.h"
#include "widgets/WidgetTestSupport.h"

// The on-screen keyboard on a processor whose ports are the instrument
// simulator's: what its keys, octave strip and channel menu send, byte by byte.
namespace
{
using simproc::Bytes;
using simproc::sim;

class KeyboardThreads : public simproc::SimulatorProcessorTest
{
protected:
    void SetUp() override
    {
        SimulatorProcessorTest::SetUp();
        keyboard = std::make_unique<KeyBrd>(state());
    }

    void TearDown() override
    {
        MenuRunner::SetAnswererForTests({});
        keyboard.reset();
        SimulatorProcessorTest::TearDown();
    }

    PianoKey& key(int index) { return *keyboard->keys[index]; }
    void press(int index, int y) { key(index).mouseDown(mouseAt(key(index), 20, y)); }
    void release(int index) { key(index).mouseUp(mouseAt(key(index), 20, 100)); }
    void hover(int index) { key(index).mouseMove(mouseAt(key(index), 20, 200)); }
    void leave(int index) { key(index).mouseExit(mouseAt(key(index), 20, 200)); }

    // A press and release on the octave strip at x, and the keyboard's answer.
    void clickStrip(int x)
    {
        auto& strip = *keyboard->octaveStrip;
        ChangeRecorder heard;
        strip.addChangeListener(&heard);
        strip.mouseDown(mouseAt(strip, x, 10));
        strip.mouseUp(mouseAt(strip, x, 10));
        EXPECT_TRUE(pumpUntil([&] { return !heard.sources.empty(); }));
        strip.removeChangeListener(&heard);
    }

    // The channel menu answered with the item, through a click on the label.
    juce::StringArray chooseChannel(int item)
    {
        juce::StringArray items;
        bool asked = false;
        MenuRunner::SetAnswererForTests(
            [&](const juce::PopupMenu& menu)
            {
                for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) items.add(it.getItem().text);
                asked = true;
                return item;
            });
        auto& label = *keyboard->channelLabel;
        label.mouseDown(mouseAt(label, 10, 10));
        EXPECT_TRUE(pumpUntil([&] { return asked; }));
        MenuRunner::SetAnswererForTests({});
        return items;
    }

    std::unique_ptr<KeyBrd> keyboard;
};
} // namespace

// At the start, octave 3 and channel 1: the lowest white key pressed where
// it plays loudest sends C2 (36) at full velocity, and its release the note-off.
TEST_F(KeyboardThreads, TheLowestKeyPlaysTheOctavesFirstNote)
{
    ASSERT_EQ(state().keyboardOctave, 3);
    ASSERT_EQ(state().midiChannel, 1);
    press(0, 241);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 0x24, 0x7F}}));
    release(0);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x80, 0x24, 0x00}}));

    // The highest key plays note 59.
    press(23, 241);
    release(23);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 59, 0x7F}, {0x80, 59, 0x00}}));
}

// Velocity follows how far down the key it is pressed; the lowest 19 pixels
// of a white key play nothing.
TEST_F(KeyboardThreads, VelocityFollowsTheHeightOfThePress)
{
    struct Case
    {
        int key, y, velocity; // velocity 0: nothing is sent
    };
    const Case cases[] = {
        {0, 0, 5},     {0, 50, 5},   {0, 114, 5}, {0, 115, 5},   {0, 200, 86}, {0, 241, 127},
        {0, 242, 126}, {0, 300, 68}, {0, 363, 5}, {0, 370, 5},   {0, 371, 0},  {0, 380, 0},
        {0, 389, 0},   {1, 2, 5},    {1, 64, 64}, {1, 127, 127}, {1, 200, 54}, {1, 236, 18},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " at y " << c.y);
        const int note = 36 + c.key;
        press(c.key, c.y);
        EXPECT_EQ(key(c.key).velocity, c.velocity);
        release(c.key);
        const auto expected = c.velocity == 0 ? std::vector<Bytes>{}
                                              : std::vector<Bytes>{{0x90, note, c.velocity}, {0x80, note, 0}};
        EXPECT_EQ(received(), expected);
        EXPECT_FALSE(key(c.key).sounding);
    }
}

// A key sounds once per press: a move or a second press while it sounds
// changes nothing, and of exit and release only the first sends the note-off.
TEST_F(KeyboardThreads, AKeySendsOneNoteOffPerNoteOn)
{
    press(4, 241);
    press(4, 300);
    hover(4);
    leave(4);
    release(4);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 40, 127}, {0x80, 40, 0}}));
    EXPECT_FALSE(state().touchKeyDown);

    // Released first, the exit that follows sends nothing.
    press(4, 241);
    release(4);
    leave(4);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 40, 127}, {0x80, 40, 0}}));
}

// Touch mode on: moving the pointer across the keys plays each one from the
// first move over it until the pointer leaves. Off, the same sweep is silent.
TEST_F(KeyboardThreads, TouchModePlaysKeysUnderThePointer)
{
    const int sweep[] = {0, 1, 2, 3, 4};
    const auto sweepKeys = [&]
    {
        for (int k : sweep)
        {
            hover(k);
            hover(k);
            leave(k);
        }
    };
    sweepKeys();
    EXPECT_TRUE(received().empty());

    auto& button = *keyboard->touchButton;
    EXPECT_EQ(button.caption, "Touch Mode OFF");
    button.mouseDown(mouseAt(button, 10, 10));
    button.mouseUp(mouseAt(button, 10, 10));
    ASSERT_TRUE(pumpUntil([&] { return state().touchMode; }));
    EXPECT_EQ(button.caption, "Touch Mode ON");

    sweepKeys();
    // At y 200 a white key plays 86, a black key 54.
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 36, 86},
                                              {0x80, 36, 0},
                                              {0x90, 37, 54},
                                              {0x80, 37, 0},
                                              {0x90, 38, 86},
                                              {0x80, 38, 0},
                                              {0x90, 39, 54},
                                              {0x80, 39, 0},
                                              {0x90, 40, 86},
                                              {0x80, 40, 0}}));

    // A press in touch mode leaves the touch flag alone.
    press(2, 241);
    EXPECT_FALSE(state().touchKeyDown);
    release(2);
    EXPECT_EQ(received().size(), 2u);

    button.mouseDown(mouseAt(button, 10, 10));
    ASSERT_TRUE(pumpUntil([&] { return !state().touchMode; }));
    EXPECT_EQ(button.caption, "Touch Mode OFF");
    sweepKeys();
    EXPECT_TRUE(received().empty());
}

// Releasing the octave strip moves the keys to the octave under the window
// and sends a note-off for every note of the channel, even when the octave
// stays the same.
TEST_F(KeyboardThreads, TheOctaveStripSilencesTheChannelAndMovesTheKeys)
{
    // One octave right of the pointer's white key: x 121 is strip position
    // 100.8, the window's start 75.8, which is note 36.
    clickStrip(121);
    EXPECT_EQ(state().keyboardOctave, 3);
    auto sent = received();
    ASSERT_EQ(sent.size(), 128u);
    for (int n = 0; n < 128; ++n) EXPECT_EQ(sent[static_cast<size_t>(n)], (Bytes{0x80, n, 0}));

    // Octave 5: x 181 is strip position 150.8, the window's start 125.8.
    clickStrip(181);
    EXPECT_EQ(state().keyboardOctave, 5);
    EXPECT_EQ(keyboard->octaveStrip->note, 60);
    EXPECT_EQ(keyboard->noteLabels[0]->text, "C4");
    EXPECT_EQ(keyboard->noteLabels[13]->text, "B5");
    EXPECT_EQ(received().size(), 128u);
    press(0, 241);
    release(0);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 60, 127}, {0x80, 60, 0}}));
}

// At octave 9 the four highest keys would play notes 128 to 131: they send
// nothing, though they still look pressed.
TEST_F(KeyboardThreads, NotesAboveTheRangeAreNotSent)
{
    keyboard->SetOctave(9);
    press(19, 241);
    press(20, 241);
    EXPECT_TRUE(key(20).sounding);
    release(19);
    release(20);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 127, 127}, {0x80, 127, 0}}));
}

// The channel menu: sixteen channels; choosing the sixteenth tells the
// instrument and the keys play on channel 16. Dismissing it changes nothing.
TEST_F(KeyboardThreads, TheChannelMenuMovesTheKeysToAnotherChannel)
{
    const auto items = chooseChannel(0);
    ASSERT_EQ(items.size(), 16);
    EXPECT_EQ(items[0], "Channel 1");
    EXPECT_EQ(items[15], "Channel 16");
    EXPECT_EQ(state().midiChannel, 1);
    EXPECT_TRUE(received().empty());

    chooseChannel(16);
    EXPECT_EQ(state().midiChannel, 16);
    EXPECT_EQ(keyboard->channelLabel->text, "Channel  16");
    const auto sent = received();
    ASSERT_EQ(sent.size(), 1u);
    const auto commands = sim().getShortCommands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().type, OwnSysEx::CHANGE_CHANNEL);
    EXPECT_EQ(commands.back().channel, 15);

    press(0, 241);
    release(0);
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x9F, 36, 127}, {0x8F, 36, 0}}));
}

// A key held while the octave or the channel changes is released where it
// was played, so no note is left sounding on the instrument.
TEST_F(KeyboardThreads, NoNoteSticksWhenOctaveOrChannelChangesUnderAHeldKey)
{
    std::vector<Bytes> all;
    const auto collect = [&]
    {
        const auto got = received();
        all.insert(all.end(), got.begin(), got.end());
        return got;
    };

    press(0, 241);
    keyboard->SetOctave(5);
    release(0);
    EXPECT_EQ(collect(), (std::vector<Bytes>{{0x90, 36, 127}, {0x80, 36, 0}}));

    press(2, 241);
    chooseChannel(2);
    release(2);
    EXPECT_EQ(collect().back(), (Bytes{0x80, 62, 0}));

    // Touch mode: a key sounding under the pointer while the channel changes.
    state().touchMode = true;
    hover(4);
    chooseChannel(3);
    keyboard->SetOctave(2);
    leave(4);
    press(4, 241);
    release(4);
    EXPECT_EQ(collect().back(), (Bytes{0x82, 28, 0}));

    EXPECT_TRUE(simproc::soundingNotes(all).empty());
}
