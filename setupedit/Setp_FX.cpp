/*
 * Lays out the effect settings of the setup: a column of five controls per zone, and two AUX
 * overrides that reveal a chain and a modulation control. All controls are made once and kept in
 * fixed slots; paging between zone sets only moves and hides them. DisplayFXPar recalculates the
 * buffer offsets, then reads the controls, while user edits arrive as change notices. The slot
 * numbers carry the structure, so tables, loops and the override logic must agree on them.
 */
#include "setupedit/Setp_FX.h"

#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"

namespace
{
using Spec = PanelControls::Spec;

// Domain shared by the zone controls and the overrides; their block and item tell them apart.
constexpr int fxDomain = 6;
// Per zone: block 1, item = the zone.
constexpr int zoneBlock = 1;
constexpr int moreZonesId = 1;

// One line of controls across the zones. The control of zone j sits in slot first + j, so each row
// takes up a run of `zones` slots that must not overlap another's.
struct FxZoneRow
{
    int first, group, param, minimum, maximum, parDesCode, type, dx, y, w, h;
    bool captioned;
};
// Allocation, AUX 1 level and routing, AUX 2 level and routing; each
// column's x is columnX + dx + columnStep * j.
constexpr FxZoneRow zoneRows[] = {
    {Setp_FX::allocFirst, 13, 0, 0, 2, 315, VlmValueBox, 0, 50, 50, 40, true},
    {Setp_FX::aux1LevelFirst, 17, 2, -1, 100, 364, VlmKnob, -4, 150, 59, 80, true},
    {Setp_FX::aux1RouteFirst, 19, 4, 0, 2, 375, VlmValueBox, 0, 222, 50, 40, false},
    {Setp_FX::aux2LevelFirst, 23, 3, -1, 100, 364, VlmKnob, -4, 330, 59, 80, true},
    {Setp_FX::aux2RouteFirst, 25, 5, 0, 2, 375, VlmValueBox, 0, 402, 50, 40, false},
};

// The two overrides: switch, chain, modulation source (block 0, item 0).
constexpr Spec overrideSpecs[] = {
    {0, "Override", 0, 1, 318, VlmValueBox, 0, 130, 108, 50, 40, fxDomain, 27, 0, 0, 2, 0},
    {0, "Chain", 0, 8192, 2200, VlmObjLabel, 1, 216, 108, 170, 40, fxDomain, 272, 0, 0, 0, 0},
    {0, "Modulation", 0, 255, 381, VlmValueBox, 0, 396, 108, 170, 40, fxDomain, 271, 0, 0, 6, 0},
    {0, "Override", 0, 1, 318, VlmValueBox, 0, 130, 288, 50, 40, fxDomain, 31, 0, 0, 3, 0},
    {0, "Chain", 0, 8192, 2200, VlmObjLabel, 1, 216, 288, 170, 40, fxDomain, 312, 0, 0, 1, 0},
    {0, "Modulation", 0, 255, 381, VlmValueBox, 0, 396, 288, 170, 40, fxDomain, 311, 0, 0, 7, 0},
};
// Runs parallel to overrideSpecs: entry k names the slot for spec k, so both lists must keep the
// same order and length.
constexpr int overrideSlots[] = {Setp_FX::aux1Override, Setp_FX::aux1Chain, Setp_FX::aux1Mod,
                                 Setp_FX::aux2Override, Setp_FX::aux2Chain, Setp_FX::aux2Mod};

constexpr juce::uint32 captionColour = 0xDDFFFFFF;
} // namespace

Setp_FX::Setp_FX(MidiCntrState& s)
    : SetupPage(s, "MULTI FX"), moreZones("ZONES 11-16", moreZonesId, ZivButCentred, false, 12.0f)
{
    // The slots are filled out of order below. OwnedArray::set replaces an entry only at an
    // existing index and appends otherwise, so the array is first brought to full length with
    // nulls.
    controls.ensureStorageAllocated(slots);
    for (int i = 0; i < slots; ++i) controls.add(nullptr);
    for (const auto& row : zoneRows)
        for (int j = 0; j < zones; ++j)
        {
            // The ids repeat from row to row (zone j gives id j in all five), so a control is told
            // apart by its slot or its pointer, not by its id.
            const Spec spec{j,
                            "",
                            row.minimum,
                            row.maximum,
                            row.parDesCode,
                            row.type,
                            0,
                            columnX + row.dx + columnStep * j,
                            row.y,
                            row.w,
                            row.h,
                            fxDomain,
                            row.group,
                            zoneBlock,
                            j,
                            row.param,
                            0};
            auto control = PanelControls::Make(state, spec);
            // Zones count from 0 in the code and from 1 on screen: j = 0 is captioned "1". The
            // routing rows stay uncaptioned, as they sit in the same column below their level
            // knob.
            if (row.captioned) control->caption = juce::String(j + 1);
            controls.set(row.first + j, control.release());
        }
    for (size_t k = 0; k < std::size(overrideSpecs); ++k)
        controls.set(overrideSlots[k], PanelControls::Make(state, overrideSpecs[k]).release());
    // Each slot must have been filled by now, since a null left over from the reservation would be
    // dereferenced here.
    for (auto* c : controls)
    {
        // Every control draws its own caption.
        c->noCaption = false;
        // Adds the control hidden; ShowColumns and HideOverride decide later what appears.
        addChildComponent(c);
        c->addChangeListener(this);
    }
    // Only the two switches are shown from the start, as their chain and modulation wait for
    // HideOverride.
    control(aux1Override).setVisible(true);
    control(aux2Override).setVisible(true);

    moreZones.textColour = 0xFFFFFFFF;
    moreZones.showLED = false;
    moreZones.setPosition(690, 24, 110, 30);
    addChildComponent(moreZones);
    moreZones.addChangeListener(this);

    {
        // The zone count is read under the state lock and limited to the columns that exist.
        // DisplayFXPar reads its own count and leaves this one unchanged.
        const juce::ScopedLock sl(state.stateLock);
        zoneCount = juce::jlimit(0, zones, state.qn8.multiEdit->read_ZONE_COUNT());
    }
    Change_Sets();
}

