/*
 * Builds a column of eight selectors that are edited on screen only. The constructor creates them
 * and listens to each; a change notice is matched to its selector and passed to WalkControl. A
 * zone change recalculates the buffer offsets, binds the selectors to the zone and notes the read,
 * but loads no values. Rack and captions come from a cached backdrop.
 */
#include "setupedit/Setp_DrumPads.h"

#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"

namespace
{
// Ids 4000 + 20k (the control keeps their low byte), MAIN or SEC.; no
// address, so the selectors never send.
constexpr int firstId = 4000, idStep = 20;
constexpr int noDomain = 0;
constexpr int padTypeCode = 121;
constexpr int x = 5, firstY = 34, yStep = 49, w = 100, h = 38;
} // namespace

Setp_DrumPads::Setp_DrumPads(MidiCntrState& s) : SetupPage(s, "DRUM PADS")
{
    for (int k = 0; k < pads; ++k)
    {
        // Pad 7, the last, gets id 4140 and y 34 + 49 * 7 = 377. The low bytes of the eight ids
        // run 160, 180, 200, 220, 240, 4, 24, 44, so they stay distinct; another idStep must keep
        // them so.
        const PanelControls::Spec spec{firstId + idStep * k,
                                       "Type",
                                       0,
                                       4,
                                       padTypeCode,
                                       VlmValueBox,
                                       0,
                                       x,
                                       firstY + yStep * k,
                                       w,
                                       h,
                                       noDomain,
                                       0,
                                       0,
                                       0,
                                       0,
                                       0};
        // The array takes ownership through release and deletes the selector with the page.
        auto* c = controls.add(PanelControls::Make(state, spec).release());
        addAndMakeVisible(c);
        c->addChangeListener(this);
    }
}

void Setp_DrumPads::setZone(int zone)
{
    DisplayZone(zone);
}

void Setp_DrumPads::DisplayZone(int zone)
{
    state.road.Change([&] { state.qn8.multiEdit->Calculate_Offsets(); });
    // Binding alone leaves the selected values as they are; there is no GET_VALUE_MULTI here,
    // unlike on the pages that read the buffer.
    for (auto* c : controls) PanelControls::Bind(*c, 0, zone);
    NoteRead(zone);
}

void Setp_DrumPads::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A source that is not one of the selectors is ignored.
    for (auto* c : controls)
        if (source == c) return void(WalkControl(*c));
}

void Setp_DrumPads::paint(juce::Graphics& g)
{
    // The captions are part of the cached picture: a caption or position changed later, at the
    // same page size, needs backdrop.Clear() to show.
    backdrop.Draw(g, *this,
                  [this](juce::Graphics& bg)
                  {
                      PaintRack(bg, state, getWidth(), getHeight(), {});
                      for (auto* c : controls)
                          PanelControls::PaintCaption(bg, *c, c->captionFontSize, captionAbove);
                  });
}
