#pragma once

#include "link/MidiCntrState.h"
#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What a key looks like and how its velocity follows the press.
enum PianoKeyType
{
    PianoKeyWhite = 0, // 60 x 390
    PianoKeyBlack = 1, // 39 x 237
    PianoKeyPad = 2    // 100 x 100, always velocity 100
};

// One key of the on-screen keyboard. It plays note keyIndex + 12 x the
// keyboard's octave on the keyboard's MIDI channel, with a velocity taken from
// how far down the key it is pressed, and talks to the instrument itself.
// The note and channel of a sounding note are kept, so its note-off goes
// where its note-on went even when the octave or the channel changed since.
// The picture follows the sound through a 40 ms timer, so a short tap does
// not flicker.
class PianoKey : public juce::Component,
                 public juce::ChangeBroadcaster,
                 private juce::Timer,
                 public PianoKeyArt
{
public:
    // A press below this y (the key's lowest pixels) plays nothing.
    static constexpr int lowestPlayingY = 370;
    static constexpr int pictureDelayMs = 40;

    explicit PianoKey(MidiCntrState& state);

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;

    // Loads the type's pictures and places the key at (x, y) in its size; an
    // unknown type leaves it unplaced.
    void InitializeMe(int keyIndex, int keyType, int x, int y);

    // Plays the key pressed at y (key pixels from its top edge); nothing
    // below the playing area or while the key already sounds.
    void NoteON(int y);
    // Releases a sounding key.
    void NoteOFF();

    // The velocity of a press at y on a key of the type; 0 for none.
    static int Velocity(int keyType, int y);

    bool paintedDown = false;
    bool sounding = false;
    int keyIndex = 0;
    int velocity = 0;
    int keyType = PianoKeyWhite;
    juce::Image upPicture, downPicture;

private:
    void timerCallback() override;

    MidiCntrState& state;
    int soundingNote = 0;
    int soundingChannel = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PianoKey)
};
