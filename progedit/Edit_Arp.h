#pragma once

#include "controls/APC_Container.h"
#include "progedit/Arp_Cont.h"
#include "widgets/RetiredParts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The arpeggiator editor: the parameter panel over the parent's area, and on
// demand the preset chooser laid over it. A parent writes arpContext, builds
// the editor (which asks the instrument for the data at once), places it with
// SetPosition and shows it; it listens to the panel's CLOSE and change
// broadcaster, relays the panel's requests, and hands each imported
// arpeggiator block to the panel's Arrange_Arp.
//
// A tap on the preset field opens the chooser. A preset picked there is sent
// through the panel's Arp Preset control, shown in the field and followed by
// a data request; the chooser stays open until a click beside its list or a
// double click in it. The editor broadcasts after each walk of the list's
// words that did not close the chooser.
class Edit_Arp : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    explicit Edit_Arp(MidiCntrState& state);
    ~Edit_Arp() override;

    // Bounds (x, y, w, h), the panel filling them; the scale is not used.
    void SetPosition(float scale, int x, int y, int w, int h);
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Escape closes the editor as its CLOSE does; shown, the editor takes the
    // keyboard focus.
    bool keyPressed(const juce::KeyPress& key) override;
    void visibilityChanged() override;

    // Opens a new chooser over the whole editor, replacing one that is open.
    void Show_Select();
    // Loads a picked preset: sent, shown and asked for.
    void DisplayPreset(int preset);

    MidiCntrState& state;
    std::unique_ptr<Arp_Cont> arpCont;
    std::unique_ptr<APC_Container> chooser;

private:
    // Takes the chooser away at once; it is deleted after the message being
    // handled, which may be its own or its list's, has returned.
    void CloseChooser();

    RetiredParts retired;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Edit_Arp)
};
