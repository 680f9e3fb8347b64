#pragma once

#include "base/EventQueue.h"
#include "link/MidiCntrState.h"
#include "link/StoredObjectAsk.h"
#include "selectors/FavoriteCont.h"
#include "widgets/BigKnob.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// What every selector panel is built of: a list grid over one bank, bank and
// category buttons that light as one radio group, a keypad whose typed number
// the display keeps, two step buttons and a knob that step the list, function
// buttons told apart by their place in their list, and an event queue into
// which the panel copies its grid's words and posts its own for the screen
// manager. The panel never chooses an object itself: every choice leaves as a
// word. Each panel adds its own layout, function buttons and showing.
//
// The program and setup browsers also own a favourites panel, made on first
// use: a pressed favourite of the browser's own kind is chosen in the list of
// every object, one of the other kind goes up as code 24 (id the slot, value
// the number), a held one asks for the value-entry overlay on the panel's
// assign knob (code 19), whose entered value becomes that favourite and
// nothing more.
class SelectorPanel : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // The keypad's keys besides the digits 0-9 (whose ids are the digits).
    static constexpr int keyClear = 99;
    static constexpr int keyEnter = 100;
    static constexpr int keyPrevious = 200;
    static constexpr int keyNext = 201;
    // A bank button id up to this lists one bank; ALL lists every object; a
    // category button's id is the category plus firstCategoryId.
    static constexpr int lastBankId = 99;
    static constexpr int allId = 200;
    static constexpr int firstCategoryId = 100;
    // The factory's numbers end here; the user's follow, listed by the USER
    // bank button's id.
    static constexpr int lastFactoryNumber = 1024;
    static constexpr int userBankId = 1;
    // The USER bank button's place in bankButtons.
    static constexpr int userIndex = 1;

    // The grid's list modes.
    static constexpr int listBank = 1;
    static constexpr int listCategory = 2;
    static constexpr int listAll = 4;

    ~SelectorPanel() override;

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Lists the grid by (mode, value) and keeps the listing asked for; the
    // bank or category lamp that names it is lit alone (none when no button
    // names it) and the list shows its selection where it lists it. An empty
    // USER list says that the instrument may hold more, and how to read it.
    virtual void SortBank(int mode, int value);
    // A keypad or step key: a digit extends the typed number, Clear drops it,
    // Enter lists every object and chooses the typed number, the step keys
    // step as Step does. A number the bank does not hold is refused on the
    // display, the listing staying as it was; a program or setup of a user
    // number is asked of the instrument first, and chosen when the
    // instrument holds it.
    void ManualEntry(int key);
    // The USER bank listed, number chosen in it, and the USER list shown
    // again. The choice is taken at once: what follows the WRITE that made
    // it (a quit among them) finds the channel or the setup playing it.
    void SelectUserItem(int number);
    // A step key, the knob or its wheel: from the number on show (what the
    // channel or the setup plays, listed or not) to the next number up
    // (direction above 0) or down that the listing may hold and that the
    // instrument was seen to hold, or where this run has not seen the slot,
    // that the bank holds. A user's program or setup on the way that the run
    // has not seen and the bank lacks is asked of the instrument first, one
    // at a time, the display saying so, up to stepAsksAtMost per step; the
    // first it holds is the next. The next is chosen; at an end nothing is,
    // and the display says so, as it says an ask unanswered.
    void Step(int direction);
    // How many slots one step asks of the instrument: a gap of empty slots
    // longer than this ends the user's numbers as far as a step goes.
    static constexpr int stepAsksAtMost = 16;
    // Saves the bounds and parks the panel off-screen.
    void HideMe();
    // Back at the saved bounds, in front, recorded as the current panel.
    void RestoreMe();

    // A number whose bank item was read from the instrument since the list
    // was made: listed anew where the listing takes it but lacks its row,
    // its row painted anew where it has one.
    void ListNoted(int number);
    // The favourites panel over the whole browser.
    void ShowFavorites();
    // Stores favourite slot as (kind, number); nothing is chosen.
    void SetFavorites(int slot, int kind, int number);

    MidiCntrState& state;
    // The kind of object listed; a browser over several banks (the FX-chain
    // slots) changes it when it makes its grid anew.
    int selType;
    std::unique_ptr<ZivGrid> grid;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<BigKnob> knob;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    int currentBank = 0;
    int currentCategory = 0;
    int sortMode = 0;
    int sortValue = 0;
    juce::OwnedArray<ZivBut> bankButtons, keypadButtons, functionButtons, categoryButtons;
    juce::Rectangle<int> gridFrame;
    EventQueue eventQueue;
    std::unique_ptr<FavoriteCont> favorites;
    bool favoritesMade = false;

