/*
 * Lays out one zone's settings from a table, with a key bar and a velocity bar beside their limit
 * boxes. setZone is the full path to another zone: it reads the values through DisplayZone and
 * then redraws the backdrop, whose title carries the zone number. A dragged bar writes both its
 * limits into the boxes; a changed box goes through WalkControl, and SourceChanged keeps the pair
 * in order and updates the bar. The velocity mode picks which velocity controls are visible.
 */
#include "setupedit/Setp_Zone.h"

#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"
#include "setupedit/SetupPageId.h"

namespace
{
constexpr int domain = 5;
constexpr int rackHeight = 466;
constexpr int keyBarGap = 47, keyBarHeight = 35;
// From Velocity High's x of 762 the bar starts at 722 and ends at 754, 8 pixels short of the box.
constexpr int velocityBarGap = 40, velocityBarWidth = 32;
constexpr int maxVelocity = 127;
// Pixels of drag per step of the key and velocity limits.
constexpr float keyDragStep = 4.0f, velocityDragStep = 3.0f;

struct ZoneSpec
{
    PanelControls::Spec spec;
    // False hands the caption to SetBackDrop, which paints it into the still picture.
    bool ownCaption;
};

constexpr ZoneSpec Z(int id, const char* caption, int min, int max, int code, int block, int param, int x,
                     int y, int w, int h, int type, bool own, int theme = 0)
{
    return {{id, caption, min, max, code, type, theme, x, y, w, h, domain, Setp_Zone::zoneGroup, block, 0,
             param, 0},
            own};
}

constexpr bool own = true, page = false;
// Rows stand in slot order, since controls, zoneSpecs and the slots share one index. The controls
// setVelMode hides keep their own captions, as a caption in the backdrop would stay behind. Low
// ends at 126 and Velocity High starts at 1, which leaves room for the gap of one that
// SourceChanged keeps between them.
constexpr ZoneSpec zoneSpecs[Setp_Zone::slotCount] = {
    Z(2, "Status", 1, 2, 327, 0, 0, 64, 392, 86, 40, VlmValueBox, own),
    Z(3, "Channel", 0, 15, 323, 0, 1, 210, 146, 50, 24, VlmValueBox, page),
    Z(4, "Destination", 1, 3, 328, 0, 2, 270, 130, 170, 40, VlmValueBox, own),
    Z(11, "MIDI Bank", 0, 127, 325, 0, 8, 210, 230, 70, 40, VlmValueBox, own),
    Z(12, "MIDI Program", 0, 127, 326, 0, 9, 320, 246, 70, 24, VlmValueBox, page),
    Z(13, "Entry Prog Change", 0, 1, 778, 0, 10, 320, 296, 70, 34, VlmValueBox, page),
    Z(14, "Bank Mode", 0, 4, 329, 0, 11, 210, 296, 70, 34, VlmValueBox, page),
    Z(17, "Key Zone Low", 0, 127, 777, 0, 15, 210, 57, 46, 24, VlmTouchBox, page),
    Z(18, "Key Zone High", 0, 127, 777, 0, 16, 765, 57, 46, 24, VlmTouchBox, page),
    Z(19, "Note Map", 0, 12, 332, 0, 17, 530, 146, 120, 24, VlmValueBox, page),
    Z(21, "Transpose", -128, 127, 331, 0, 18, 450, 146, 60, 24, VlmValueBox, page),
    Z(26, "Volume", -1, 127, 330, 0, 23, 78, 112, 60, 189, VlmSliderV, own),
    Z(28, "Pan", -1, 127, 330, 0, 25, 78, 307, 60, 80, VlmKnob, own),
    Z(93, "Program Assign", 1, 2048, 2100, 0, 14, 20, 40, 170, 38, VlmObjLabel, own, 1),
    Z(5, "Pitch Bend Up", -1, 127, 352, 0, 3, 274, 346, 50, 24, VlmValueBox, page),
    Z(95, "Pitch Bend Down", -1, 127, 352, 0, 34, 274, 396, 50, 24, VlmValueBox, page),
    Z(37, "Velocity Mode", 0, 1, 385, 1, 5, 530, 246, 120, 24, VlmValueBox, page),
    Z(38, "", 0, 127, 99, 1, 6, 650, 230, 50, 40, VlmValueBox, own),
    Z(31, "Scale", -300, 300, 333, 1, 0, 530, 280, 50, 40, VlmValueBox, own),
    Z(33, "Offset", -128, 127, 99, 1, 1, 600, 280, 50, 40, VlmValueBox, own),
    Z(36, "Velocity Curve", 1, 9, 336, 1, 4, 530, 330, 120, 40, VlmValueBox, own),
    Z(34, "Low", 0, 126, 99, 1, 2, 762, 338, 50, 24, VlmTouchBox, page),
    Z(35, "Velocity High", 1, 127, 99, 1, 3, 762, 146, 50, 24, VlmTouchBox, page),
    // Left of the page, never seen; still read back.
    Z(22, "Arp Off / On", 0, 1, 778, 0, 19, -620, 396, 70, 40, VlmValueBox, page),
};

// The order in which a zone is read back; the bars and the velocity mode
// follow the controls they show.
constexpr Setp_Zone::Slot zoneReadOrder[] = {
    Setp_Zone::programAssign, Setp_Zone::status,        Setp_Zone::channel,         Setp_Zone::destination,
    Setp_Zone::midiBank,      Setp_Zone::midiProgram,   Setp_Zone::entryProgChange, Setp_Zone::bankMode,
    Setp_Zone::keyLow,        Setp_Zone::keyHigh,       Setp_Zone::noteMap,         Setp_Zone::transpose,
    Setp_Zone::volume,        Setp_Zone::pan,           Setp_Zone::velocityLow,     Setp_Zone::velocityHigh,
    Setp_Zone::arpOffOn,      Setp_Zone::bendUp,        Setp_Zone::bendDown,        Setp_Zone::velocityMode,
    Setp_Zone::fixedVelocity, Setp_Zone::velocityScale, Setp_Zone::velocityOffset,  Setp_Zone::velocityCurve};
} // namespace

