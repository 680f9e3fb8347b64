#pragma once

#include "VlmCont.h"
#include "link/StoredObjectAsk.h"
#include "widgets/ContainerClass.h"
#include "widgets/ZivBut.h"
#include "widgets/iScrollClass.h"
#include "widgets/i_Grid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The value-entry overlay: over the whole screen, a panel at the right edge
// sets one instrument-parameter control by picking from the list of its
// value texts, by moving a slider through that list, or by typing the value
// on a keypad. Every value goes through VlmCont::setValue(v, true, true), so
// it redraws the control, reaches its panel as code 17 and the instrument as
// a QAR message. A press on the veil left of the panel, or a double click in
// the list, closes it; closing is reported to no one.
//
// The list numbers its rows, and the keypad takes and refuses numbers, as the
// control's texts show them: where they show the stored value moved by one
// amount (a channel stored 0-15 reads 1-16), by that amount.
//
// A field of programs or setups lists the bank's notes: a user's number the
// run has not seen stored, listed or not, is asked of the instrument, as the
// browsers' keypads ask it, and taken when the instrument holds it; the
// refusal says the instrument's answer or its silence (a number it stores
// nothing under leaves the list), and a number beyond the field's range that
// range.
//
// The control can be deleted while the overlay is open (its screen rebuilt
// after a program change): the overlay watches it and closes when it goes.
class i_Control : public juce::Component,
                  public juce::ChangeListener,
                  public juce::ChangeBroadcaster,
                  private juce::ComponentListener
{
public:
    i_Control();
    ~i_Control() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void focusLost(FocusChangeType) override {}
    // Return enters the typed number as ENTER does; Escape closes.
    bool keyPressed(const juce::KeyPress& key) override;
    // The window's buttons take their clicks through the veil.
    bool hitTest(int x, int y) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Opens the overlay on the control with an empty entry; without a
    // control it stays closed.
    void ShowMe(int x, int y, int w, int h, VlmCont*& control);
    // Parks the overlay off-screen, hidden.
    void HideMe();

    // Key codes of the keypad buttons (their ids).
    static constexpr int keyMinus = -1;
    static constexpr int keyClear = 99;
    static constexpr int keyEnter = 100;
    static constexpr int keyDec = 200;
    static constexpr int keyInc = 201;

    bool shown = false;
    int sliderMode = 0;
    // The target's shown numbers less its stored values.
    int shownOffset = 0;
    std::unique_ptr<iScrollClass> slider;
    juce::Component::SafePointer<VlmCont> target;
    std::unique_ptr<i_Grid> list;
    std::unique_ptr<juce::Label> captionLabel, valueLabel, entryLabel;
    std::unique_ptr<ZivBut> modeButton;
    juce::OwnedArray<ZivBut> keypad;
    std::unique_ptr<ContainerClass> frame;
    // The question about a typed number, until it is answered or given up.
    std::unique_ptr<StoredObjectAsk> ask;

private:
    void componentBeingDeleted(juce::Component& component) override;

    // Sets the target to the row value v (a shown number) as a user change
    // would and shows its text.
    void changeValue(int v);
    // The value line shows the target's value text.
    void ShowTargetValue();
    void Key(int code);
    void ChangeMode();
    // ENTER: the typed number's row is chosen; a number no row holds is
    // refused on the value line, in words, until the entry changes.
    void EnterTyped(const juce::String& entry);
    // The object type the target's field names (a program or a setup), or 0.
    int AskedType() const;
    // Asks the instrument about the user's number v the list lacks.
    // The list and the slider of the target's values, as the bank names them.
    void ListTarget();
    void AskInstrument(int type, int v);
    void InstrumentAnswered(int type, int v, StoredObjectAsk::Answer answer);
    // Stops watching the target and forgets it, and any ask made for it.
    void ReleaseTarget();
    void SyncSlider();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_Control)
};