void Setp_FX::Change_Sets()
{
    ShowColumns(firstColumn);
}

// Puts zone `first` in the leftmost column. With first = 10 and 13 zones, j = 12 gets column 2, j
// = 3 gets column -7 and is hidden, and j = 13 is hidden because it is not below zoneCount.
void Setp_FX::ShowColumns(int first)
{
    firstColumn = first;
    for (const auto& row : zoneRows)
        for (int j = 0; j < zones; ++j)
        {
            auto& c = control(row.first + j);
            const int column = j - firstColumn;
            c.setTopLeftPosition(columnX + row.dx + columnStep * column, row.y);
            // The control keeps its own bounds beside the component's position; moving the
            // component does not update them, so x is copied over.
            c.bounds.setX(static_cast<float>(c.getX()));
            c.setVisible(j < zoneCount && column >= 0 && column < columnsShown);
        }
    moreZones.setVisible(zoneCount > columnsShown);
    // The caption names the set that the next click brings up, not the one on view.
    moreZones.caption = firstColumn == 0 ? "ZONES 11-16" : "ZONES 1-10";
    moreZones.repaint();
    repaint();
}

// Refreshes the page from the edit buffer. The offsets come first, and the lock is released before
// the controls are read.
void Setp_FX::DisplayFXPar()
{
    {
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.multiEdit->Calculate_Offsets();
    }
    // The switch is read before HideOVR_1, which decides from its new value whether chain and
    // modulation show; they are read even when hidden.
    control(aux1Override).GET_VALUE_MULTI(0);
    HideOVR_1();
    control(aux1Mod).GET_VALUE_MULTI(0);
    control(aux1Chain).GET_VALUE_MULTI(0);
    control(aux2Override).GET_VALUE_MULTI(0);
    HideOVR_2();
    control(aux2Mod).GET_VALUE_MULTI(0);
    control(aux2Chain).GET_VALUE_MULTI(0);
    int count = 0;
    {
        const juce::ScopedLock sl(state.stateLock);
        count = juce::jlimit(0, zones, state.qn8.multiEdit->read_ZONE_COUNT());
    }
    // Zones from count upwards are not read and keep the values they had.
    for (int j = 0; j < count; ++j)
        for (const int first : {allocFirst, aux1LevelFirst, aux2LevelFirst, aux1RouteFirst, aux2RouteFirst})
            control(first + j).GET_VALUE_MULTI(j);
    NoteRead(0);
}

// Relies on the slot order: the chain must directly follow its override switch and the modulation
// source come after it.
void Setp_FX::HideOverride(int overrideSlot)
{
    const bool on = control(overrideSlot).value != 0;
    control(overrideSlot + 1).setVisible(on);
    control(overrideSlot + 2).setVisible(on);
}

void Setp_FX::HideOVR_1()
{
    HideOverride(aux1Override);
}

void Setp_FX::HideOVR_2()
{
    HideOverride(aux2Override);
}

// Changes of other controls need no layout work, so they pass through without effect.
void Setp_FX::SourceChanged(VlmCont& c)
{
    if (&c == &control(aux1Override)) HideOVR_1();
    if (&c == &control(aux2Override)) HideOVR_2();
}

void Setp_FX::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The button toggles between two starting columns, 0 and columnsShown, and is handled before
    // the search because it is not in `controls`.
    if (source == &moreZones) return ShowColumns(firstColumn == 0 ? columnsShown : 0);
    for (auto* c : controls)
        if (source == c) return void(WalkControl(*c));
}

void Setp_FX::paint(juce::Graphics& g)
{
    // The cached picture holds only the rack, titles and frames. Zone controls draw their own
    // captions, so paging or hiding them does not require a new backdrop.
    backdrop.Draw(
        g, *this,
        [this](juce::Graphics& bg)
        {
            PaintRack(bg, state, getWidth(), rackHeight, "Multi FX");
            bg.setColour(juce::Colour(captionColour));
            bg.setFont(juce::Font("Arial", captionFontSize, juce::Font::plain));
            bg.drawText("Allocate FX per Channel:", 70, 36, 300, 12, juce::Justification::centredLeft, false);
            for (const int slot : {aux1Override, aux2Override})
            {
                // Title and frame follow the switch: at its table position (130, 108) the title
                // goes to x 44, y 108 and the frame starts at y 98. The frame spans 170 pixels
                // down, and the second switch is 180 lower, so the two frames stay 10 apart.
                const auto& b = control(slot).bounds;
                bg.setColour(juce::Colour(titleColour));
                bg.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
                bg.drawText(slot == aux1Override ? "AUX 1" : "AUX 2", static_cast<int>(b.getX()) - 86,
                            static_cast<int>(b.getY()), 90, 14, juce::Justification::centredLeft, false);
                PaintFrame(bg, {static_cast<float>(columnX - 20), b.getY() - 10,
                                static_cast<float>(getWidth() - 60), 170});
            }
        });
}
