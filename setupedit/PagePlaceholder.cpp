/*
 * Paints a titled rack panel with a notice in place of a setup page, and accepts the calls the
 * editor makes of pages. Those calls only update counters and the zone number; none touches the
 * edit buffer or causes a repaint. The painted result depends on the title and size alone, so it
 * is kept as an image and rendered again when the size changes.
 */
#include "setupedit/PagePlaceholder.h"

#include "link/MidiCntrState.h"
#include "setupedit/SetupPageId.h"

namespace
{
constexpr juce::uint32 rackGloss = 0x44000000;
constexpr juce::uint32 frameColour = 0x33AAAAAA;
constexpr juce::uint32 titleColour = 0xFFDDDDDD;
constexpr juce::uint32 noteColour = 0xFF9A9A9A;
} // namespace

PagePlaceholder::PagePlaceholder(MidiCntrState& s, const juce::String& t) : state(s), title(t)
{
    // Holds because paint covers the whole component with an RGB image, which has no transparent
    // pixels; JUCE then need not paint what lies behind.
    setOpaque(true);
}

juce::String PagePlaceholder::PageTitle(int page)
{
    // An id without a case gives an empty title.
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

void PagePlaceholder::SetPosition(float, int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
}

void PagePlaceholder::setZone(int zone)
{
    // The zone is stored as given, without a range check, and each call counts as a read even if
    // the zone is unchanged.
    shownZone = zone;
    ++reads;
}

void PagePlaceholder::setZones()
{
    ++reads;
}

void PagePlaceholder::DisplayCommon()
{
    ++reads;
}

void PagePlaceholder::DisplayFXPar()
{
    ++reads;
}

// Nothing on the page changes once it is built: it is drawn once per size.
void PagePlaceholder::paint(juce::Graphics& g)
{
    // A new picture has empty bounds, so the first paint at a real size renders it.
    if (picture.getBounds() != getLocalBounds())
    {
        // At least 1 by 1, since an image needs a positive size. It starts uncleared, so the rack
        // panel is drawn first, over the full area.
        picture = juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), false);
        juce::Graphics pg(picture);
        state.feelAndLook.MakeRackPanelCNTallum(pg, 0, 0, getWidth(), getHeight(), rackGloss);
        // For a page of 1000 by 700 this gives a frame at (20, 60) of 960 by 620.
        const auto inner = getLocalBounds().withTrimmedTop(40).reduced(20).toFloat();
        pg.setColour(juce::Colour(frameColour));
        pg.drawRoundedRectangle(inner, 10.0f, 2.0f);
        pg.setColour(juce::Colour(titleColour));
        pg.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
        pg.drawText(title, 44, 16, 90, 14, juce::Justification::centredLeft, false);
        pg.setColour(juce::Colour(noteColour));
        pg.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
        pg.drawText("The " + title + " page is not built yet.", inner.toNearestInt(),
                    juce::Justification::centred, false);
    }
    g.drawImageAt(picture, 0, 0);
}