Setp_Zone::Setp_Zone(MidiCntrState& s) : SetupPage(s, SetupPage::PageTitle(SetupPageId::zone))
{
    for (const auto& z : zoneSpecs)
    {
        auto* c = controls.add(PanelControls::Make(state, z.spec).release());
        c->noCaption = !z.ownCaption;
        addAndMakeVisible(c);
    }
    for (auto slot : {keyLow, keyHigh}) controls[slot]->dragStep = keyDragStep;
    for (auto slot : {velocityLow, velocityHigh}) controls[slot]->dragStep = velocityDragStep;

    const auto& low = control(keyLow).bounds;
    keyBar.ScaleMe(1.0f, static_cast<int>(low.getX()) + keyBarGap, static_cast<int>(low.getY()),
                   ZoneKeyClass::wideWidth, keyBarHeight);
    addAndMakeVisible(keyBar);
    const auto high = control(velocityHigh).getBounds();
    const auto bottom = control(velocityLow).getBounds();
    // Runs from the top of the high box to the bottom of the low one: with y 146 and 338 and a
    // height of 24, 338 - 146 + 24 = 216.
    velocityBar.InitBounds(high.getX() - velocityBarGap, high.getY(), velocityBarWidth,
                           bottom.getY() - high.getY() + high.getHeight(), VELOCITY_RANGE, 0);
    velocityBar.maximum = maxVelocity;
    addAndMakeVisible(velocityBar);

    for (auto* c : controls) c->addChangeListener(this);
    keyBar.addChangeListener(this);
    velocityBar.addChangeListener(this);

    // Needs the controls in place: the frame is set from Volume's bounds and the captions are
    // painted from the controls.
    SetBackDrop();
    for (auto* c : controls) c->SetBackground(backdrop);
    setVelMode();
}

// Undoes the constructor's registrations while the controls and bars still exist, as members and
// bases go only after this body.
Setp_Zone::~Setp_Zone()
{
    for (auto* c : controls) c->removeChangeListener(this);
    keyBar.removeChangeListener(this);
    velocityBar.removeChangeListener(this);
}

// The backdrop comes second because its title uses shownZone; DisplayZone alone would leave the
// old picture.
void Setp_Zone::setZone(int zone)
{
    DisplayZone(zone);
    SetBackDrop();
    repaint();
}

