#pragma once

#include "setupedit/PageBackdrop.h"
#include "setupedit/SetupPage.h"

// The COMMON page: what belongs to the setup as a whole. The Base block's
// AUX FX and ZB5 channels (and its mutes, read but never shown), and the
// setup's tempo, which the instrument keeps in zone 1's arpeggiator: the
// clock source, and while the clock is internal the tempo and its
// hundredths. Each control sends its own edit; the page reads the edit
// buffer when the editor tells it to and on a click on its background.
class Setp_Common final : public SetupPage
{
public:
    // The controls' places in `controls`.
    static constexpr int mutesSlot = 0, auxFxSlot = 1, zb5Slot = 2, tempoSlot = 3, clockSlot = 4,
                         fractionSlot = 5;
    static constexpr int slots = 6;
    // The rack panel's height.
    static constexpr int rackHeight = 275;

    explicit Setp_Common(MidiCntrState& state);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Every control shows what the edit buffer holds; the tempo follows the
    // clock source.
    void DisplayCommon();
    // Tempo and Fraction are shown exactly while the clock is internal.
    void HideTempo();

    VlmCont& control(int slot) const { return *controls[slot]; }

    juce::OwnedArray<VlmCont> controls;

private:
    void SourceChanged(VlmCont& control) override;

    PageBackdrop backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Setp_Common)
};
