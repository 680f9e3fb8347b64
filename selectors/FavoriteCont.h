#pragma once

#include "controls/VlmCont.h"
#include "link/MidiCntrState.h"
#include "selectors/FavBut.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The favourites panel of a browser: 32 favourite programs and multis kept in
// the central state's favourites block (entry n at 3n: kind 0 program or 1
// multi, then the number, big-endian; 0 an empty slot), of which the first 20
// are shown in five rows of four.
//
// The panel does not act on presses: its owner, the program browser (mode 0)
// or the setup browser (mode 1), listens to CLOSE, to the 32 buttons and to
// the hidden assign knob, whose value-entry overlay assigns a new number to
// the favourite whose index the owner wrote into the knob's id.
//
// The block is read from the favourites file once, by the first panel made;
// both panels then share it in memory, and each shows it anew when shown.
class FavoriteCont : public juce::Component, public juce::Timer
{
public:
    static constexpr int count = 32;
    static constexpr int shownCount = 20;
    static constexpr int columns = 4;
    static constexpr int entrySize = 3;
    static constexpr int programMode = 0;
    static constexpr int multiMode = 1;

    FavoriteCont(MidiCntrState& state, int mode);
    ~FavoriteCont() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Escape and Return close the panel as CLOSE, its only button, does.
    bool keyPressed(const juce::KeyPress& key) override;

    // Lays the buttons out, brings the panel in front of its siblings over
    // (x, y, w, h) and shows the favourites as the block holds them. There is
    // one layout: a vertical one is never asked for.
    void ShowMe(int x, int y, int w, int h, bool vertical = false);
    void SetHoriz();
    void PositionFavs(int offset);
    // Reads the favourites file again (what another instance saved there
    // comes in), then shows all 32.
    void DisplayFavorities();
    void DisplayOneFavorite(int n, int kind, int number);
    // Stores favourite n in the block, saves the block and shows all 32.
    void SetOneFavorite(int n, int kind, int number);

    // What the browser under the panel says of the favourite pressed (a
    // refusal, an ask under way), on the title row; an empty text clears it.
    void Tell(const juce::String& text);

    // Presses and releases favourite pendingIndex once: one report of
    // FavBut::pressedCode.
    void timerCallback() override;

    MidiCntrState& state;
    const int mode;
    juce::OwnedArray<FavBut> buttons;
    ZivBut closeButton{"CLOSE", 0, ZivButCentred, false, 12.0f};
    std::unique_ptr<VlmCont> assignKnob;
    int pendingIndex = 0;
    juce::String notice;

private:
    // Every button from the block in memory.
    void ShowBlock();
    int TitleY() const { return mode == multiMode ? 74 : 12; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FavoriteCont)
};
