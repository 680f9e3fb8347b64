/*
 * Holds what the setup pages have in common: draining a control's queue, passing one request on to
 * the page's listeners, and painting the rack backdrop. The painting and title helpers are static
 * and keep no state, so they can be used without a page.
 */
#include "setupedit/SetupPage.h"

#include "setupedit/SetupPageId.h"

#include "base/EventCodes.h"
#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"

SetupPage::SetupPage(MidiCntrState& s, const juce::String& t) : state(s), title(t)
{
    setOpaque(true);
}

void SetupPage::SetPosition(float, int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
}

// Does nothing by default; a page overrides it when one control's change must alter others.
void SetupPage::SourceChanged(VlmCont&) {}

int SetupPage::WalkControl(VlmCont& control)
{
    const int relayed =
        PanelControls::RelayRequest(control.eventQueue, events, [&](EventWord) { SourceChanged(control); });
    // Set before the broadcast, so a listener reading AskingControl() finds the control that
    // belongs to the queued word. An object-selector request leaves the earlier one in place.
    if (relayed == EventCodes::valueEntry) asking = &control;
    // A walk that met only user changes stays silent, as those have already been sent.
    if (relayed != 0) sendChangeMessage();
    return relayed;
}

void SetupPage::PaintRack(juce::Graphics& g, MidiCntrState& state, int w, int h, const juce::String& title)
{
    g.fillAll(juce::Colour(backColour));
    state.feelAndLook.MakeRackPanelCNTallum(g, 0, 0, w, h, rackGloss);
    g.setColour(juce::Colour(titleColour));
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.drawText(title, 44, 16, 90, 14, juce::Justification::centredLeft, false);
}

void SetupPage::PaintFrame(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour(juce::Colour(frameColour));
    g.drawRoundedRectangle(area, 10.0f, 2.0f);
}

juce::String SetupPage::PageTitle(int page)
{
    switch (page)
    {
    case SetupPageId::zone:
        return "ZONE";
    case SetupPageId::common:
        return "COMMON";
    case SetupPageId::wheel:
        return "WHEEL";
    case SetupPageId::slider:
        return "SLIDER";
    case SetupPageId::switches:
        return "SWITCH";
    case SetupPageId::riff:
        return "RIFF";
    case SetupPageId::multiFx:
        return "MULTI FX";
    case SetupPageId::pedalSwitch:
        return "PEDAL SW";
    case SetupPageId::drumPads:
        return "DRUM PADS";
    case SetupPageId::arp:
        return "ARP";
    case SetupPageId::keys:
        return "KEYS";
    case SetupPageId::ccPedal:
        return "CC PEDAL";
    case SetupPageId::pressure:
        return "PRESSURE";
    case SetupPageId::mix:
        return "MIX";
    default:
        return {};
    }
}
