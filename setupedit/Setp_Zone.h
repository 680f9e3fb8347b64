#pragma once

#include "controls/ZoneKeyClass.h"
#include "setupedit/SetupPage.h"
#include "widgets/LscrollClass.h"

// The ZONE page: one zone's status, channel, program, key and velocity
// ranges, transpose, volume, pan and velocity scaling. Every field is a
// control that sends its own edit (QAR domain 5, group 43, part = the zone);
// the page only reads the setup edit buffer back. A key-range bar lies
// between the key limits and a velocity-range bar beside the velocity
// limits; the pairs of limits are kept in order on screen.
class Setp_Zone final : public SetupPage
{
public:
    // The controls' slots.
    enum Slot
    {
        status,
        channel,
        destination,
        midiBank,
        midiProgram,
        entryProgChange,
        bankMode,
        keyLow,
        keyHigh,
        noteMap,
        transpose,
        volume,
        pan,
        programAssign,
        bendUp,
        bendDown,
        velocityMode,
        fixedVelocity,
        velocityScale,
        velocityOffset,
        velocityCurve,
        velocityLow,
        velocityHigh,
        arpOffOn,
        slotCount
    };
    static constexpr int zoneGroup = 43;

    explicit Setp_Zone(MidiCntrState& state);
    ~Setp_Zone() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Shows the zone as the setup edit buffer holds it.
    void setZone(int zone);
    // Fixed velocity, or scale, offset and curve, by the velocity mode.
    void setVelMode();

    VlmCont& control(Slot s) const { return *controls[s]; }

    juce::OwnedArray<VlmCont> controls;
    ZoneKeyClass keyBar{ZoneKeyClass::wideWidth, 2};
    LscrollClass velocityBar;
    int askingIndex = -1;

private:
    void DisplayZone(int zone);
    void SourceChanged(VlmCont& control) override;
    // The backdrop with the zone's title: rack, frame and the page's captions.
    void SetBackDrop();

    juce::Image backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Setp_Zone)
};
