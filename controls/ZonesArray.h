#pragma once

#include "VlmCont.h"
#include "ZoneKeyClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;
class ObjMultiClass;

// The zone overview: the sixteen zones of a setup as rows of a number, the
// Program Assign box, the Key Zone Low box, a narrow key-range bar and the Key
// Zone High box. It keeps no setup data: its owner fills it with UpdateMe.
//
// Edit mode: the boxes are live controls on the zones' addresses, and a drag
// of a bar writes both ends of the range. Select mode: every element only
// shows; a press on a row selects it and is reported with a plain change
// message, after which the owner reads selectedRow (and may clear it to -1).
class ZonesArray : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int rows = 16;
    static constexpr int rowPitch = 28;
    static constexpr int firstRowY = 11;

    ZonesArray(MidiCntrState& state, bool selectMode);
    ~ZonesArray() override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    void setPosition(int x, int y, int w, int h);
    // Every element of every row hidden, then shown; the numbers still follow zoneCount.
    void SetMe();
    // Shows the zones of a setup without sending or reporting anything; rows
    // at and past its zone count are hidden.
    void UpdateMe(ObjMultiClass* setup);

    // The top line of row k.
    static int RowY(int k) { return firstRowY + rowPitch * k; }

    MidiCntrState& state;
    int zoneCount = 1;
    juce::Rectangle<int> position;
    const bool selectMode;
    int selectedRow = -1;
    juce::OwnedArray<VlmCont> programBoxes;
    juce::OwnedArray<ZoneKeyClass> keyBars;
    juce::OwnedArray<VlmCont> lowBoxes;
    juce::OwnedArray<VlmCont> highBoxes;

private:
    void BuildRow(int k);
    VlmCont* MakeBox(int k, int id, const juce::String& caption, int min, int max, int parDesCode, int param,
                     juce::Rectangle<int> bounds, int type);
    void ShowRow(int k, bool show);
    void RowChanged(int k, juce::ChangeBroadcaster* source);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZonesArray)
};
