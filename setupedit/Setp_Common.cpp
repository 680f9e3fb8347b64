#include "setupedit/Setp_Common.h"

#include "progedit/PanelControls.h"

namespace
{
using Spec = PanelControls::Spec;

// Base block (domain 4, group 3) and the tempo of zone 1 (domain 5, block 5,
// group 4). Tempo and Clock Source write the same address; Clock Source
// goes through the controller state's exceptions, which turn External into 0
// and Internal into the master's base tempo.
constexpr int baseDomain = 4, tempoDomain = 5;
constexpr int baseGroup = 3, tempoGroup = 4;
constexpr int clockException = 1;

// In slot order.
constexpr Spec specs[Setp_Common::slots] = {
    {16, "Mutes", 0, 1, 320, VlmTouchBox, 0, -460, 64, 110, 40, baseDomain, baseGroup, 0, 0, 3, 0},
    {22, "AUX FX Channel", 0, 15, 324, VlmValueBox, 0, 240, 64, 110, 40, baseDomain, baseGroup, 0, 0, 9, 0},
    {24, "ZB5 Channel", 0, 15, 324, VlmValueBox, 0, 370, 64, 110, 40, baseDomain, baseGroup, 0, 0, 10, 0},
    {100, "Tempo", 20, 400, 359, VlmKnob, 0, 70, 114, 60, 80, tempoDomain, tempoGroup, 5, 0, 24, 0},
    {101, "Clock Source", 0, 1, 368, VlmValueBox, 0, 80, 64, 100, 40, tempoDomain, tempoGroup, 5, 0, 24,
     clockException},
    {102, "Fraction", 0, 99, 99, VlmValueBox, 0, 150, 131, 40, 40, tempoDomain, tempoGroup, 5, 0, 25, 0},
};

// The order in which DisplayCommon reads the controls.
constexpr int readOrder[] = {Setp_Common::clockSlot, Setp_Common::fractionSlot, Setp_Common::tempoSlot,
                             Setp_Common::mutesSlot, Setp_Common::auxFxSlot,    Setp_Common::zb5Slot};
} // namespace

Setp_Common::Setp_Common(MidiCntrState& s) : SetupPage(s, "COMMON")
{
    for (const auto& spec : specs)
    {
        auto* c = controls.add(PanelControls::Make(state, spec).release());
        // Fraction's caption is the page's; the others draw their own.
        c->noCaption = &spec == &specs[fractionSlot];
        addAndMakeVisible(c);
        c->addChangeListener(this);
    }
    control(mutesSlot).setVisible(false);
}

void Setp_Common::DisplayCommon()
{
    for (const int slot : readOrder) control(slot).GET_VALUE_MULTI(0);
    NoteRead(0);
    HideTempo();
}

void Setp_Common::HideTempo()
{
    const bool internal = control(clockSlot).value == 0;
    control(tempoSlot).setVisible(internal);
    control(fractionSlot).setVisible(internal);
    repaint(50, static_cast<int>(control(tempoSlot).bounds.getY()) - 30, 160, 100);
}

void Setp_Common::SourceChanged(VlmCont& c)
{
    if (&c == &control(clockSlot)) HideTempo();
}

void Setp_Common::mouseDown(const juce::MouseEvent&)
{
    DisplayCommon();
}

void Setp_Common::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto* c : controls)
        if (source == c) return void(WalkControl(*c));
}

void Setp_Common::paint(juce::Graphics& g)
{
    backdrop.Draw(g, *this,
                  [this](juce::Graphics& bg)
                  {
                      PaintRack(bg, state, getWidth(), rackHeight, "Common");
                      const auto& clock = control(clockSlot).bounds;
                      PaintFrame(bg, {clock.getX() - 40, clock.getY() - 30, 600, 206});
                  });
    for (auto* c : controls)
        if (c->isVisible() && c->noCaption)
            PanelControls::PaintCaption(g, *c, c->captionFontSize, captionAbove);
}
