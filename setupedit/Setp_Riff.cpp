/*
 * Shows and edits one zone's riff settings, with one table row per control. DisplayZone binds the
 * controls to the zone, reads each value, then sets the three key bars and lets RiffOnOff decide
 * what is visible. Edits come in through changeListenerCallback: a moved bar writes into the
 * controls it stands for, while a control goes to WalkControl. SourceChanged carries a control's
 * new value the other way, to its bar, its partner limit or the visibility of others.
 */
#include "setupedit/Setp_Riff.h"

#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"

namespace
{
using Spec = PanelControls::Spec;

// Domain 5, group 35, block 6; the part is the zone shown. The ids are the
// riff reader's numbers, 257 to 292 (the control keeps only their low byte).
constexpr int riffZoneDomain = 5, riffGroup = 35, riffBlock = 6;

struct RiffSpec
{
    Spec spec;
    // True when the page paints the caption into the backdrop; the control's own is then switched
    // off through noCaption.
    bool pageCaption;
};
// Arguments follow the table's reading order, not Spec's: type and theme come near the end here
// but sit before the position in Spec.
constexpr RiffSpec R(int id, const char* caption, int lo, int hi, int code, int param, int x, int y, int w,
                     int h, int type, int theme, bool page)
{
    return {Spec{id, caption, lo, hi, code, type, theme, x, y, w, h, riffZoneDomain, riffGroup, riffBlock, 0,
                 param, 0},
            page};
}
// Rows stand in the order of Setp_Riff::Slot, because a slot indexes both this table and controls.
// Tempo Source and Tempo share parameter 14, so their ids, 276 and 292, tell the two reads apart.
// Tempo can hide without the backdrop being redrawn, so it carries its own caption.
constexpr RiffSpec riffSpecs[Setp_Riff::slots] = {
    R(257, "Active", 0, 1, 778, 0, 40, 30, 70, 34, VlmLedRow, 0, false),
    R(260, "Song", 1, 2560, 2300, 1, 230, 20, 180, 38, VlmObjLabel, 1, false),
    R(262, "Loop", 1, 2, 321, 2, 216, 302, 100, 24, VlmValueBox, 0, true),
    // Wide enough for its caption beside the lamp.
    R(263, "Rec Channel", 0, 1, 778, 3, 70, 310, 110, 22, VlmLedRow, 0, false),
    R(264, "Transpose", 0, 1, 778, 4, 70, 280, 90, 22, VlmLedRow, 0, false),
    R(265, "Root Note", 0, 127, 777, 5, 50, 188, 50, 24, VlmTouchBox, 0, true),
    R(266, "Trigger Low", 0, 127, 777, 6, 50, 92, 50, 24, VlmTouchBox, 0, true),
    R(267, "Trigger High", 0, 127, 777, 7, 626, 92, 50, 24, VlmTouchBox, 0, true),
    R(268, "Release Low", 0, 127, 777, 8, 50, 140, 50, 24, VlmTouchBox, 0, true),
    R(269, "Release High", 0, 127, 777, 9, 626, 140, 50, 24, VlmTouchBox, 0, true),
    R(270, "Cond Rel", 0, 1, 778, 10, 70, 340, 90, 22, VlmLedRow, 0, false),
    R(271, "Local", 0, 1, 778, 11, 70, 370, 90, 22, VlmLedRow, 0, false),
    R(272, "Sync Zone", 0, 35, 355, 12, 702, 76, 100, 40, VlmValueBox, 0, false),
    R(273, "Sync Type", 0, 10, 357, 13, 700, 124, 100, 40, VlmValueBox, 0, false),
    R(274, "Rel Sync Zone", 0, 35, 355, 24, 700, 172, 100, 40, VlmValueBox, 0, false),
    R(275, "Rel Sync Type", 0, 10, 357, 25, 700, 220, 100, 40, VlmValueBox, 0, false),
    R(276, "Tempo Source", -2, 1, 380, 14, 382, 286, 100, 40, VlmValueBox, 0, false),
    R(278, "Src Track", -1, 127, 358, 16, 548, 302, 60, 24, VlmValueBox, 0, true),
    R(288, "Velocity", 0, 255, 782, 21, 674, 286, 80, 40, VlmValueBox, 0, false),
    R(290, "Duration", 1, 1000, 782, 22, 674, 340, 80, 40, VlmValueBox, 0, false),
    R(291, "Tick Offset", -16000, 16000, 99, 23, 216, 340, 100, 40, VlmValueBox, 0, false),
    R(292, "Tempo", 20, 400, 359, 14, 397, 340, 70, 80, VlmKnob, 0, false),
};

// The order in which DisplayZone reads the controls.
constexpr Setp_Riff::Slot riffReadOrder[] = {
    Setp_Riff::active,      Setp_Riff::song,        Setp_Riff::loop,        Setp_Riff::recChannel,
    Setp_Riff::transpose,   Setp_Riff::condRel,     Setp_Riff::local,       Setp_Riff::syncZone,
    Setp_Riff::syncType,    Setp_Riff::srcTrack,    Setp_Riff::velocity,    Setp_Riff::duration,
    Setp_Riff::tickOffset,  Setp_Riff::tempoSource, Setp_Riff::rootNote,    Setp_Riff::triggerLow,
    Setp_Riff::triggerHigh, Setp_Riff::releaseLow,  Setp_Riff::releaseHigh, Setp_Riff::relSyncZone,
    Setp_Riff::relSyncType, Setp_Riff::tempo};

// The frame round the timing controls, shown with them.
constexpr float frameX = 50, frameY = 276, frameW = 750, frameH = 150;
// A bar stands 60 pixels right of the control it belongs to.
constexpr int barOffset = 60, barHeight = 35;
} // namespace

