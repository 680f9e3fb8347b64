#pragma once

#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The modal box in which the user names the host program slot that the
// current arrangement is stored into. It only shows and edits: the owner
// listens to both buttons, reads slot and the editor's text on OK, stores,
// and deletes the box on OK and CANCEL alike. Covers the owner's whole area,
// but for the window's buttons. Return answers as OK, Escape as CANCEL.
class UpdHostCont : public juce::Component, public juce::ChangeBroadcaster
{
public:
    UpdHostCont(int slot, const juce::String& name, int ownerWidth, int ownerHeight);

    void paint(juce::Graphics& g) override;
    void resized() override {}
    bool keyPressed(const juce::KeyPress& key) override;
    bool hitTest(int x, int y) override;
    bool canModalEventBeSentToComponent(const juce::Component* target) override;

    // Shows another slot; the name as given, untrimmed.
    void SetPatchIndex(int newSlot, const juce::String& name);

    ZivBut cancelButton{"CANCEL", 999, ZivButFlatText, false, 12.0f};
    ZivBut okButton{"OK", 999, ZivButFlatText, false, 12.0f};
    int slot;
    juce::TextEditor nameEditor;
    int boxX;
    int boxHeight = 200;
    int boxY;
    int boxWidth = 500;
    juce::Label slotLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdHostCont)
};
