#include "app/StandInPanel.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"

namespace
{
juce::String Call(const char* name, std::initializer_list<int> args)
{
    juce::StringArray texts;
    for (const int a : args) texts.add(juce::String(a));
    return juce::String(name) + "(" + texts.joinIntoString(", ") + ")";
}
} // namespace

void StandInPart::SetParams(int selType, int channel)
{
    calls.add(Call("SetParams", {selType, channel}));
}

void StandInPart::SelectItem(int number, bool notify)
{
    selectedItem = number;
    calls.add(Call("SelectItem", {number, notify ? 1 : 0}));
}

StandInPanel::StandInPanel(MidiCntrState& s, int id, const juce::String& n)
    : recordedId(id), name(n), state(s)
{
}

void StandInPanel::Appear(juce::Rectangle<int> area, bool record)
{
    setBounds(area);
    setVisible(true);
    toFront(false);
    onScreen = true;
    // Shown again while current (a resize shows every panel on screen
    // again), a panel keeps the history: otherwise closing it would bring
    // back the panel itself.
    if (record && recordedId > 0 && state.currentPanel != recordedId)
    {
        state.previousPanel = state.currentPanel;
        state.currentPanel = recordedId;
    }
}

void StandInPanel::ShowMe(int x, int y, int w, int h)
{
    Appear({x, y, w, h}, true);
}

void StandInPanel::ShowMe(int number, int x, int y, int w, int h)
{
    shownChannel = number;
    Appear({x, y, w, h}, true);
}

void StandInPanel::ShowMe()
{
    Appear(getBounds(), true);
}

void StandInPanel::SetPosition(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
}

void StandInPanel::ShowMePrgSel(int channel, int x, int y, int w, int h)
{
    ShowMe(channel, x, y, w, h);
}

void StandInPanel::FxcShowMe(int channel, int slot, int x, int y, int w, int h, int chain)
{
    shownSlot = slot;
    shownChain = chain;
    ShowMe(channel, x, y, w, h);
}

void StandInPanel::FxEditShowMe(int channel, int slot, int x, int y, int w, int h, int chain)
{
    FxcShowMe(channel, slot, x, y, w, h, chain);
}

void StandInPanel::RestoreMe()
{
    Appear(savedBounds.isEmpty() ? getBounds() : savedBounds, true);
}

void StandInPanel::HideMe()
{
    savedBounds = getBounds();
    onScreen = false;
    setVisible(false);
    setTopLeftPosition(-getWidth() - 100, -getHeight() - 100);
}

void StandInPanel::mouseDown(const juce::MouseEvent&)
{
    events.add(MakeEventWord(EventCodes::close, 0, shownSlot, shownChannel, shownChain));
    sendChangeMessage();
}

void StandInPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff262626));
    g.setColour(juce::Colour(0xff5a5a5a));
    g.drawRect(getLocalBounds(), 2);
    g.setColour(juce::Colour(0xffe6c86c));
    g.setFont(juce::Font("Arial", 24.0f, juce::Font::bold));
    g.drawText(name, getLocalBounds().withTrimmedBottom(30), juce::Justification::centred, true);
    if (recordedId > 0)
    {
        g.setColour(juce::Colour(0xffbbbbbb));
        g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
        g.drawText("Panel " + juce::String(recordedId), getLocalBounds().withTrimmedTop(30),
                   juce::Justification::centred, true);
    }
}

void StandInPanel::SortBank(int mode, int value)
{
    calls.add(Call("SortBank", {mode, value}));
}

void StandInPanel::MakeBanks()
{
    calls.add(Call("MakeBanks", {}));
}

void StandInPanel::MakeBanks(int type)
{
    calls.add(Call("MakeBanks", {type}));
}

void StandInPanel::DisplayMePrgSel(int channel, int program)
{
    calls.add(Call("DisplayMePrgSel", {channel, program}));
}

void StandInPanel::EngagePrgSel(int channel, int program)
{
    calls.add(Call("EngagePrgSel", {channel, program}));
}

void StandInPanel::UpdateMe(int channel, int slot, int chain)
{
    calls.add(Call("UpdateMe", {channel, slot, chain}));
}

void StandInPanel::Prg_Parameter_Changed(int row, int value)
{
    calls.add(Call("Prg_Parameter_Changed", {row, value}));
}
