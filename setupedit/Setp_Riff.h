#pragma once

#include "controls/ZoneKeyClass.h"
#include "setupedit/PageBackdrop.h"
#include "setupedit/SetupPage.h"

// The riff page: the song a zone plays when triggered, with its trigger and
// release key ranges, root note, synchronisation, timing and tempo. Only
// Active and Song show while the riff is off. Three key bars show the
// trigger range, the release range and the root note; dragging one sends
// the limits it moved, as the zone page's key bar does.
class Setp_Riff final : public SetupPage
{
public:
    enum Slot
    {
        active,
        song,
        loop,
        recChannel,
        transpose,
        rootNote,
        triggerLow,
        triggerHigh,
        releaseLow,
        releaseHigh,
        condRel,
        local,
        syncZone,
        syncType,
        relSyncZone,
        relSyncType,
        tempoSource,
        srcTrack,
        velocity,
        duration,
        tickOffset,
        tempo,
        slots
    };
    // Tempo Source's value that makes the riff run at its own tempo.
    static constexpr int ownTempo = 1;

    explicit Setp_Riff(MidiCntrState& state);

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    void setZone(int zone);
    void DisplayZone(int zone);
    // Shows the controls and bars that belong to an active riff.
    void RiffOnOff();

    VlmCont& control(int slot) const { return *controls[slot]; }
    // The number by which slot's control is read back (its full id).
    static int ReadId(int slot);

    juce::OwnedArray<VlmCont> controls;
    ZoneKeyClass triggerBar{ZoneKeyClass::wideWidth, 2};
    ZoneKeyClass releaseBar{ZoneKeyClass::wideWidth, 2};
    ZoneKeyClass rootBar{ZoneKeyClass::wideWidth, 1};
    int zone = 0;

private:
    void SourceChanged(VlmCont& control) override;
    // A changed limit of a pair keeps the pair in order: the other limit
    // follows it and is sent.
    void KeepInOrder(VlmCont& changed, int lowSlot, int highSlot, ZoneKeyClass& bar);
    bool Active() const { return control(active).value != 0; }
    PageBackdrop backdrop;
    bool backdropActive = false;

    bool TempoShown() const { return Active() && control(tempoSource).value == ownTempo; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Setp_Riff)
};
