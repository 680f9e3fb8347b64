#pragma once

#include "base/EventQueue.h"
#include "link/MidiCntrState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A part of a panel not written yet (a list grid): it keeps the calls it
// receives in `calls`, as "Name(a, b)", and the state the screen manager reads
// back.
class StandInPart
{
public:
    void SetParams(int selType, int channel);
    void SelectItem(int number, bool notify);

    juce::StringArray calls;
    int selectedItem = 0;
};

// Stands in for a panel whose own class has not landed yet (the selectors,
// the editors, the import dialogs): it shows its name, records its PanelId
// where the real panel does, answers the show, restore and hide operations
// the screen manager calls, keeps the other calls it receives in `calls` and
// reports CLOSE (code 13) on a click, so that panel showing, history and the
// dispatch work.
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
    void ShowMePrgSel(int channel, int x, int y, int w, int h);
    void FxcShowMe(int channel, int slot, int x, int y, int w, int h, int chain);
    void FxEditShowMe(int channel, int slot, int x, int y, int w, int h, int chain);
    void RestoreMe();

    // Saves the bounds and parks the panel off-screen.
    void HideMe();

    // The calls the screen manager makes on the panels it shows and feeds.
    void SortBank(int mode, int value);
    void MakeBanks();
    void MakeBanks(int type);
    void DisplayMePrgSel(int channel, int program);
    void EngagePrgSel(int channel, int program);
    void UpdateMe(int channel, int slot, int chain);
    void Prg_Parameter_Changed(int row, int value);

    const int recordedId;
    const juce::String name;
    bool onScreen = false;
    int shownChannel = 0;
    int shownSlot = 0;
    int shownChain = 0;
    juce::Rectangle<int> savedBounds;
    EventQueue events;
    // The list grid of a selector or an import dialog.
    std::unique_ptr<StandInPart> grid = std::make_unique<StandInPart>();
    juce::StringArray calls;

protected:
    MidiCntrState& state;

private:
    void Appear(juce::Rectangle<int> area, bool record);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StandInPanel)
};
