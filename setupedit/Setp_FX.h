#pragma once

#include "setupedit/PageBackdrop.h"
#include "setupedit/SetupPage.h"
#include "widgets/ZivBut.h"

// The MULTI FX page: the setup's FX block. Per zone a column with the FX
// allocation, the AUX 1 and AUX 2 send levels and their routings; per aux
// effect an override switch with the chain and modulation source it puts
// in place (shown while the override is on). Each control sends its own
// edit; the editor asks for the FX block and has the page read it again
// when it arrives.
//
// Ten zone columns fit the page; a setup of more zones shows a button that
// turns to the columns of zones 11 to 16 and back.
class Setp_FX final : public SetupPage
{
public:
    static constexpr int zones = 16;
    // The first slot of each group of controls in `controls`; the per-zone
    // groups hold 16 slots, zone j at first + j.
    static constexpr int allocFirst = 0, aux1LevelFirst = 16, aux1RouteFirst = 32;
    static constexpr int aux1Override = 48, aux1Chain = 49, aux1Mod = 50;
    static constexpr int aux2LevelFirst = 51, aux2RouteFirst = 67;
    static constexpr int aux2Override = 83, aux2Chain = 84, aux2Mod = 85;
    static constexpr int slots = 86;
    // The zone columns: where the first stands, their step, how many fit.
    static constexpr int columnX = 50, columnStep = 80, columnsShown = 10;
    static constexpr int rackHeight = 466;

    explicit Setp_FX(MidiCntrState& state);

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Reads the overrides and the columns of the setup's zones back.
    void DisplayFXPar();
    void HideOVR_1();
    void HideOVR_2();
    // The columns of the setup's zones are shown, from the first one of the
    // current turn (zone 1 or zone 11).
    void Change_Sets();
    // Shows the columns from zone first + 1 (0 or 10) on.
    void ShowColumns(int first);

    VlmCont& control(int slot) const { return *controls[slot]; }

    juce::OwnedArray<VlmCont> controls;
    // Turns between zones 1-10 and 11-16; shown for setups of more than ten zones.
    ZivBut moreZones;
    int firstColumn = 0;
    int zoneCount = 0;

private:
    void SourceChanged(VlmCont& control) override;
    void HideOverride(int overrideSlot);

    PageBackdrop backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Setp_FX)
};
