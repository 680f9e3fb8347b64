#pragma once

#include "base/EventQueue.h"
#include "selectors/FavoriteCont.h"
#include "widgets/BigKnob.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivGrid.h"
#include "widgets/controls/ZonesArray.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The setup browser: picks the current setup (multi). It lists the setup
// bank (FACTORY up to 1024, USER from 1025, ALL), takes a number from its
// keypad, steps the list with its step buttons and knob, shows the chosen
// setup on its display, and beside the list shows the zones of the setup
// being edited in a zone overview whose boxes edit each zone's program and
// key range in place. A choice leaves as the grid's words (7 chosen, 14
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
class StpSelClass : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int selTypeSetups = 14;
    static constexpr int lcdWidth = 280;
    static constexpr int lcdHeight = 150;
    // The keypad's keys besides the digits 0-9 (whose ids are the digits).
    static constexpr int keyClear = 99;
    static constexpr int keyEnter = 100;
    static constexpr int keyPrevious = 200;
    static constexpr int keyNext = 201;
    // Bank button ids: a bank up to lastBankId, every setup allId.
    static constexpr int lastBankId = 99;
    static constexpr int allId = 200;
    // Places of the buttons in their groups.
    static constexpr int editIndex = 0;
    static constexpr int favoritesIndex = 1;
    static constexpr int factoryIndex = 0;
    static constexpr int userIndex = 1;
    static constexpr int allIndex = 2;

    explicit StpSelClass(MidiCntrState& state);
    ~StpSelClass() override;

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows the browser at (x, y, w, h) in front; records no panel.
    void StpShowMe(int x, int y, int w, int h);
    // Every child at its layout position.
    void MoveEverything();
    // Saves the bounds and parks the browser off-screen.
    void HideMe();
    // Back at the saved bounds, in front, recorded as the current panel.
    void RestoreMe();

    // Lists the grid by (mode, value): 1 a bank, 4 every setup.
    void SortBank(int mode, int value);
    // The display shows the setup; the overview the setup edit buffer.
    void UpdateMe(int number);
    // The USER bank listed, number chosen in it, and the USER list shown again.
    void SelectUserItem(int number);
    void command_EDIT();
    // The favourites panel over the whole browser, made on first use.
    void ShowFavorites();
    // Stores a favourite; a setup favourite is then chosen from every setup.
    void SetFavorites(int slot, int kind, int number);
    // A keypad or step key: a digit extends the typed number, Clear drops it,
    // Enter lists every setup and chooses the typed number, the step keys
    // move the list's selection by one.
    void ManualEntry(int key);

    MidiCntrState& state;
    bool shown = false;
    std::unique_ptr<ZivGrid> grid;
    std::unique_ptr<FavoriteCont> favorites;
    int sortMode = 0;
    int sortValue = 0;
    EventQueue eventQueue;
    const int selType = selTypeSetups;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<BigKnob> knob;
    std::unique_ptr<ZonesArray> zones;
    juce::Rectangle<int> savedBounds;
    int currentBank = 0;
    juce::Rectangle<int> gridFrame;
    juce::Point<int> lcdPosition;
    juce::OwnedArray<ZivBut> bankButtons, keypadButtons, functionButtons;

private:
    void InitNumericButtons();
    void InitBankButtons();
    void InitFunctionButtons();
    void InitFavorites();
    // The favourites panel's buttons, CLOSE and assign knob.
    void FavoriteAction(juce::ChangeBroadcaster* source);
    void FavoritePressed(int i);
    void AssignKnobChanged();
    // Favourite i alone drawn selected.
    void HighlightAlone(int i);

    ZivBut* AddButton(juce::OwnedArray<ZivBut>& group, const juce::String& caption, int id, int style,
                      float fontSize, juce::Rectangle<int> at, bool led);
    // Bank button i lit alone, its bank listed.
    void PressBank(int i);
    void Post(EventWord word);
    // A word of the browser's own: group 14, sub the grid's channel.
    EventWord Word(int code, int id, int value) const;
    void BringToFront();
    void Record();

    // The still parts: rack panel, grid and display frames, button shadows.
    void MakeRackPanel(juce::Graphics& g, int x, int y, int w, int h);
    void MakeRackPanelForKnob(juce::Graphics& g, int x, int y, int w, int h);

    // The still parts drawn once per size; the children paint over them.
    juce::Image backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StpSelClass)
};
