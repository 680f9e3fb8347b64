/*
 * Turns pointer movement over a pad into one note-on and one note-off, and draws the pad's light.
 * NoteON and NoteOFF flip `sounding` and start a timer; its callback repaints when `sounding`
 * differs from `lit`, the state paint last drew.
 */
#include "progedit/i_DmPad.h"

i_DmPad::i_DmPad(MidiCntrState& s) : state(s)
{
    setOpaque(true);
}

i_DmPad::~i_DmPad()
{
    // The pointer can't leave a pad that no longer exists, so no mouseExit would end the note.
    NoteOFF();
}

void i_DmPad::InitializeMe(int x, int y, int w, int h, const juce::String& padName, int padNote)
{
    name = padName;
    note = padNote;
    padImage = juce::ImageCache::getFromMemory(padImg_png, padImg_pngSize);
    setBounds(x, y, w, h);
}

void i_DmPad::NoteON(int y)
{
    // Each further mouse move calls this again; `sounding` keeps the note from being struck
    // repeatedly.
    if (y > lowestPlayingY || sounding) return;
    velocity = playingVelocity;
    state.Send_NoteOn_Message(state.midiChannel, note, velocity, true, false);
    sounding = true;
    startTimer(lightDelayMs);
}

void i_DmPad::NoteOFF()
{
    if (!sounding) return;
    velocity = 0;
    state.Send_NoteOff_Message(state.midiChannel, note, true, false);
    sounding = false;
    startTimer(lightDelayMs);
}

void i_DmPad::timerCallback()
{
    stopTimer();
    // A note that starts and ends within the delay restarts the timer and then needs no repaint.
    if (lit != sounding) repaint();
}

void i_DmPad::paint(juce::Graphics& g)
{
    // The pad is opaque but its picture has round corners and may be smaller
    // than the pad: the backdrop fills the rest.
    g.fillAll(juce::Colour(backdrop));
    g.drawImage(padImage, 0, 0, 100, 100, 0, 0, 100, 100);
    if (sounding)
    {
        g.setColour(juce::Colour(0x5599ffff));
        g.fillRoundedRectangle(5.0f, 5.0f, 90.0f, 90.0f, 5.0f);
    }
    lit = sounding;
}

void i_DmPad::mouseDown(const juce::MouseEvent& e)
{
    NoteON(e.y);
}

void i_DmPad::mouseMove(const juce::MouseEvent& e)
{
    NoteON(e.y);
}

void i_DmPad::mouseEnter(const juce::MouseEvent&)
{
    if (configMode) sendChangeMessage();
}

void i_DmPad::mouseExit(const juce::MouseEvent&)
{
    NoteOFF();
}