void Setp_Zone::DisplayZone(int zone)
{
    state.road.Change([&] { state.qn8.multiEdit->Calculate_Offsets(); });
    // Every control is pointed at the zone before the reads, so a later edit goes to the zone
    // shown.
    for (auto* c : controls) c->address.part = static_cast<juce::uint8>(zone);
    NoteRead(zone);
    for (auto slot : zoneReadOrder)
    {
        control(slot).GET_VALUE_MULTI(zone);
        // Each bar waits for the second limit of its pair. Low comes before high in zoneReadOrder;
        // the other way round, the bar would take the previous zone's low.
        if (slot == keyHigh) keyBar.PutZoneValue(control(keyLow).value, control(keyHigh).value);
        if (slot == velocityHigh)
            velocityBar.setVelScroll(control(velocityLow).value, control(velocityHigh).value);
        if (slot == velocityMode) setVelMode();
    }
}

// Any value but 0 shows the fixed velocity alone; 0 shows scale, offset and curve instead.
void Setp_Zone::setVelMode()
{
    const bool fixed = control(velocityMode).value != 0;
    control(fixedVelocity).setVisible(fixed);
    for (auto slot : {velocityScale, velocityOffset, velocityCurve}) control(slot).setVisible(!fixed);
}

void Setp_Zone::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &keyBar)
    {
        control(keyLow).setValue(keyBar.low, true, true);
        control(keyHigh).setValue(keyBar.high, true, true);
        return;
    }
    if (source == &velocityBar)
    {
        control(velocityLow).setValue(velocityBar.velLow, true, true);
        control(velocityHigh).setValue(velocityBar.velHigh, true, true);
        return;
    }
    for (int i = 0; i < controls.size(); ++i)
    {
        if (source != controls[i]) continue;
        const int relayed = WalkControl(*controls[i]);
        if (relayed == EventCodes::valueEntry) askingIndex = i;
        if (relayed == 0 && i == velocityMode) setVelMode();
        return;
    }
}

// The key limit pushed aside is sent as well, so the instrument keeps the
// range shown; it is not reported.
void Setp_Zone::SourceChanged(VlmCont& c)
{
    auto& low = control(keyLow);
    auto& high = control(keyHigh);
    if (&c == &low || &c == &high)
    {
        // Keys may meet: only a crossing pushes the other limit, so low 70 over high 64 moves high
        // to 70.
        if (high.value < low.value)
        {
            if (&c == &low)
                high.setValue(low.value, false, true);
            else
                low.setValue(high.value, false, true);
        }
        keyBar.PutZoneValue(low.value, high.value);
        return;
    }
    auto& vLow = control(velocityLow);
    auto& vHigh = control(velocityHigh);
    if (&c == &vLow || &c == &vHigh)
    {
        // Velocities may not meet: low set to 90 with high at 90 moves high to 91, and high set to
        // 40 with low at 64 moves low to 39.
        if (vHigh.value <= vLow.value)
        {
            if (&c == &vHigh)
                vLow.ValueChanged(vHigh.value - 1);
            else
                vHigh.ValueChanged(vLow.value + 1);
        }
        velocityBar.setVelScroll(vLow.value, vHigh.value);
    }
}

void Setp_Zone::SetBackDrop()
{
    backdrop = juce::Image(juce::Image::ARGB, pageWidth, pageHeight, true);
    juce::Graphics g(backdrop);
    PaintRack(g, state, pageWidth, rackHeight, "Zone " + juce::String(shownZone + 1));
    // The frame hangs on Volume but holds Pan and Status too: from (78, 112) it starts at (30,
    // 102) and reaches down to 444.
    const auto& v = control(volume).bounds;
    PaintFrame(g, {v.getX() - 48.0f, v.getY() - 10.0f, 151.0f, 342.0f});
    g.setFont(juce::Font("Arial", captionFontSize, juce::Font::plain));
    for (int i = 0; i < controls.size(); ++i)
        if (!zoneSpecs[i].ownCaption)
            PanelControls::PaintCaption(g, *controls[i], captionFontSize, captionAbove);
}

void Setp_Zone::paint(juce::Graphics& g)
{
    g.drawImageAt(backdrop, 0, 0);
}
