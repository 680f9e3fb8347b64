#pragma once

#include "base/EventQueue.h"
#include "link/MidiCntrState.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Stands in for a panel whose own class has not landed yet (the channel
// panel): it shows its name, records its PanelId where the real panel does,
// answers the show and hide operations the screen manager calls, keeps the
// other calls it receives in `calls`, as "Name(a, b)", and reports CLOSE
// (code 13) on a click, so that panel showing, history and the dispatch work.
class StandInPanel : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // recordedId 0: the panel records nothing when shown.
    StandInPanel(MidiCntrState& state, int recordedId, const juce::String& name);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;

    void ShowMePrgSel(int channel, int x, int y, int w, int h);
    // Saves the bounds and parks the panel off-screen.
    void HideMe();

    // The calls the screen manager makes on the panel it shows and feeds.
    void DisplayMePrgSel(int channel, int program);
    void EngagePrgSel(int channel, int program);
    void Prg_Parameter_Changed(int row, int value);

    const int recordedId;
    const juce::String name;
    bool onScreen = false;
    int shownChannel = 0;
    juce::Rectangle<int> savedBounds;
    EventQueue events;
    juce::StringArray calls;

protected:
    MidiCntrState& state;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StandInPanel)
};
