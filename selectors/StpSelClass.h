#pragma once

#include "controls/ZonesArray.h"
#include "selectors/SelectorPanel.h"

#include <memory>

// The setup browser: picks the current setup (multi). It lists the setup
// bank (FACTORY up to 1024, USER from 1025, ALL), takes a number from its
// keypad, steps the list with its step buttons and knob, shows the chosen
// setup on its display, and beside the list shows the zones of the setup
// being edited in a zone overview whose boxes edit each zone's program and
// key range in place; the overview follows every part of the edit buffer the
// instrument sends. A choice leaves as the grid's words (7 chosen, 14
// index set), group 14 and sub the grid's channel; the screen manager
// applies it and calls UpdateMe back. EDIT posts 15.
//
// Its favourites panel recalls setups in place; a program favourite leaves
// as 24 (id the favourite, value the program) for the screen manager to
// recall in the program browser, a favourite held for a second as 19 (the
// screen manager opens the value entry on the panel's assign knob), and the
// number then entered as the knob's own 17.
//
// It keeps no MIDI channel of its own: it works on the one current setup.
class StpSelClass : public SelectorPanel
{
public:
    static constexpr int selTypeSetups = 14;
    static constexpr int lcdWidth = 280;
    static constexpr int lcdHeight = 150;
    // Places of the buttons in their groups.
    static constexpr int editIndex = 0;
    static constexpr int favoritesIndex = 1;
    static constexpr int factoryIndex = 0;
    static constexpr int allIndex = 2;

    explicit StpSelClass(MidiCntrState& state);
    ~StpSelClass() override;

    // Shows the browser at (x, y, w, h) in front; records no panel.
    void StpShowMe(int x, int y, int w, int h);
    // Every child at its layout position.
    void MoveEverything();

    // The display shows the setup; the overview the setup edit buffer.
    void UpdateMe(int number);
    // The whole bank listed on the grid's type and channel, with number
    // selected and shown but not chosen: showing the browser never selects
    // the setup again, which would undo the instrument's unsaved edits.
    void ShowSetup(int channel, int number);
    // A part of the setup edit buffer changed: the overview follows.
    void PartChanged();
    void command_EDIT();

    std::unique_ptr<ZonesArray> zones;
    juce::Point<int> lcdPosition;

private:
    void InitNumericButtons();
    void InitBankButtons();
    void InitFunctionButtons();

    void FunctionPressed(int index) override;
    // The still parts: rack panel, grid and display frames, button shadows.
    void PaintBackdrop(juce::Graphics& g) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StpSelClass)
};
