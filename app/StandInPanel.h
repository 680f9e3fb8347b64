#pragma once

#include "base/EventQueue.h"
#include "link/MidiCntrState.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Stands in for a panel whose own class has not landed yet (the selectors,
// the editors, the import dialogs, the mixer, the controllers and keyboard
// panels): it shows its name, records its PanelId where the real panel does,
// answers the show, restore and hide operations the screen manager calls and
// reports CLOSE (code 13) on a click, so that panel showing and history work.
class StandInPanel : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // recordedId 0: the panel records nothing when shown.
    StandInPanel(MidiCntrState& state, int recordedId, const juce::String& name);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;

    // The show operations, by the signatures of the panels stood in for.
    void ShowMe(int x, int y, int w, int h);
    void ShowMe(int number, int x, int y, int w, int h); // a channel, or the setup editor's number
    void ShowMe();                                       // at the bounds it was placed at
    void SetPosition(int x, int y, int w, int h);
    void StpShowMe(int x, int y, int w, int h); // records nothing
    void ShowMePrgSel(int channel, int x, int y, int w, int h);
    void FxcShowMe(int channel, int slot, int x, int y, int w, int h, int chain);
    void FxEditShowMe(int channel, int slot, int x, int y, int w, int h, int chain);
    void RestoreMe();
    void RestoreMe(int number);
    void RestoreMe(int channel, juce::Array<int> area);

    // Saves the bounds and parks the panel off-screen.
    void HideMe();
    // A selector's choice of an item of the USER bank.
    void SelectUserItem(int item);

    const int recordedId;
    const juce::String name;
    bool onScreen = false;
    int shownChannel = 0;
    int shownSlot = 0;
    int shownChain = 0;
    int selectedUserItem = -1;
    juce::Rectangle<int> savedBounds;
    EventQueue events;

private:
    void Appear(juce::Rectangle<int> area, bool record);

    MidiCntrState& state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StandInPanel)
};
