/*
 * Lists a setup's zones as rows, each with a program box, a low and a high key box and a range bar
 * between them. The rows are built once in the constructor and from then on only shown or hidden.
 * UpdateMe carries the setup's values into them. A change in a row comes back through
 * changeListenerCallback to RowChanged, which brings the key boxes and the bar into line with each
 * other. In select mode the same path only records the chosen row and tells the owner.
 */
#include "ZonesArray.h"

#include "link/MidiCntrState.h"
#include "model/ObjMultiClass.h"

#include <array>

namespace
{
// The zone's address: domain 5 (setup zone), group 43 (zone base), the
// zone as part, on MIDI channel 1; the params of the three fields.
constexpr int zoneDomain = 5;
constexpr int zoneGroup = 43;
constexpr int programParam = 14;
constexpr int lowParam = 15;
constexpr int highParam = 16;

constexpr int programId = 93;
constexpr int lowId = 17;
constexpr int highId = 18;
constexpr int programCode = 2100; // a program's name
constexpr int noteCode = 777;     // a note name
constexpr int programBoxTheme = 1;
constexpr float keyDragStep = 3.0f;

constexpr juce::uint32 backColour = 0xFF161616;
constexpr juce::uint32 numberColour = 0xFFDDDDDD;
constexpr juce::uint32 highlightFill = 0x593C5A6A;
constexpr juce::uint32 highlightLine = 0x88FFFFFF;

// What one row shows of a zone.
struct ZoneView
{
    int program = 0, low = 0, high = 0;
};
} // namespace

ZonesArray::ZonesArray(MidiCntrState& s, bool select) : state(s), selectMode(select)
{
    for (int k = 0; k < rows; ++k) BuildRow(k);
}

ZonesArray::~ZonesArray()
{
    for (int k = 0; k < rows; ++k)
    {
        // Broadcasters keep plain pointers to their listeners, so each one has to be told before
        // this object goes.
        programBoxes[k]->removeChangeListener(this);
        keyBars[k]->removeChangeListener(this);
        lowBoxes[k]->removeChangeListener(this);
        highBoxes[k]->removeChangeListener(this);
    }
}

VlmCont* ZonesArray::MakeBox(int k, int id, const juce::String& caption, int min, int max, int parDesCode,
                             int param, juce::Rectangle<int> b, int type)
{
    auto* box = new VlmCont(state);
    box->InitParams(id, caption, min, max, parDesCode);
    // The row number goes into the address as the zone, so row k edits zone k.
    box->setDomainQAR(zoneDomain, zoneGroup, 0, k, 0, 0, param);
    if (type == VlmTouchBox) box->dragStep = keyDragStep;
    box->InitBounds(b.getX(), b.getY(), b.getWidth(), b.getHeight(), type);
    box->ScaleMe(1.0f);
    box->displayOnly = selectMode;
    // Added without being made visible; ShowRow does that later.
    addChildComponent(box);
    box->addChangeListener(this);
    return box;
}

void ZonesArray::BuildRow(int k)
{
    const int y = RowY(k);
    auto* program = programBoxes.add(MakeBox(k, programId, "Program Assign", 1, 2048, programCode,
                                             programParam, {25, y - 2, 140, 22}, VlmObjLabel));
    program->SetTheme(programBoxTheme);
    lowBoxes.add(
        MakeBox(k, lowId, "Key Zone Low", 0, 127, noteCode, lowParam, {168, y - 1, 36, 18}, VlmTouchBox));
    auto* bar = keyBars.add(new ZoneKeyClass(ZoneKeyClass::narrowWidth, 2));
    // The bar runs from 206 to 547, between the low box, which ends at 204, and the high box,
    // which starts at 552.
    bar->ScaleMe(1.0f, 206, y, ZoneKeyClass::narrowWidth, 14);
    bar->displayOnly = selectMode;
    addChildComponent(bar);
    bar->addChangeListener(this);
    highBoxes.add(
        MakeBox(k, highId, "Key Zone High", 0, 127, noteCode, highParam, {552, y - 1, 36, 18}, VlmTouchBox));
}

void ZonesArray::setPosition(int x, int y, int w, int h)
{
    position = {x, y, w, h};
    setBounds(position);
}

void ZonesArray::ShowRow(int k, bool show)
{
    programBoxes[k]->setVisible(show);
    lowBoxes[k]->setVisible(show);
    keyBars[k]->setVisible(show);
    highBoxes[k]->setVisible(show);
}

