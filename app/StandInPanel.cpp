/*
 * Paints a named placeholder and keeps a text record of calls made on it. Showing it updates the
 * current and previous panel numbers in the shared state, while hiding leaves both alone. A click
 * puts its event in the queue before the change message goes out, so a listener finds it there.
 */
#include "app/StandInPanel.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"

namespace
{
// Call("EngagePrgSel", {2, 5}) gives "EngagePrgSel(2, 5)".
juce::String Call(const char* name, std::initializer_list<int> args)
{
    juce::StringArray texts;
    for (const int a : args) texts.add(juce::String(a));
    return juce::String(name) + "(" + texts.joinIntoString(", ") + ")";
}
} // namespace

StandInPanel::StandInPanel(MidiCntrState& s, int id, const juce::String& n)
    : recordedId(id), name(n), state(s)
{
}

void StandInPanel::ShowMePrgSel(int channel, int x, int y, int w, int h)
{
    shownChannel = channel;
    setBounds(x, y, w, h);
    setVisible(true);
    toFront(false);
    onScreen = true;
    // Shown again while current (a resize shows every panel on screen
    // again), a panel keeps the history: otherwise closing it would bring
    // back the panel itself.
    if (recordedId > 0 && state.currentPanel != recordedId)
    {
        // Previous must be taken before current is overwritten: with 3 current, showing panel 7
        // leaves previous 3 and current 7.
        state.previousPanel = state.currentPanel;
        state.currentPanel = recordedId;
    }
}

void StandInPanel::HideMe()
{
    // Taken before the move below, which would otherwise put the parked place in savedBounds.
    savedBounds = getBounds();
    onScreen = false;
    setVisible(false);
    // A 200 by 100 panel goes to (-300, -200), its right and bottom edges 100 pixels outside the
    // parent's origin.
    setTopLeftPosition(-getWidth() - 100, -getHeight() - 100);
}

void StandInPanel::mouseDown(const juce::MouseEvent&)
{
    events.add(MakeEventWord(EventCodes::close, 0, 0, shownChannel, 0));
    sendChangeMessage();
}

void StandInPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff262626));
    g.setColour(juce::Colour(0xff5a5a5a));
    g.drawRect(getLocalBounds(), 2);
    g.setColour(juce::Colour(0xffe6c86c));
    g.setFont(juce::Font("Arial", 24.0f, juce::Font::bold));
    // Trimming 30 here and 30 from the top below centres the two texts 15 pixels above and below
    // the middle.
    g.drawText(name, getLocalBounds().withTrimmedBottom(30), juce::Justification::centred, true);
    if (recordedId > 0)
    {
        g.setColour(juce::Colour(0xffbbbbbb));
        g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
        g.drawText("Panel " + juce::String(recordedId), getLocalBounds().withTrimmedTop(30),
                   juce::Justification::centred, true);
    }
}

void StandInPanel::DisplayMePrgSel(int channel, int program)
{
    calls.add(Call("DisplayMePrgSel", {channel, program}));
}

void StandInPanel::EngagePrgSel(int channel, int program)
{
    calls.add(Call("EngagePrgSel", {channel, program}));
}

void StandInPanel::Prg_Parameter_Changed(int row, int value)
{
    calls.add(Call("Prg_Parameter_Changed", {row, value}));
}
