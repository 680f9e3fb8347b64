#pragma once

#include "OctaveKeyClass.h"
#include "PianoKey.h"
#include "WheelCnt.h"
#include "i_Image.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The on-screen keyboard, a drawer that slides up over the lower part of the
// main area: two octaves of keys that play the instrument directly on the
// keyboard's MIDI channel, the octave strip that picks which two octaves,
// the pitch and modulation wheels (which the screen manager reads and sends),
// the channel label with its channel menu and the touch-mode button.
//
// The panel reports two things upward, each by setting messageCode and
// broadcasting: the end of a drag of its top band (126), after which the
// screen manager opens or closes the drawer by where it was dropped, and a
// channel chosen in its menu (129), which the browser and the channel panel
// on show follow.
class KeyBrd : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int width = 992;
    static constexpr int height = 460;
    static constexpr int keyCount = 24;
    static constexpr int labelCount = 14;
    static constexpr int dragReleased = 126;
    // A press on the top band at or above this y, beside the octave strip,
    // starts a drag.
    static constexpr int dragBandBottom = 45;

    // Builds every child and starts at octave 3.
    explicit KeyBrd(MidiCntrState& state);
    ~KeyBrd() override;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void moved() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // The keys play octave o; the strip shows it and the labels name it.
    void SetOctave(int octave);
    // A note-off for every note on the keyboard's channel.
    void NotesAllOff();
    // The channel menu at the channel label.
    void PopChannel();
    // Recaptions the channel label and brings the panel in front, visible.
    void ShowMe();
    // The label names the keyboard's channel.
    void CaptionChannel();

    // The key index, type and x of each key, left to right.
    struct KeySpec
    {
        int type, x;
    };
    static const KeySpec keyTable[keyCount];

    MidiCntrState& state;
    bool dragging = false;
    int messageCode = 0;
    int dragStartY = 0;
    std::unique_ptr<i_Image> topStrip, sideStrip;
    juce::OwnedArray<PianoKey> keys;
    std::unique_ptr<OctaveKeyClass> octaveStrip;
    std::unique_ptr<WheelCnt> pitchWheel, modWheel;
    juce::OwnedArray<ZivLabel> noteLabels;
    std::unique_ptr<ZivLabel> channelLabel;
    std::unique_ptr<ZivBut> touchButton;

private:
    bool InDragBand(juce::Point<int> p) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyBrd)
};