// Taken from the table because the control's id has lost its high byte: 257 would come back as 1.
// A slot outside the table gives 0.
int Setp_Riff::ReadId(int slot)
{
    return slot >= 0 && slot < slots ? riffSpecs[slot].spec.id : 0;
}

Setp_Riff::Setp_Riff(MidiCntrState& s) : SetupPage(s, "RIFF")
{
    for (const auto& r : riffSpecs)
    {
        auto* c = controls.add(PanelControls::Make(state, r.spec).release());
        c->noCaption = r.pageCaption;
        // Added hidden; apart from Active, the controls wait for RiffOnOff, which DisplayZone
        // calls once the values are known.
        addChildComponent(c);
        c->addChangeListener(this);
    }
    control(active).setVisible(true);
    auto placeBar = [this](ZoneKeyClass& bar, Slot beside)
    {
        const auto& b = control(beside).bounds;
        bar.ScaleMe(1.0f, static_cast<int>(b.getX()) + barOffset, static_cast<int>(b.getY()),
                    ZoneKeyClass::wideWidth, barHeight);
        addChildComponent(bar);
        bar.addChangeListener(this);
    };
    placeBar(triggerBar, triggerLow);
    placeBar(releaseBar, releaseLow);
    placeBar(rootBar, rootNote);
}

void Setp_Riff::setZone(int z)
{
    DisplayZone(z);
}

void Setp_Riff::DisplayZone(int z)
{
    // Out-of-range zones are clamped, so 16 shows zone index 15; the steps below use the member,
    // not z.
    zone = juce::jlimit(0, 15, z);
    {
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.multiEdit->Calculate_Offsets();
    }
    for (auto* c : controls) PanelControls::Bind(*c, 0, zone);
    for (const auto slot : riffReadOrder)
    {
        int v = 0;
        {
            // The lock covers just the read and is let go before the control is updated.
            const juce::ScopedLock sl(state.stateLock);
            v = state.qn8.multiEdit->r_MULTI_PAR_VALUE(riffGroup, zone, ReadId(slot));
        }
        control(slot).ValueChanged(v);
    }
    // The bars copy the controls' values, and RiffOnOff tests Active and Tempo Source, so both
    // follow the whole read.
    triggerBar.PutZoneValue(control(triggerLow).value, control(triggerHigh).value);
    releaseBar.PutZoneValue(control(releaseLow).value, control(releaseHigh).value);
    rootBar.PutKeyValue(control(rootNote).value);
    RiffOnOff();
    NoteRead(zone);
}

