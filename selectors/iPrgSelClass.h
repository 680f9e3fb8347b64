#pragma once

#include "selectors/SelectorPanel.h"

// The program browser: picks the program of one MIDI channel. It lists the
// program bank by bank (FACTORY up to 1024, USER from 1025, ALL) or by main
// category, takes a number from its keypad, steps the list with its step
// buttons and knob, and shows the channel's program on its display. A choice
// leaves as the grid's words (7 chosen, 14 index set); the screen manager
// applies it to the channel and calls DisplayMe back.
//
// Its own words, group 11 and sub the channel: 15 EDIT, 16 INFO (id the
// channel's program), 25 PARAMETERS or a press or release of the display,
// and the favourites' 17 (an assignment, not broadcast), 19 and 24; CLOSE
// (never shown) posts a bare 13.
class iPrgSelClass : public SelectorPanel
{
public:
    static constexpr int lcdWidth = 280;
    static constexpr int lcdHeight = 150;

    explicit iPrgSelClass(MidiCntrState& state);

    void ShowMe(int ch, int x, int y, int w, int h);
    // Every child at its layout position.
    void PositionHor();

    // Shows a program on the display when ch is the channel shown.
    void DisplayMe(int ch, int program);
    // A changed row of the host-automation table: the channel's program row
    // shows its program, and the list's selection moves to it unreported.
    void Parameter_Change(int row, int value);

    // EDIT and INFO only for a program the bank or the channel's edit buffer
    // holds; EDIT while the edit buffer is read from the instrument opens the
    // editor once it is.
    void command_EDIT();
    void command_INFO();
    void ShowControllers();

    // Places of the function buttons in functionButtons.
    static constexpr int editIndex = 0;
    static constexpr int infoIndex = 1;
    static constexpr int closeIndex = 2;
    static constexpr int favoritesIndex = 3;
    static constexpr int parametersIndex = 4;
    // Places of the bank buttons in bankButtons.
    static constexpr int factoryIndex = 0;
    static constexpr int allIndex = 2;

    int channel = 0;

private:
    void InitFunctionButtons();
    void InitBankButtons();
    void InitNumericButtons();
    void InitCategoryButtons();

    void FunctionPressed(int index) override;
    void OtherSender(juce::ChangeBroadcaster* source) override;
    void PaintBackdrop(juce::Graphics& g) override;
    void MakeRackPanel(juce::Graphics& g, int x, int y, int w, int h);
    // Whether the bank holds the channel's program, and which it is.
    bool CurrentProgramExists(int& program);
    // The editor asked for while the channel's program is read.
    void EditOnceRead(int program);

    // The program EDIT was pressed for while the instrument sent it; 0 none.
    int editOnceRead = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(iPrgSelClass)
};
