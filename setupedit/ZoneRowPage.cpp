/*
 * Stacks controller rows on a setup page, scrolls them and routes their controls' changes. Rows
 * come from the MakeRow function and are placed by SetControlTop, which the strip, the wheel and
 * SetPosition all use. The page listens to every control of every row, so changeListenerCallback
 * first looks up which row and control spoke. setZone reloads all rows for another zone.
 */
#include "setupedit/ZoneRowPage.h"

#include "base/EventCodes.h"
#include "link/MidiCntrState.h"

namespace
{
constexpr int moving = 7;
} // namespace

ZoneRowPage::ZoneRowPage(MidiCntrState& s, const juce::String& t, std::span<const RowDef> defs,
                         const MakeRow& make, bool scrolls)
    : SetupPage(s, t)
{
    for (const auto& d : defs)
    {
        // The array takes ownership of the released row.
        auto* row = rows.add(make(state, d.caption, d.controllerNumber).release());
        addAndMakeVisible(row);
        for (auto* c : row->controls) c->addChangeListener(this);
    }
    rowCount = rows.size();
    if (scrolls)
    {
        scrollStrip = std::make_unique<LscrollClass>();
        scrollStrip->addChangeListener(this);
        addAndMakeVisible(*scrollStrip);
    }
}

ZoneRowPage::~ZoneRowPage()
{
    // The rows are still alive here; members are destroyed only after this body.
    for (auto* row : rows)
        for (auto* c : row->controls) c->removeChangeListener(this);
    if (scrollStrip != nullptr) scrollStrip->removeChangeListener(this);
}

void ZoneRowPage::SetPosition(float, int x, int y, int w, int h)
{
    // A scrolling page is as tall as the whole rows it shows, and scrolls
    // until its last row is in view: no row is ever shown cut at its foot.
    if (scrollStrip != nullptr)
    {
        // With h = 400, 400 / 76 gives 5 rows and the page becomes 380 high. Nine rows then scroll
        // by at most 76 * 4 = 304. A page lower than one row still shows one.
        const int shownRows = juce::jmax(1, h / ZoneRow::rowHeight);
        h = shownRows * ZoneRow::rowHeight;
        scrollStrip->InitBounds(stripX, stripY, stripW, h - 2 * stripY, TOUCH_STRIP, 0);
        scrollStrip->maximum = juce::jmax(0, ZoneRow::rowHeight * (rowCount - shownRows));
    }
    setBounds(x, y, w, h);
    // Must follow setBounds, since RowWidth reads the page's new width.
    SetControlTop(controlTop);
}

void ZoneRowPage::SetControlTop(int top)
{
    controlTop = top;
    // With top = 76, row 1 sits at y = 0 and row 0 just above the page.
    for (int j = 0; j < rows.size(); ++j)
        rows[j]->SetPosition(1.0f, 0, ZoneRow::rowHeight * j - top, RowWidth(), ZoneRow::rowHeight);
}

void ZoneRowPage::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (scrollStrip == nullptr || wheel.deltaY == 0.0f) return;
    const int top = LscrollClass::WheelTop(controlTop, ZoneRow::rowHeight, scrollStrip->maximum, wheel);
    // Keeps the strip in step with rows moved by the wheel.
    scrollStrip->position = top;
    SetControlTop(top);
}

int ZoneRowPage::SnapTop(int p)
{
    const int whole = p / ZoneRow::rowHeight;
    // p = 114 leaves 38, exactly half a row, and goes down to 76; p = 115 leaves 39 and goes up to
    // 152.
    const int rest = p - whole * ZoneRow::rowHeight;
    return (whole + (2 * rest > ZoneRow::rowHeight ? 1 : 0)) * ZoneRow::rowHeight;
}

void ZoneRowPage::setZone(int zone)
{
    // Done once, before any row reads its fields from the edit buffer.
    state.road.Change([&] { state.qn8.multiEdit->Calculate_Offsets(); });
    for (auto* row : rows) row->DisplayZone(zone);
    NoteRead(zone);
    repaint();
}

void ZoneRowPage::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (scrollStrip != nullptr && source == scrollStrip.get())
    {
        const int p = scrollStrip->position;
        // While the strip moves, the rows follow it pixel by pixel; in its other states they
        // settle on a whole row.
        SetControlTop(scrollStrip->state == moving ? p : SnapTop(p));
        return;
    }
    for (int r = 0; r < rows.size(); ++r)
    {
        const int i = rows[r]->IndexOf(source);
        if (i < 0) continue;
        auto& control = *rows[r]->controls[i];
        const int relayed = WalkControl(control);
        if (relayed == EventCodes::valueEntry)
        {
            // Remembers which control asked, so that the entered value can be matched to it.
            askingRow = r;
            askingIndex = i;
        }
        // Only a change WalkControl reports as 0 may alter which controls the row shows.
        if (relayed == 0 && rows[r]->IsModeControl(control)) rows[r]->SetMode(control.value);
        return;
    }
}

// The rack under the rows changes only with the page's size.
void ZoneRowPage::paint(juce::Graphics& g)
{
    // Rows paint themselves on top, so scrolling and Mode changes leave this picture valid.
    if (picture.getBounds() != getLocalBounds())
    {
        picture = juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), false);
        juce::Graphics pg(picture);
        PaintRack(pg, state, getWidth(), getHeight(), title);
    }
    g.drawImageAt(picture, 0, 0);
}