void ZonesArray::SetMe()
{
    for (int k = 0; k < rows; ++k) ShowRow(k, false);
    // Shows all rows whatever zoneCount holds; the next UpdateMe hides those beyond the count.
    for (int k = 0; k < rows; ++k) ShowRow(k, true);
    repaint();
}

void ZonesArray::UpdateMe(ObjMultiClass* setup)
{
    // Without a setup the rows keep what they last showed.
    if (setup == nullptr) return;
    // The values are copied here under the lock and given to the boxes after it, so no component
    // is touched while the lock is held.
    std::array<ZoneView, rows> views{};
    // The MIDI input thread imports into the setup under the central lock.
    state.road.Change(
        [&]
        {
            setup->Calculate_Offsets();
            zoneCount = setup->read_ZONE_COUNT();
            // The count comes from the setup's data and may exceed the rows or the slots, so the
            // smallest of the three bounds the reads. zoneCount itself stays unclamped, which is
            // why paint limits it again.
            for (int k = 0; k < juce::jmin(zoneCount, rows, ObjMultiClass::zoneSlots); ++k)
            {
                const auto& zone = setup->Zone(k);
                views[static_cast<size_t>(k)] = {zone.read_ZONE_Common_Program(),
                                                 zone.read_ZONE_Common_Key_Zone_Low(),
                                                 zone.read_ZONE_Common_Key_Zone_High()};
            }
        });
    for (int k = 0; k < rows; ++k)
    {
        const bool shown = k < zoneCount;
        if (shown)
        {
            const auto& v = views[static_cast<size_t>(k)];
            programBoxes[k]->ValueChanged(v.program);
            lowBoxes[k]->ValueChanged(v.low);
            highBoxes[k]->ValueChanged(v.high);
            keyBars[k]->PutZoneValue(v.low, v.high);
        }
        // A row beyond the count keeps its old values but is hidden.
        ShowRow(k, shown);
    }
    repaint();
}

void ZonesArray::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The sender is found by comparing pointers. It belongs to one row, so the search ends at the
    // first match.
    for (int k = 0; k < rows; ++k)
    {
        if (source != programBoxes[k] && source != lowBoxes[k] && source != highBoxes[k] &&
            source != keyBars[k])
            continue;
        RowChanged(k, source);
        // The boxes' words are never read here; they would only pile up.
        for (auto* box : {programBoxes[k], lowBoxes[k], highBoxes[k]}) box->eventQueue.clearQuick();
        return;
    }
}

void ZonesArray::RowChanged(int k, juce::ChangeBroadcaster* source)
{
    auto& low = *lowBoxes[k];
    auto& high = *highBoxes[k];
    auto& bar = *keyBars[k];
    if (selectMode)
    {
        // Stored before the signal, so the owner finds the new row when it is called.
        selectedRow = k;
        sendChangeMessage();
        repaint();
        return;
    }
    // A change of program matches neither branch, since the key range does not depend on it.
    if (source == &low || source == &high)
    {
        // The other end pushed aside is sent too, so the instrument keeps the
        // range shown.
        if (high.value < low.value)
        {
            if (source == &low)
                high.setValue(low.value, false, true);
            else
                low.setValue(high.value, false, true);
        }
        bar.PutZoneValue(low.value, high.value);
    }
    else if (source == &bar)
    {
        // A drag of the bar moves both ends together and keeps their distance, so both are written
        // and neither needs pushing aside.
        low.setValue(bar.low, true, true);
        high.setValue(bar.high, true, true);
    }
}

void ZonesArray::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(backColour));
    g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
    g.setColour(juce::Colour(numberColour));
    for (int k = 0; k < juce::jmin(zoneCount, rows); ++k)
    {
        // Numbers count from 1, and the first nine get a leading space to set them in from the
        // two-digit ones.
        const juce::String number = (k < 9 ? " " : "") + juce::String(k + 1) + ".";
        g.drawText(number, 7, 12 + rowPitch * k, 20, 12, juce::Justification::centredLeft, false);
    }
}

// Drawn over the children because the boxes and the bar would hide a highlight made in paint. The
// fill is partly transparent, so the row stays readable beneath it. A negative selectedRow means
// no row is chosen.
void ZonesArray::paintOverChildren(juce::Graphics& g)
{
    if (!selectMode || selectedRow < 0) return;
    // The band starts left of the component, so its left border line is cut off.
    const juce::Rectangle<int> band(-2, 8 + rowPitch * selectedRow, 600, 24);
    g.setColour(juce::Colour(highlightFill));
    g.fillRect(band);
    g.setColour(juce::Colour(highlightLine));
    g.drawRect(band, 1);
}