protected:
    // Where the keypad's keys go: key j of "1" to "9", "Clear", "0", "Enter"
    // in column j mod 3 and row j / 3; then the step buttons next and previous.
    struct KeypadLayout
    {
        std::array<int, 3> columns;
        std::array<int, 4> rows;
        juce::Point<int> keySize;
        juce::Point<int> next, previous;
        juce::Point<int> stepSize;
    };

    // panelId is recorded by RestoreMe; a hidden panel is parked at parkX.
    // A browser with favourites gives their kind (FavoriteCont's mode).
    SelectorPanel(MidiCntrState& state, int selType, int panelId, int parkX, int favoritesKind = noFavorites);
    static constexpr int noFavorites = -1;

    // Where the keypad's typed number shows: the panel's own display.
    virtual LCD_Comp* EntryDisplay() { return lcd.get(); }
    // The panel's own senders: function button i, and any other child.
    virtual void FunctionPressed(int) {}
    virtual void OtherSender(juce::ChangeBroadcaster*) {}
    // The still parts of the panel: rack panel, frames, captions, shadows.
    virtual void PaintBackdrop(juce::Graphics& g) = 0;

    // What the keypad's refusals call the objects of a selector type.
    static juce::String ItemNoun(int type);

    // Appends one word to the queue and broadcasts.
    void Post(EventWord word);
    // A word of the panel's own: group the panel's type, sub the grid's channel.
    EventWord Word(int code, int id, int value) const;

    // A visible button in white at its layout position (kept in posH), listened to.
    ZivBut* AddButton(juce::OwnedArray<ZivBut>& group, const juce::String& caption, int id, int style,
                      float fontSize, juce::Rectangle<int> at, bool led);
    void MakeKeypad(const KeypadLayout& layout);
    // The grid over holder: columns, strip start, size; listened to, visible.
    void MakeGrid(DataMBHolderClass& holder, const juce::Array<int>& widths, int scrollX, int w, int h);
    // The knob, laid out at `at`, over a backdrop the panel paints for it.
    void MakeKnob(juce::Point<int> at);
    void MakeRackPanelForKnob(juce::Graphics& g, int x, int y, int w, int h);
    // The shadows of every group's visible buttons, offset by (dx, dy).
    void DropShadows(juce::Graphics& g, int dx, int dy);

    void BringToFront();
    // The favourites, an open panel included, shown as the shared block holds
    // them now: the other browser may have assigned one meanwhile.
    void FavoritesAnew();
    // Records the panel as the current one; the one before becomes previous.
    void Record();
    // The still parts are painted again at the next paint.
    void Repaint();

    // Bank button i lit alone, its bank listed.
    void PressBank(int i);
    // Lights button i alone of the bank and category buttons.
    void LightAlone(juce::OwnedArray<ZivBut>& group, int i);
    // What a bank or category button with this id lists.
    void ListBy(int id);
    // Every object listed, with the ALL button lit alone where the panel has one.
    void ListAll();
    void EnterTyped(LCD_Comp& display);
    // Number n chosen as the keypad's Enter chooses it: a number the bank
    // does not hold is refused, a user's program or setup asked of the
    // instrument first.
    void ChooseNumber(int n);
    // A refusal, or an ask under way, said on the display, and on the
    // favourites panel too while it lies over the display.
    void Say(const juce::String& text);
    // Says that the bank holds no object n.
    void RefuseMissing(int n);
    // A choice of a user's program or setup the run has not seen stored
    // waits for the instrument's word of it: the bank's note may be of one
    // it emptied since. False for any other word, which goes on at once.
    bool AskBeforeChoice(EventWord word);
    // The instrument stores nothing under n: said on the display, the list
    // without its note, the list's mark on what is played.
    void RefuseEmptied(int n);
    // The instrument asked what its slot n holds, the display saying so;
    // the ask of a number typed before is given up.
    void AskInstrument(int n);
    void InstrumentAnswered(int n, int channel, StoredObjectAsk::Answer answer);
    // Step from `from`, the instrument asked `asked` times on the way so far.
    void StepFrom(int from, int direction, int asked);
    // The instrument asked what slot n on a step's way holds; the step goes
    // on with the answer.
    void AskOnTheWay(int from, int direction, int n, int asked);

    const int panelId;
    const int parkX;
    const int favoritesKind;

private:
    void InitFavorites();
    // The favourites panel's senders; false for any other sender.
    bool FavoritesSender(juce::ChangeBroadcaster* source);
    void FavoritePressed(int i);
    void AssignKnobChanged();
    // Favourite i highlighted, the others not.
    void HighlightAlone(int i);

    juce::Image backdrop;
    std::unique_ptr<StoredObjectAsk> ask;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SelectorPanel)
};
