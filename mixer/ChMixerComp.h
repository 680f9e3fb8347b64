#pragma once

#include "MixButt.h"
#include "Mixer_Channel.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/EventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The mixer: the sixteen MIDI channels side by side, each a strip of controls
// bound to its channel rows of the host-automation table, under a header row
// of program slots. It keeps no values of its own: it shows the table (the
// sends in the unit the program editor shows them in), and every change a
// control proposes goes through the processor's PARAM_CHANGE. In every mode
// a header slot names its channel's own program, the one its click opens the
// program browser on.
//
// Words it posts in `events` for the screen manager:
// - code 12, group 11 (programs), sub the channel: a header slot was clicked;
// - code 12, group 0, 3 or 6 (Insert, Aux 1, Aux 2 chain), sub the channel:
//   a strip's FX-chain slot changed.
class ChMixerComp : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int backgroundWidth = 984;
    static constexpr int backgroundHeight = 678;
    // Sixteen strips at their pitch span this many pixels.
    static constexpr int stripsWidth = 974;
    static constexpr int codeSelector = 12;

    // Builds the header and the strips; hidden. The background is rendered
    // when it is first painted, so building the mixer costs the start little.
    explicit ChMixerComp(PlugQSAudioProcessor& processor);

    void paint(juce::Graphics&) override {}
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Show, hide and restore; showing records the mixer as the current panel.
    void ShowMe();
    void HideMe();
    void RestoreMe();
    // The strips centred in the width; a panel narrower than the strips cuts
    // the last ones off.
    void SetPosition(int x, int y, int w, int h);

    // Applies one word addressed to a channel row: id k and sub the channel
    // give row sub * 16 + k. Codes 1 and 7 carry the value, code 4 asks for
    // the row's value menu, whose pick is applied once it is made; other
    // codes are ignored.
    void Action(EventWord word);
    // Sets a channel row through the processor and shows it.
    void Apply(int row, int value);

    // Shows a changed channel row; other rows, and rows k 14 and 15, change
    // nothing. A program row refreshes its slot and the whole strip.
    void Parameter_Change(int row, int value);
    // Every program slot and through it every strip, from the table.
    void Get_GUI();
    void Get_GUI_Channel(int channel);
    void Program_Changing(int row, int value);
    void Parameter_Changing(int row, int value);
    // The rack, the strip frames and the gloss behind the strips, rendered on
    // the first call.
    const juce::Image& Background();

    PlugQSAudioProcessor& processor;
    MidiCntrState& state;
    juce::Image background;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    EventQueue events;
    MixButt header;
    juce::OwnedArray<Mixer_Channel> channels;
    int controlsPerStrip = 0;
    int stripOffset = 0;

private:
    void SetBackGround();
    void SetInitial();
    void Record();
    int RowValue(int row) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChMixerComp)
};
