#pragma once

#include "link/MidiCntrState.h"
#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One pad of the kit view. It plays its note on the current MIDI channel from
// the moment the pointer moves over it or presses it until the pointer leaves
// it, and its light follows 40 ms after each change. In configuration mode
// the pointer's entry is reported with a plain change message, so the kit
// view can show the pad's settings.
class i_DmPad : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer, public i_DmPadArt
{
public:
    // The kit view's backdrop, which the pad also lies on.
    static constexpr juce::uint32 backdrop = 0xff17191c;
    // Pointer positions further down than this play nothing.
    static constexpr int lowestPlayingY = 370;
    static constexpr int playingVelocity = 100;
    static constexpr int lightDelayMs = 40;

    explicit i_DmPad(MidiCntrState& state);
    // A pad taken away while it sounds ends its note.
    ~i_DmPad() override;

    // Keeps the name and the note and places the pad.
    void InitializeMe(int x, int y, int w, int h, const juce::String& name, int note);

    void NoteON(int y);
    void NoteOFF();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;

    juce::String name;
    int note = 0;
    // The velocity of the sounding note; 0 while silent.
    int velocity = 0;
    // The state the last paint showed.
    bool lit = false;
    bool sounding = false;
    bool configMode = false;

    void timerCallback() override;

private:
    MidiCntrState& state;
    juce::Image padImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_DmPad)
};
