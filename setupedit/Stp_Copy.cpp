/*
 * Lets the user pick a stored setup in a grid and copy one of its zones into a fixed target zone.
 * A grid pick arrives as event words in changeListenerCallback, goes through StpSelMessage to
 * Select_STP and is loaded into `picked`. A row press in the overview then leads to ApplyZone,
 * which exports that zone from `picked` and hands it to state.road. Select_STP must have run
 * before ApplyZone does anything, and the status line under the overview tells which row is chosen
 * and whether the copy went out.
 */
#include "setupedit/Stp_Copy.h"

#include "base/EventCodes.h"
#include "base/OwnSysEx.h"
#include "base/WindowButtons.h"
#include "link/MidiCntrState.h"

namespace
{
constexpr juce::uint32 background = 0xFF161616;
constexpr int overviewX = 342, overviewY = 124, overviewWidth = 594, overviewMinHeight = 136;
} // namespace

Stp_Copy::Stp_Copy(MidiCntrState& s, int target, int mode)
    : targetZone(target), state(s), importMode(mode), grid(std::make_unique<ZivGrid>(s.qn8.setupBank->store)),
      overview(s, true)
{
    grid->ReadUnder(state.stateLock);
    struct ButtonSpec
    {
        const char* caption;
        int id, y;
    };
    // The order matters: CLOSE becomes buttons[0], which the line after the loop makes visible and
    // which keyPressed fires. Both buttons are added hidden, so CANCEL stays unseen.
    for (auto [caption, id, y] : {ButtonSpec{"CLOSE", closeId, 600}, ButtonSpec{"CANCEL", cancelId, 550}})
    {
        auto* button = buttons.add(new ZivBut(caption, id, ZivButCentred, false, 12.0f));
        button->textColour = 0xFFFFFFFF;
        button->showLED = false;
        button->setPosition(860, y, 60, 36);
        addChildComponent(button);
        button->addChangeListener(this);
    }
    buttons[0]->setVisible(true);

    addChildComponent(overview);
    overview.addChangeListener(this);
    grid->Initialize({50, 180, 0, 0});
    grid->InitializeProp(128, 34, 2);
    grid->LoadColorSet(0);
    grid->setPosition(0, 0, 274, 544);
    addAndMakeVisible(*grid);
    grid->addChangeListener(this);
    // This is only the starting size; Select_STP sets the height again for the zones of each pick.
    overview.setPosition(overviewX, overviewY, overviewWidth, overviewMinHeight);
    overview.SetMe();

    status.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    status.setJustificationType(juce::Justification::centredLeft);
    status.setEditable(false);
    status.setColour(juce::Label::textColourId, juce::Colour(0xFFDCDCDC));
    status.setColour(juce::Label::textWhenEditingColourId, juce::Colours::black);
    status.setColour(juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    status.setBounds(overviewX + 20, 606, 439, 24);
    addChildComponent(status);
}

Stp_Copy::~Stp_Copy()
{
    grid->removeChangeListener(this);
    overview.removeChangeListener(this);
    for (auto* button : buttons) button->removeChangeListener(this);
}

bool Stp_Copy::keyPressed(const juce::KeyPress& key)
{
    // Returning false lets JUCE offer the other keys to the parent components.
    if (key != juce::KeyPress::escapeKey && key != juce::KeyPress::returnKey) return false;
    buttons[0]->Action();
    return true;
}

void Stp_Copy::ShowMe(int x, int y, int w, int h)
{
    shown = true;
    // JUCE ignores a call that leaves the flag as it is, so it is cleared first to make the second
    // call raise the dialog again.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
    grid->MoveMe((w - 950) / 2 + 30, 120);
    // Taken after the move, since paint draws the frame from it. With w = 1010 the grid lands at x
    // = (1010 - 950) / 2 + 30 = 60, in line with the title.
    gridFrame = grid->getBounds();
    setBounds(x, y, w, h);
    repaint();
}

void Stp_Copy::SortBank(int mode, int value)
{
    gridMode = mode;
    gridValue = value;
    grid->Populate(mode, value);
}

void Stp_Copy::setStatus(const juce::String& text)
{
    status.setText(text, juce::dontSendNotification);
}

void Stp_Copy::Select_STP(int setup)
{
    if (!overviewShown)
    {
        overview.setVisible(true);
        status.setVisible(true);
        overviewShown = true;
        repaint();
    }
    pickedSetup = setup;
    // The setup, its name and its zone count are all taken inside one Read, so they belong to the
    // same load.
    const int zones = state.road.Read(
        [&]
        {
            state.qn8.setupBank->LoadFromRomToEdit(setup, &picked);
            sourceName = picked.Common().GETNAME().trim();
            return picked.read_ZONE_COUNT();
        });
    overview.UpdateMe(&picked);
    // After a grid pick the row selection is -1, so CapStr is empty and this wipes the text of the
    // previous setup.
    setStatus(CapStr());
    // The count is clamped to the rows the overview has. A setup with no zones gives 0 + 20
    // pixels, which the minimum raises to 136.
    const int rows = juce::jlimit(0, ZonesArray::rows, zones);
    overview.setPosition(overviewX, overviewY, overviewWidth,
                         juce::jmax(ZonesArray::rowPitch * rows + 20, overviewMinHeight));
}

juce::String Stp_Copy::CapStr() const
{
    // Rows count from 0 and the text from 1: row 2 reads "zone 3".
    const int row = overview.selectedRow;
    if (row < 0 || row >= ZonesArray::rows) return {};
    return sourceName + ": zone " + juce::String(row + 1) + ": " +
           overview.programBoxes[row]->ValCap().trimEnd();
}

void Stp_Copy::ApplyZone(int source)
{
    // pickedSetup stays -1 until the first pick, so nothing can be copied before one.
    if (source < 0 || source >= ObjMultiClass::zoneSlots || pickedSetup < 0) return;
    // Only the picked setup's own zones are copied.
    if (source >= picked.read_ZONE_COUNT()) return;
    juce::MemoryBlock zone;
    picked.ExportZONE(source, zone);
    // When SendZone reports failure the status keeps the plain caption, without "Copied".
    if (!state.road.SendZone(targetZone, zone)) return;
    setStatus(CapStr() + " - Copied.");
}

void Stp_Copy::StpSelMessage(EventWord word)
{
    overview.selectedRow = -1;
    overview.repaint();
    const int code = EventCode(word);
    if (code == EventCodes::selected || code == EventCodes::indexSet) Select_STP(EventValue(word));
}

void Stp_Copy::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        // Words are handled in the order they were queued, so of several picks the last stays
        // shown. Without the clear the next broadcast would handle them again.
        for (const auto word : grid->events) StpSelMessage(word);
        grid->events.clearQuick();
        return;
    }
    if (source == &overview)
    {
        if (overview.selectedRow < 0) return;
        // Set before the copy is tried, so a copy that does not go out still leaves the chosen
        // zone named.
        setStatus(CapStr());
        return ApplyZone(overview.selectedRow);
    }
    for (auto* button : buttons)
    {
        if (source != button) continue;
        // Queued before the broadcast, so that the listener finds the word when it is called.
        events.add(MakeEventWord(EventCodes::close, 0, 0, 0, 0));
        sendChangeMessage();
        return;
    }
}

juce::String Stp_Copy::Title() const
{
    // Read at each paint, so a repaint picks up a changed name of the edited setup.
    const auto name = state.road.Read([&] { return state.qn8.multiEdit->Common().GETNAME().trim(); });
    return "Copy to " + name + " Zone " + juce::String(targetZone + 1) + " From:";
}

void Stp_Copy::paint(juce::Graphics& g)
{
    // gridFrame is empty until ShowMe has set it, so there is no frame to draw earlier.
    if (!shown) return;
    g.fillAll(juce::Colour(background));
    state.feelAndLook.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(),
                                gridFrame.getHeight());
    g.setColour(juce::Colour(0xFFEEEEEE));
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.drawText(Title(), 60, 90, 400, 14, juce::Justification::centredLeft, false);
}

bool Stp_Copy::hitTest(int x, int y)
{
    // Where this is false JUCE looks for a component behind the dialog, which then gets the click.
    return !WindowButtons::Over(*this, {x, y});
}
