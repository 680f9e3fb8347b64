/*
 * Builds one controller row from a Kind table, fills its controls with a zone's values and hides
 * those its Mode does not use. The constructor makes the controls in table order, DisplayZone
 * points them at a zone and reads them, and a Mode value found there goes on to SetMode.
 * Background and captions are painted into a cached picture, which is redrawn when the size or
 * rowMode differs from the one it was drawn for.
 */
#include "setupedit/ZoneRow.h"

#include "link/MidiCntrState.h"
#include "setupedit/SetupPage.h"

namespace
{
constexpr juce::uint32 rowCaptionColour = 0xFFEEEEEE;
// Differs from rowMode's initial -2, so the constructor's SetMode is not skipped as a repeat.
constexpr int startMode = -1;
} // namespace

ZoneRow::ZoneRow(MidiCntrState& s, const Kind& k, const juce::String& caption, int number)
    : state(s), kind(k), rowCaption(caption), controllerNumber(number)
{
    setOpaque(true);
    // Control i comes from spec i; SetMode and PaintRow rely on the two indexes matching.
    for (const auto& spec : kind.controls)
    {
        auto* c = controls.add(new VlmCont(state));
        c->InitParams(spec.id, spec.caption, spec.minimum, spec.maximum, spec.parDesCode);
        c->setDomainQAR(zoneDomain, kind.group, 0, 0, kind.block, controllerNumber, spec.param);
        c->InitBounds(spec.x, spec.y, spec.w, controlHeight, VlmValueBox);
        addAndMakeVisible(c);
    }
    SetMode(startMode);
}

void ZoneRow::SetPosition(float, int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
}

int ZoneRow::IndexOf(const juce::ChangeBroadcaster* source) const
{
    for (int i = 0; i < controls.size(); ++i)
        if (source == controls[i]) return i;
    // Tells the page that the source belongs to another row.
    return -1;
}

void ZoneRow::DisplayZone(int zone)
{
    for (auto* c : controls)
    {
        // The address moves to the zone before the read, so later edits from this control go to
        // the zone on display.
        c->address.part = static_cast<juce::uint8>(zone);
        c->ValueChanged(state.road.Read(
            [&]
            {
                // Controller 0 reads the plain id; with a step of 10, controller 3 would read id +
                // 30.
                return state.qn8.multiEdit->r_MULTI_PAR_VALUE(kind.group, zone,
                                                              c->id + kind.indexStep * controllerNumber);
            }));
        if (IsModeControl(*c)) SetMode(c->value);
    }
}

void ZoneRow::SetMode(int mode)
{
    if (mode == rowMode) return;
    // Recorded even for a Mode the row does not know; the controls then keep the visibility they
    // had.
    rowMode = mode;
    for (int i = 0; i < controls.size(); ++i)
    {
        bool known = false;
        const bool show = kind.shown(mode, i, known);
        if (known) controls[i]->setVisible(show);
    }
    repaint();
}

// The row changes only with its size and Mode: it is drawn once for each.
void ZoneRow::paint(juce::Graphics& g)
{
    if (picture.getBounds() != getLocalBounds() || pictureMode != rowMode)
    {
        // At least 1 x 1, because an image needs a valid size even when the row has none yet.
        picture = juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), false);
        juce::Graphics pg(picture);
        PaintRow(pg);
        pictureMode = rowMode;
    }
    g.drawImageAt(picture, 0, 0);
}

void ZoneRow::PaintRow(juce::Graphics& g)
{
    g.fillAll(juce::Colour(SetupPage::backColour));
    state.feelAndLook.MakeRackPanelCNTallum(g, 0, 0, getWidth(), getHeight(), SetupPage::rackGloss);
    g.setColour(juce::Colour(rowCaptionColour));
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::bold));
    g.drawText(rowCaption, 20, 34, 200, 12, juce::Justification::centredLeft, false);
    // The first control's colour and font size serve all captions, so an empty row must stop here.
    if (controls.isEmpty()) return;
    g.setColour(juce::Colour(controls[0]->captionColour));
    g.setFont(juce::Font("Arial", controls[0]->captionFontSize, juce::Font::plain));
    for (int i = 0; i < controls.size(); ++i)
    {
        const auto* c = controls[i];
        // Captions belong to the picture, not to the controls, so those of hidden controls must be
        // left out here.
        if (!c->isVisible()) continue;
        const auto b = c->getBounds();
        const int left = kind.controls[static_cast<size_t>(i)].captionLeft;
        if (left == captionAbove)
            g.drawText(c->caption, b.getCentreX() - 100, b.getY() - 17, 200, 12, juce::Justification::centred,
                       false);
        else
            g.drawText(c->caption, b.getX() - left, b.getY() + 4, 200, 12, juce::Justification::centredLeft,
                       false);
    }
}
