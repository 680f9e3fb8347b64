/*
 * Builds four identical strips of five controls from one table, moving each strip right and
 * binding it to its own zone. setZones reads the zone count and the values back, then hides
 * controls and redraws the still picture if the count changed. User changes arrive through
 * changeListenerCallback and go on to WalkControl. The frames, titles and captions live in one
 * image that paint copies out, so whatever alters them must call RenderBackdrop.
 */
#include "setupedit/Setp_Mix.h"

#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"

namespace
{
using Spec = PanelControls::Spec;

// The zone settings of the ZONE page (domain 5, group 43, block 0), strip j
// addressing zone j: its x is the table's plus 200j.
constexpr int zoneDomain = 5, zoneGroup = 43;
// Row order fixes each control's slot: the constructor adds the rows in turn, and control(j, k)
// looks up 5j + k. A row moved here needs the slot constants moved with it.
constexpr Spec stripSpecs[Setp_Mix::perStrip] = {
    {2, "Status", 1, 2, 327, VlmValueBox, 0, 80, 392, 80, 40, zoneDomain, zoneGroup, 0, 0, 0, 0},
    {93, "Program Assign", 1, 2048, 2100, VlmObjLabel, 1, 40, 40, 160, 38, zoneDomain, zoneGroup, 0, 0, 14,
     0},
    {26, "Volume", -1, 127, 330, VlmSliderV, 0, 60, 192, 60, 189, zoneDomain, zoneGroup, 0, 0, 23, 0},
    {28, "Pan", -1, 127, 330, VlmKnob, 0, 120, 297, 60, 80, zoneDomain, zoneGroup, 0, 0, 25, 0},
    {21, "Transpose", -128, 127, 331, VlmValueBox, 0, 80, 140, 80, 24, zoneDomain, zoneGroup, 0, 0, 18, 0},
};

// The order in which a strip reads its controls.
constexpr int mixReadOrder[] = {Setp_Mix::statusSlot, Setp_Mix::transposeSlot, Setp_Mix::volumeSlot,
                                Setp_Mix::panSlot, Setp_Mix::programSlot};

constexpr juce::uint32 absentColour = 0xFF8A8A8A;
// The zone titles stand clear of the program captions below them.
constexpr int titleY = 4;
} // namespace

Setp_Mix::Setp_Mix(MidiCntrState& s) : SetupPage(s, "MIX")
{
    for (int j = 0; j < strips; ++j)
        for (auto spec : stripSpecs)
        {
            // spec is a copy, so the shift starts from the table's x for each strip: Volume at 60
            // stands at 460 in strip 2.
            spec.x += stripStep * j;
            auto* c = controls.add(PanelControls::Make(state, spec).release());
            PanelControls::Bind(*c, 0, j);
            addAndMakeVisible(c);
            c->addChangeListener(this);
        }
    // PaintCaption takes the finished controls, so the backdrop comes after them; zoneCount starts
    // at 4, so this first picture marks no strip as absent.
    RenderBackdrop();
    for (auto* c : controls) c->SetBackground(backdrop);
}

void Setp_Mix::setZones()
{
    int count = 0;
    {
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.multiEdit->Calculate_Offsets();
        count = state.qn8.multiEdit->read_ZONE_COUNT();
    }
    for (int j = 0; j < strips; ++j) DisplayZone(j);
    NoteRead(0);
    // With a count falling from 4 to 2, strips 2 and 3 lose their controls and get the absent
    // notice; a count above 4 shows all four strips.
    if (count != zoneCount)
    {
        zoneCount = count;
        for (int j = 0; j < strips; ++j)
            for (int k = 0; k < perStrip; ++k) control(j, k).setVisible(j < zoneCount);
        RenderBackdrop();
    }
    repaint();
}

void Setp_Mix::DisplayZone(int strip)
{
    for (const int k : mixReadOrder) control(strip, k).GET_VALUE_MULTI(strip);
    const juce::ScopedLock sl(state.stateLock);
    state.qn8.multiEdit->Calculate_Offsets();
}

void Setp_Mix::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto* c : controls)
        if (source == c) return void(WalkControl(*c));
}

void Setp_Mix::RenderBackdrop()
{
    backdrop = juce::Image(juce::Image::RGB, pageWidth, pageHeight, true);
    juce::Graphics g(backdrop);
    PaintRack(g, state, pageWidth, rackHeight, {});
    for (int j = 0; j < strips; ++j)
    {
        const int x = 30 + stripStep * j;
        PaintFrame(g, {static_cast<float>(x), 100, 180, 342});
        g.setColour(juce::Colour(titleColour));
        g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
        g.drawText("Zone " + juce::String(j + 1), x, titleY, 180, 14, juce::Justification::centred, false);
        // Leaving the loop early here skips the captions, whose controls setZones has hidden.
        if (j >= zoneCount)
        {
            g.setColour(juce::Colour(absentColour));
            g.setFont(juce::Font("Arial", captionFontSize, juce::Font::plain));
            g.drawText("not in this setup", x, 250, 180, 14, juce::Justification::centred, false);
            continue;
        }
        for (int k = 0; k < perStrip; ++k)
            PanelControls::PaintCaption(g, control(j, k), captionFontSize, captionAbove);
    }
}

void Setp_Mix::paint(juce::Graphics& g)
{
    g.drawImageAt(backdrop, 0, 0);
}
