/*
 * Shows nine organ drawbars for one channel and turns drags on them into host-parameter changes.
 * ChangeChannel comes first, tying each drawbar to a parameter row, because the other methods find
 * a drawbar by that row number. UpdateMe then replaces the rows' values with the registration that
 * Get_VPT gathers from the edit buffer. Drags arrive as queued event words and leave through
 * PARAM_CHANGE, while a row's new value reaches the screen through Parameter_Change.
 */
#include "progedit/B3drawers.h"

#include "controls/DrawbarLooks.h"
#include "link/MidiCntrState.h"
#include "link/ParamChanger.h"

namespace
{
using APT = AutoParamTable;

constexpr juce::uint32 backdrop = 0xFF191919;
constexpr juce::uint32 labelColour = 0xFF68C6E1;
constexpr int rackHeight = 250;
// The footages stand between the rack's top line and the rail, clear of both.
constexpr int labelY = 5, labelHeight = 12;
constexpr int barY = 24, barWidth = 35, barHeight = 178;

// Left edge of drawbar j. With 35-pixel bars on a 60-pixel pitch, bar 0 spans 190 to 225 and bar 8
// spans 670 to 705.
int BarX(int j)
{
    return 190 + 60 * j;
}
} // namespace

B3drawers::B3drawers(MidiCntrState& s, ParamChanger& p) : state(s), params(p)
{
    setOpaque(true);
    setSize(width, height);
    for (int j = 0; j < count; ++j)
    {
        auto* bar = drawbars.add(new ZivCont(state));
        bar->InitializeMe(j, {}, BarX(j), barY, barWidth, barHeight, 0, 127, ZivContDrawbar);
        bar->pictures[0] =
            juce::ImageCache::getFromMemory(drawbarLooks[j].picture, drawbarLooks[j].pictureSize);
        addAndMakeVisible(bar);
        bar->addChangeListener(this);
    }
    // Comes after the loop because it binds all nine drawbars, which start with their plain index
    // as id.
    ChangeChannel(0);
}

B3drawers::~B3drawers()
{
    for (auto* bar : drawbars) bar->removeChangeListener(this);
}

void B3drawers::paint(juce::Graphics& g)
{
    // The labels' font size takes scale as it stands at the first paint; a later change of scale
    // does not redraw them.
    if (!background.isValid()) background = MakeBackground();
    g.drawImageAt(background, 0, 0);
}

juce::Image B3drawers::MakeBackground()
{
    juce::Image image(juce::Image::RGB, width, height, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(backdrop));
    state.feelAndLook.MakeRackPanelCNTallum(g, 0, 0, width, rackHeight, 0xFF000000);
    g.setFont(juce::Font("Arial", 13.0f * scale, juce::Font::plain));
    g.setColour(juce::Colour(labelColour));
    for (int j = 0; j < count; ++j)
        g.drawText(drawbarLooks[j].footage, BarX(j) + barWidth / 2 - 100, labelY, 200, labelHeight,
                   juce::Justification::centred, false);
    // The rail the drawbars hang from, and its shadow.
    g.drawImage(state.feelAndLook.brushedRow, 0, 17, width, 7, 0, 0, 50, 7);
    g.setColour(juce::Colour(0x77000000));
    g.fillRect(0, barY, width, 10);
    return image;
}

// ---- channel and values -------------------------------------------------------

void B3drawers::ChangeChannel(int c)
{
    if (c < 0 || c >= MidiCntrState::channels) return;
    channel = c;
    for (int j = 0; j < count; ++j)
    {
        const int row = APT::CcRow(c, controllers[static_cast<size_t>(j)]);
        const int value = state.road.RowValue(row);
        drawbars[j]->setDomainParam(row, state.road.Read([&] { return state.autoParam.Group(row); }), c);
        drawbars[j]->ValueChanged(value, state.road.RowText(row, value));
    }
}

// The registration is read from the edit buffer, where a drawbar moved on
// any screen has landed, so the drawbars show what the program holds.
void B3drawers::UpdateMe(int c)
{
    ChangeChannel(c);
    // ChangeChannel ignores a channel out of range and leaves the member as it was, so the
    // mismatch ends the update here: UpdateMe(16) with channel 3 shown changes nothing.
    if (c != channel) return;
    Get_VPT();
    for (int j = 0; j < count; ++j)
    {
        // A controller without a table entry gives -1, which becomes 0, so its drawbar and row are
        // reset and do not keep the previous program's value.
        const int v = juce::jmax(0, Get_DrawBar(j));
        state.road.Change([&] { state.autoParam.SetValue(drawbars[j]->id, v); });
        drawbars[j]->ValueChanged(v, juce::String(v));
    }
}

// Every entry is looked at, up to the last one the block holds whole.
void B3drawers::Get_VPT()
{
    vptControllers.clearQuick();
    vptValues.clearQuick();
    state.road.Read(
        [&]
        {
            const auto& buffer = *state.qn8.editBuffers[channel];
            const int entries = buffer.get_Item_Count_VP();
            for (int k = 0; k < entries; ++k)
            {
                const int cc = buffer.get_vp_midi_cc(k);
                // Skipped entries leave no gap, so an index into the two lists is not the entry
                // number k, but both lists always share the same index.
                if (cc < 1 || cc > 127) continue;
                vptControllers.add(cc);
                vptValues.add(juce::jmin(127, buffer.get_vp_value(k)));
            }
        });
}

int B3drawers::Get_DrawBar(int j) const
{
    if (j < 0 || j >= count) return -1;
    // indexOf finds the first match, so when two entries carry the same controller the earlier one
    // wins.
    const int at = vptControllers.indexOf(controllers[static_cast<size_t>(j)]);
    return at < 0 ? -1 : vptValues[at];
}

void B3drawers::Parameter_Change(int row, int value)
{
    // IsRow must be tested first: it keeps a number that is no row from reaching the Channel
    // lookup.
    if (!APT::IsRow(row) || state.road.Read([&] { return state.autoParam.Channel(row); }) != channel) return;
    const auto text = state.road.RowText(row, value);
    for (auto* bar : drawbars)
        if (bar->id == row) bar->ValueChanged(value, text);
}

// ---- moves ----------------------------------------------------------------------

void B3drawers::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto* bar : drawbars)
    {
        if (source != bar) continue;
        // The words are copied and the queue emptied before any is applied, so a word queued
        // during Apply is neither lost nor able to disturb the loop.
        const std::vector<EventWord> words(bar->events.begin(), bar->events.end());
        bar->events.clearQuick();
        for (auto word : words) Apply(word);
        return;
    }
}

// Only drags move a drawbar; the wheel's steps are ignored.
void B3drawers::Apply(EventWord word)
{
    if (EventCode(word) != ZivContCode::drag) return;
    const int row = EventId(word), value = EventValue(word);
    // The word names the channel it was made for. If another channel is on show by now, the
    // drawbars stay as they are, but the change still goes out to its own row.
    if (EventSub(word) == channel) Parameter_Change(row, value);
    params.PARAM_CHANGE(row, value, true, false, false, true);
}
