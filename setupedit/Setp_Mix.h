#pragma once

#include "setupedit/SetupPage.h"

// The MIX page: zones 1 to 4 side by side, each strip with the zone's status,
// program, volume, pan and transposition, whatever zone the editor has
// selected. Each control sends its own edit for its strip's zone. A strip
// whose zone the setup lacks shows and sends nothing: its controls are
// hidden and its frame says so.
class Setp_Mix final : public SetupPage
{
public:
    static constexpr int strips = 4;
    static constexpr int perStrip = 5;
    // A control's place within its strip: strip j's control k is slot 5j + k.
    static constexpr int statusSlot = 0, programSlot = 1, volumeSlot = 2, panSlot = 3, transposeSlot = 4;
    static constexpr int stripStep = 200;
    static constexpr int rackHeight = 466;

    explicit Setp_Mix(MidiCntrState& state);

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Every strip reads its zone back; strips past the zone count go quiet.
    void setZones();
    void DisplayZone(int strip);

    VlmCont& control(int strip, int k) const { return *controls[strip * perStrip + k]; }

    juce::OwnedArray<VlmCont> controls;
    // The setup's zone count when the strips last read it.
    int zoneCount = strips;

private:
    // The frames, the zone titles and the captions of the strips that exist.
    void RenderBackdrop();

    juce::Image backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Setp_Mix)
};
