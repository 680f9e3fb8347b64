#include "keyboard/KeyBrd.h"

#include "model/ParDes.h"

#include "TempAppFolder.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

// The keyboard panel without MIDI ports: its layout, its labels, the keys'
// pictures and the drawer drag of its top band.
namespace
{
class KeyBrdTest : public testing::Test
{
protected:
    cqstest::TempAppFolder folder{"keyboard"};
    MidiCntrState state;
    KeyBrd keyboard{state};
};
} // namespace

TEST_F(KeyBrdTest, ChildrenStandWhereThePanelPutsThem)
{
    EXPECT_EQ(keyboard.getBounds(), juce::Rectangle<int>(0, 0, 992, 460));
    EXPECT_TRUE(keyboard.isOpaque());
    EXPECT_EQ(keyboard.topStrip->getBounds(), juce::Rectangle<int>(0, 0, 1024, 51));
    EXPECT_EQ(keyboard.sideStrip->getBounds(), juce::Rectangle<int>(0, 51, 129, 400));
    EXPECT_EQ(keyboard.octaveStrip->getBounds(), juce::Rectangle<int>(360, 22, 322, 21));
    EXPECT_EQ(keyboard.channelLabel->getBounds(), juce::Rectangle<int>(878, 20, 84, 24));
    EXPECT_EQ(keyboard.touchButton->getBounds(), juce::Rectangle<int>(8, 70, 106, 22));
    EXPECT_EQ(keyboard.pitchWheel->getBounds(), juce::Rectangle<int>(12, 160, 44, 200));
    EXPECT_EQ(keyboard.modWheel->getBounds(), juce::Rectangle<int>(76, 160, 44, 200));
    EXPECT_EQ(keyboard.pitchWheel->value, 64.0f);
    EXPECT_TRUE(keyboard.pitchWheel->spring);
    EXPECT_EQ(keyboard.modWheel->value, 0.0f);
    EXPECT_FALSE(keyboard.modWheel->spring);

    ASSERT_EQ(keyboard.keys.size(), 24);
    int whites = 0;
    for (int i = 0; i < 24; ++i)
    {
        SCOPED_TRACE(i);
        const auto& key = *keyboard.keys[i];
        EXPECT_EQ(key.keyIndex, i);
        const bool black = key.keyType == PianoKeyBlack;
        EXPECT_EQ(key.getBounds(), black ? juce::Rectangle<int>(KeyBrd::keyTable[i].x, 61, 39, 237)
                                         : juce::Rectangle<int>(130 + 60 * whites++, 61, 60, 390));
        EXPECT_EQ(key.isAlwaysOnTop(), black);
        // The second octave's black keys lie 420 pixels right of the first's.
        if (black && i >= 12)
        {
            EXPECT_EQ(key.getX(), keyboard.keys[i - 12]->getX() + 420);
        }
    }
    EXPECT_EQ(whites, 14);

    ASSERT_EQ(keyboard.noteLabels.size(), 14);
    for (int j = 0; j < 14; ++j)
    {
        EXPECT_EQ(keyboard.noteLabels[j]->getBounds(), juce::Rectangle<int>(130 + 60 * j, 51, 60, 10));
        EXPECT_TRUE(keyboard.noteLabels[j]->isAlwaysOnTop());
    }
}

// Each label names the note of the white key under it as every other screen
// names notes (the editors' 60 is C4, their lowest key C-1), whichever two
// octaves the keys play.
TEST_F(KeyBrdTest, LabelsNameTheNotesTheKeysPlayAsTheEditorsDo)
{
    for (int octave : {0, 3, 5, 9})
    {
        SCOPED_TRACE(octave);
        keyboard.SetOctave(octave);
        EXPECT_EQ(state.keyboardOctave, octave);
        EXPECT_EQ(keyboard.octaveStrip->note, 12 * octave);
        EXPECT_EQ(keyboard.octaveStrip->octave, octave);
        for (const auto* label : keyboard.noteLabels)
        {
            const auto* key = *std::find_if(
                keyboard.keys.begin(), keyboard.keys.end(),
                [&](const PianoKey* k) { return k->keyType != PianoKeyBlack && k->getX() == label->getX(); });
            EXPECT_EQ(label->text, ParDes::KeyListCol(key->keyIndex + 12 * octave)) << key->keyIndex;
        }
    }
    keyboard.SetOctave(0);
    EXPECT_EQ(keyboard.noteLabels[0]->text, "C-1");
    EXPECT_EQ(keyboard.noteLabels[7]->text, "C0");
    keyboard.SetOctave(5);
    EXPECT_EQ(keyboard.noteLabels[0]->text, "C4");
}

TEST_F(KeyBrdTest, TheChannelLabelAndTouchButtonShowTheState)
{
    EXPECT_EQ(keyboard.channelLabel->text, "Channel  1");
    EXPECT_EQ(keyboard.touchButton->caption, "Touch Mode OFF");
    EXPECT_FALSE(keyboard.touchButton->showLED);

    // Opened with another channel, the label follows; so it does when the
    // drawer moves.
    state.midiChannel = 3;
    keyboard.ShowMe();
    EXPECT_EQ(keyboard.channelLabel->text, "Channel  3");
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_TRUE(keyboard.isAlwaysOnTop());
    state.midiChannel = 12;
    keyboard.setTopLeftPosition(16, 300);
    EXPECT_EQ(keyboard.channelLabel->text, "Channel  12");

    state.touchMode = true;
    KeyBrd touching(state);
    EXPECT_EQ(touching.touchButton->caption, "Touch Mode ON");
}

