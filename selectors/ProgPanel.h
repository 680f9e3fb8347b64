#pragma once

#include "selectors/SelectorPanel.h"

// The channel panel's own program list: the program browser's list, bank and
// category buttons and keypad, without its display, knob, function buttons
// and favourites, with a CLOSE button of its own that the channel panel
// listens to. The typed number shows on the channel panel's display. Its
// grid's words (group 11, sub the channel listed) leave through the channel
// panel.
class ProgPanel : public SelectorPanel
{
public:
    static constexpr int contentHeight = 598;

    // display: the channel panel's, which outlives the list.
    ProgPanel(MidiCntrState& state, LCD_Comp& display);

    void PrgShowMe(int ch, int x, int y, int w, int h);
    // Every button and the grid at its layout position, offset by originX.
    void MoveEverything();

    ZivBut closeButton{"CLOSE", 0, ZivButCentred, false, 12.0f};
    int channel = 0;
    int originX = 0;
    int originY = 0;
    int contentWidth = 0;

private:
    LCD_Comp* EntryDisplay() override { return &display; }
    void PaintBackdrop(juce::Graphics& g) override;

    LCD_Comp& display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgPanel)
};