void Setp_Riff::RiffOnOff()
{
    const bool on = Active();
    for (int slot = active + 1; slot < slots; ++slot) control(slot).setVisible(on);
    // These two lines override the loop: Song stays visible with the riff off, and Tempo needs the
    // riff on and Tempo Source at 1.
    control(song).setVisible(true);
    control(tempo).setVisible(TempoShown());
    for (auto* bar : {&triggerBar, &releaseBar, &rootBar}) bar->setVisible(on);
    repaint();
}

// Equal limits are allowed. With a range of 60 to 64, raising low to 70 moves high to 70; lowering
// high to 50 moves low to 50.
void Setp_Riff::KeepInOrder(VlmCont& changed, int lowSlot, int highSlot, ZoneKeyClass& bar)
{
    auto& low = control(lowSlot);
    auto& high = control(highSlot);
    if (high.value < low.value)
    {
        // The pushed limit is sent but not reported, so it does not come back here as a change of
        // its own.
        if (&changed == &low)
            high.setValue(low.value, false, true);
        else
            low.setValue(high.value, false, true);
    }
    bar.PutZoneValue(low.value, high.value);
}

// Controls not named here need nothing more from the page and fall through.
void Setp_Riff::SourceChanged(VlmCont& c)
{
    if (&c == &control(active)) return RiffOnOff();
    if (&c == &control(triggerLow) || &c == &control(triggerHigh))
        return KeepInOrder(c, triggerLow, triggerHigh, triggerBar);
    if (&c == &control(releaseLow) || &c == &control(releaseHigh))
        return KeepInOrder(c, releaseLow, releaseHigh, releaseBar);
    if (&c == &control(rootNote)) return rootBar.PutKeyValue(c.value);
    if (&c == &control(tempoSource)) control(tempo).setVisible(TempoShown());
}

void Setp_Riff::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A moved bar sends the limits it moved, each reporting its change.
    auto sendPair = [](VlmCont& low, VlmCont& high, const ZoneKeyClass& bar)
    {
        // Comparing first leaves an unmoved limit unsent: a drag from 48-72 to 50-72 sends low
        // alone.
        if (bar.low != low.value) low.setValue(bar.low, true, true);
        if (bar.high != high.value) high.setValue(bar.high, true, true);
    };
    if (source == &triggerBar) return sendPair(control(triggerLow), control(triggerHigh), triggerBar);
    if (source == &releaseBar) return sendPair(control(releaseLow), control(releaseHigh), releaseBar);
    if (source == &rootBar)
    {
        if (rootBar.low != control(rootNote).value) control(rootNote).setValue(rootBar.low, true, true);
        return;
    }
    for (auto* c : controls)
        if (source == c) return void(WalkControl(*c));
}

void Setp_Riff::paint(juce::Graphics& g)
{
    // The still part differs with the riff on and off.
    if (backdropActive != Active()) backdrop.Clear();
    backdropActive = Active();
    backdrop.Draw(g, *this,
                  [this](juce::Graphics& bg)
                  {
                      PaintRack(bg, state, getWidth(), getHeight(), "Riff");
                      // With the riff off the frame and captions go as well, since their controls
                      // are hidden.
                      if (!Active()) return;
                      PaintFrame(bg, {frameX, frameY, frameW, frameH});
                      for (int slot = 0; slot < slots; ++slot)
                          if (riffSpecs[slot].pageCaption)
                              PanelControls::PaintCaption(bg, control(slot), captionFontSize, captionAbove);
                  });
}