// The top band starts a drag at y 45 and above, beside the octave strip;
// the panel follows the pointer vertically and reports the release.
TEST_F(KeyBrdTest, TheTopBandDragsTheDrawer)
{
    auto& band = *keyboard.topStrip;
    keyboard.setBounds(16, 315, 992, 460);
    ChangeRecorder heard;
    keyboard.addChangeListener(&heard);

    struct Case
    {
        int x, y;
        bool drags;
    };
    // The strip spans x 360 to 682; its own edges do not count as inside.
    const Case cases[] = {{100, 45, true},  {100, 46, false}, {100, 0, true},
                          {360, 10, true},  {361, 10, false}, {400, 44, false},
                          {681, 10, false}, {682, 10, true},  {900, 5, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        keyboard.mouseDown(mouseAt(band, c.x, c.y));
        EXPECT_EQ(keyboard.dragging, c.drags);
        keyboard.mouseUp(mouseAt(band, c.x, c.y));
        EXPECT_FALSE(keyboard.dragging);
    }

    // A release without moving still reports.
    heard.sources.clear();
    keyboard.messageCode = 0;
    keyboard.mouseDown(mouseAt(band, 100, 20));
    keyboard.mouseUp(mouseAt(band, 100, 20));
    EXPECT_EQ(keyboard.messageCode, 126);
    EXPECT_TRUE(pumpUntil([&] { return !heard.sources.empty(); }));

    // Dragged 100 pixels up, only vertically.
    keyboard.mouseDown(mouseAt(band, 100, 20));
    keyboard.mouseDrag(mouseAt(band, 150, -80));
    EXPECT_EQ(keyboard.getPosition(), juce::Point<int>(16, 215));
    keyboard.mouseDrag(mouseAt(band, 150, 30));
    EXPECT_EQ(keyboard.getPosition(), juce::Point<int>(16, 225));

    // A press that is no drag moves nothing and reports nothing.
    heard.sources.clear();
    keyboard.mouseUp(mouseAt(band, 150, 20));
    keyboard.messageCode = 0;
    keyboard.mouseDown(mouseAt(band, 100, 46));
    keyboard.mouseDrag(mouseAt(band, 100, 0));
    keyboard.mouseUp(mouseAt(band, 100, 0));
    EXPECT_EQ(keyboard.getPosition(), juce::Point<int>(16, 225));
    EXPECT_EQ(keyboard.messageCode, 0);
    keyboard.removeChangeListener(&heard);
}

// A press on the octave strip is the strip's own, never a drag.
TEST_F(KeyBrdTest, APressOnTheStripMovesTheWindowNotTheDrawer)
{
    auto& strip = *keyboard.octaveStrip;
    strip.mouseDown(mouseAt(strip, 181, 5));
    EXPECT_FALSE(keyboard.dragging);
    EXPECT_EQ(strip.note, 60);
    // The keys move only when the strip is released.
    EXPECT_EQ(state.keyboardOctave, 3);
}

TEST_F(KeyBrdTest, KeysTypesAndVelocities)
{
    // A pad always plays at 100; an unknown type leaves the key unplaced.
    EXPECT_EQ(PianoKey::Velocity(PianoKeyPad, 0), 100);
    EXPECT_EQ(PianoKey::Velocity(PianoKeyPad, 99), 100);
    PianoKey pad(state);
    pad.InitializeMe(0, PianoKeyPad, 5, 6);
    EXPECT_EQ(pad.getBounds(), juce::Rectangle<int>(5, 6, 100, 100));
    PianoKey odd(state);
    odd.InitializeMe(0, 7, 5, 6);
    EXPECT_TRUE(odd.getBounds().isEmpty());

    // The picture shows the sound: the pressed picture while sounding.
    auto& key = *keyboard.keys[0];
    const auto up = snapshot(key);
    EXPECT_FALSE(key.paintedDown);
    key.NoteON(241);
    const auto down = snapshot(key);
    EXPECT_TRUE(key.paintedDown);
    int differing = 0;
    for (int y = 0; y < 390; y += 5)
        for (int x = 0; x < 60; x += 5)
            if (up.getPixelAt(x, y) != down.getPixelAt(x, y)) ++differing;
    EXPECT_GT(differing, 50);
    key.NoteOFF();
    snapshot(key);
    EXPECT_FALSE(key.paintedDown);

    // A sounding pad shows a lit square over its picture.
    const auto padUp = snapshot(pad);
    pad.NoteON(50);
    EXPECT_EQ(pad.velocity, 100);
    const auto padDown = snapshot(pad);
    EXPECT_NE(padUp.getPixelAt(50, 50), padDown.getPixelAt(50, 50));
}
