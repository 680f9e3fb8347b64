#pragma once

#include "KontrolClass.h"
#include "WheelCnt.h"
#include "app/PlugQSAudioProcessor.h"
#include "controls/ZivCont.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The controllers panel: nine faders (controllers 12, 13 and 22 to 28,
// captioned "A" to "I" over the organ drawbar footages) and a pitch-bend and a
// modulation wheel for one MIDI channel at a time, sixteen channel buttons,
// and sixteen miniatures that show every channel's positions at a glance.
//
// The faders are bound to the channel's controller rows of the
// host-automation table: a move goes through the processor's PARAM_CHANGE,
// which stores, sends and queues it for the screens. The wheels send pitch
// bend and controller 1 themselves and queue them, so the keyboard's wheels
// follow. The panel follows changes made elsewhere through the calls the
// screen manager makes on it; it reports nothing upward. Its channel is its
// own, independent of the keyboard's.
class kontrols : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int contentWidth = 950;
    static constexpr int contentHeight = 250;
    static constexpr int faderCount = 9;
    static constexpr int channelCount = 16;

    // Builds the wheels, faders, channel buttons and miniatures, bound to
    // channel 1 and not yet placed.
    explicit kontrols(PlugQSAudioProcessor* processor);

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // The content centred in the width, 20 pixels down; the miniatures below.
    void SetPosition(int x, int y, int w, int h);
    // Show, hide and restore; showing records the panel as the current one.
    void ShowMe();
    void HideMe();
    void RestoreMe();

    // Shows channel c (0-15): its button lit, the faders bound to its rows
    // and showing them, the wheels showing its miniature's. Sends nothing.
    void ChangeChannel(int c);
    // A new value of a table row: on the faders when it is a slider row of
    // the channel shown, on its channel's miniature when it is any
    // channel's slider row; other rows change nothing.
    void Parameter_Change(int row, int value);
    // Every channel's slider rows from the table (not the wheels).
    void Get_GUI();
    // A wheel value of channel c from elsewhere: the panel's wheel when c is
    // shown, always c's miniature; channels outside 0-15 are ignored.
    void Wheel_Pb_Change(int c, int v);
    void Wheel_Md_Change(int c, int v);
    // The panel's own wheels: pitch bend v x 128 or controller 1 on channel
    // c (0-15), queued for the screens.
    void Wheel_Pb_Action(int c, int v);
    void Wheel_Md_Action(int c, int v);
    // k when the row is slider k of channel c, else -1.
    static int GetPANELcntIndex(int c, int row);

    // One fader word: a drag (code 1) is shown when it is for the channel
    // shown, then applied; other codes (a mouse-wheel step) are dropped.
    void Action(EventWord word);

    // The captions above and below the faders, and the miniatures' rows.
    static const char* const topCaptions[faderCount];
    static const char* const bottomCaptions[faderCount];
    static constexpr int miniatureRowY[4] = {260, 356, 452, 544};

    PlugQSAudioProcessor* processor;
    MidiCntrState& state;
    juce::Rectangle<int> savedBounds;
    juce::Array<int> faderX;
    int channel = 0;
    std::unique_ptr<WheelCnt> pitchWheel, modWheel;
    float scale = 1.0f;
    int offsetX = 0;
    int offsetY = 20;
    juce::OwnedArray<KontrolClass> miniatures;
    juce::OwnedArray<ZivBut> channelButtons;
    juce::OwnedArray<ZivCont> controls;
    juce::Image wheelShadow;
    // The content's backdrop; it never changes, so it is drawn once.
    juce::Image backdrop;
    bool shown = false;

private:
    juce::Image BackDrop();
    void MakeRackPanel(juce::Graphics& g, int x, int y, int w, int h);
    void Record();
    int RowValue(int row) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(kontrols)
};
