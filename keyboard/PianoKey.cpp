/*
 * Turns mouse events on one key into note-on and note-off messages and shows the key up or down.
 * NoteON and NoteOFF are the two places where a note changes state, and the sounding flag keeps
 * them paired. Both restart a one-shot timer, whose callback repaints if the picture no longer
 * matches the sound. The touch flags live in the shared state, so a press on one key affects how
 * the others treat the pointer.
 */
#include "PianoKey.h"

namespace
{
juce::Image load(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace

PianoKey::PianoKey(MidiCntrState& s) : state(s)
{
    setOpaque(true);
}

void PianoKey::InitializeMe(int index, int type, int x, int y)
{
    keyIndex = index;
    keyType = type;
    switch (type)
    {
    case PianoKeyWhite:
        upPicture = load(keyWhiteUp_png, keyWhiteUp_pngSize);
        downPicture = load(keyWhiteDn_png, keyWhiteDn_pngSize);
        setBounds(x, y, 60, 390);
        break;
    case PianoKeyBlack:
        upPicture = load(keyBlackUp_png, keyBlackUp_pngSize);
        downPicture = load(keyBlackDn_png, keyBlackDn_pngSize);
        setBounds(x, y, 39, 237);
        break;
    case PianoKeyPad:
        // A pad has no down picture; paint lays a translucent tint over this one instead.
        upPicture = load(padImg_png, padImg_pngSize);
        setBounds(x, y, 100, 100);
        break;
    default:
        break;
    }
}

int PianoKey::Velocity(int type, int y)
{
    if (y > lowestPlayingY) return 0;
    int v = 100;
    if (type == PianoKeyWhite)
        // The upper part of a white key lies under the black keys.
        v = juce::jmax(0, y - 114);
    else if (type == PianoKeyBlack)
        v = y;
    // Loudest in the middle of the playing area, softer towards the bottom.
    if (v > 127) v = 254 - v;
    // On a white key y = 214 gives 100, y = 300 gives 186 and folds back to 68, and y = 370 folds
    // to -2 and is raised to 5. The floor of 5 keeps a playing press apart from the 0 that means
    // no note.
    return juce::jlimit(5, 127, v);
}

void PianoKey::NoteON(int y)
{
    // mouseMove calls this repeatedly while the pointer crosses the key, so a sounding key must
    // not start its note again.
    if (sounding) return;
    const int v = Velocity(keyType, y);
    if (v == 0) return;
    velocity = v;
    // Key 4 at octave 3 plays note 40; the number is stored because NoteOFF must not compute it
    // again from a changed octave.
    soundingNote = keyIndex + 12 * state.keyboardOctave;
    soundingChannel = state.midiChannel;
    state.Send_NoteOn_Message(soundingChannel, soundingNote, velocity, true, false);
    sounding = true;
    startTimer(pictureDelayMs);
}

void PianoKey::NoteOFF()
{
    if (!sounding) return;
    velocity = 0;
    state.Send_NoteOff_Message(soundingChannel, soundingNote, true, false);
    sounding = false;
    startTimer(pictureDelayMs);
}

void PianoKey::mouseDown(const juce::MouseEvent& e)
{
    NoteON(e.y);
    if (!state.touchMode) state.touchKeyDown = true;
}

void PianoKey::mouseMove(const juce::MouseEvent& e)
{
    // With touch mode on, moving over a key is enough to play it; otherwise a key must be held
    // down somewhere.
    if (state.touchMode || state.touchKeyDown) NoteON(e.y);
}

void PianoKey::mouseExit(const juce::MouseEvent&)
{
    if (state.touchMode || state.touchKeyDown) NoteOFF();
}

void PianoKey::mouseUp(const juce::MouseEvent&)
{
    if (!state.touchMode) state.touchKeyDown = false;
    NoteOFF();
}

void PianoKey::timerCallback()
{
    stopTimer();
    // After a tap shorter than the delay both flags are false again, and nothing is redrawn.
    if (paintedDown != sounding) repaint();
}

void PianoKey::paint(juce::Graphics& g)
{
    paintedDown = sounding;
    if (keyType == PianoKeyPad)
    {
        g.drawImageAt(upPicture, 0, 0);
        if (!sounding) return;
        g.setColour(juce::Colour(0x5599ffff));
        g.fillRoundedRectangle(5.0f, 5.0f, 90.0f, 90.0f, 5.0f);
        return;
    }
    g.drawImageAt(sounding ? downPicture : upPicture, 0, 0);
}
