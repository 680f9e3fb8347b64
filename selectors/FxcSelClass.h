#pragma once

#include "selectors/SelectorPanel.h"

// The FX chain browser: picks the chain of one FX slot (0 Insert, 3 Aux 1,
// 6 Aux 2) of one MIDI channel. It lists the FX chain bank whole or by FX
// type, a type button listing every stored chain that holds an effect of
// that type; SELECT NONE chooses no chain (0). Its content of 1010 x 660 is
// centred in the panel. A choice leaves as the grid's words (group the slot,
// sub the channel, value the chain); CLOSE posts a bare 13.
//
// The screen manager makes it anew for each opening and deletes it on close.
class FxcSelClass : public SelectorPanel
{
public:
    static constexpr int contentWidth = 1010;
    static constexpr int contentHeight = 660;
    static constexpr int lcdWidth = 212;
    static constexpr int lcdHeight = 103;
    // The FX types 0-17 ("------" lists nothing and is not listened to) and
    // ALL after them in categoryButtons.
    static constexpr int typeCount = 18;
    static constexpr int allIndex = 18;
    // Places of the function buttons in functionButtons.
    static constexpr int closeIndex = 0;
    static constexpr int selectNoneIndex = 1;

    // forEditor tells nothing apart: the browser is the same for the program
    // editors and the mixer.
    FxcSelClass(MidiCntrState& state, bool forEditor);

    void resized() override;
    // Escape closes the browser as CLOSE does; shown, it takes the keyboard
    // focus.
    bool keyPressed(const juce::KeyPress& key) override;

    // A new list grid over the FX chain bank for a slot type.
    void MakeBanks(int type);
    void FxcShowMe(int ch, int slot, int x, int y, int w, int h, int chain);
    // Every child at its layout place, moved right by the content's left edge.
    void MoveEverything();
    // Keeps the chain; shows it on the display when ch and slot are the ones shown.
    void UpdateMe(int ch, int slot, int chain);
    // A type listing (mode 2 for a chain slot) lists the chains holding an
    // effect of the type named by category button `value`; it leaves the
    // plain listing kept as it was.
    void SortBank(int mode, int value) override;

    // The display's slot line: "Ch. 3 Insert", " AUX 1", " AUX 2"; empty for another slot.
    static juce::String SlotLine(int ch, int slot);

    int channel = 0;
    int slot = 0;
    int chain = 0;
    int contentX = 0;
    juce::Point<int> lcdPosition;

private:
    void InitFunctionButtons();
    void InitCategoryButtons();
    void PlaceClose();
    void SelectNone();

    void FunctionPressed(int index) override;
    void PaintBackdrop(juce::Graphics& g) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FxcSelClass)
};
