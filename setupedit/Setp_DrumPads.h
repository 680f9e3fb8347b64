#pragma once

#include "setupedit/PageBackdrop.h"
#include "setupedit/SetupPage.h"

// The drum-pad page of a zone: a column of eight pad type selectors (MAIN or
// SEC.). They address nothing in the instrument: a change is neither sent
// nor read back, and each keeps what the user set while the page exists.
class Setp_DrumPads final : public SetupPage
{
public:
    static constexpr int pads = 8;

    explicit Setp_DrumPads(MidiCntrState& state);

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // The selectors take the zone as their part; nothing is read back.
    void setZone(int zone);
    void DisplayZone(int zone);

    VlmCont& selector(int pad) const { return *controls[pad]; }

    juce::OwnedArray<VlmCont> controls;

private:
    PageBackdrop backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Setp_DrumPads)
};
