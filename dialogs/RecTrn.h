#pragma once

#include "ProgBar.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The panel from which the user starts a bulk receive (or transmit) of stored
// objects: one button per object type opens the transfer dialog modally over
// the panel; while it is open, own SysEx goes to the object-protocol client.
// When a dialog closes, the panel's status line tells how far its receive
// got. Reports CLOSE to its owner with eventCode 1111.
class RecTrn : public juce::Component,
               public juce::ChangeListener,
               public juce::ChangeBroadcaster,
               private juce::Timer
{
public:
    static constexpr int closeCode = 1111;
    static constexpr int closeDelayMs = 200;

    explicit RecTrn(MidiCntrState& state);
    ~RecTrn() override;

    void ShowMe(int width, int height, int dir);
    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Escape closes the panel as CLOSE does.
    bool keyPressed(const juce::KeyPress& key) override;

    void showProgressBar(bool show, int objType, int dir, int = 0);
    void hideProgressBar();

    MidiCntrState* midiState;
    int direction = ProgBar::receive;
    std::unique_ptr<ProgBar> progBar;
    // CLOSE, All Objects, Programs, Multi, FX Chains, Key Maps.
    juce::OwnedArray<ZivBut> buttons;
    int eventCode = 0;
    juce::Label statusLabel;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RecTrn)
};
