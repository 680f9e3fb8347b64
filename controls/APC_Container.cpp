/*
 * Fills the grid from the state's arpeggiator bank at construction, recentres it on each resize,
 * and answers a backdrop press or Escape with the same change message.
 */
#include "APC_Container.h"

#include "link/MidiCntrState.h"

namespace
{
constexpr int gridWidth = 360;
} // namespace

APC_Container::APC_Container(MidiCntrState& state)
{
    setOpaque(true);
    setWantsKeyboardFocus(true);
    grid = std::make_unique<ArpPGrid>(state.qn8.arpBank);
    addAndMakeVisible(*grid);
    grid->Initialize({40, 160, 120, 0});
    grid->scrollX = 330;
    grid->InitializeProp(128, rowHeight, 2);
    grid->LoadColorSet(0);
    grid->Populate(4, 0);
    // Comes last: setSize calls resized(), which dereferences the grid.
    setSize(600, 400);
}

void APC_Container::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff141618));
}

void APC_Container::resized()
{
    const int gridHeight = visibleRows * rowHeight;
    // At 1024 x 768 the 360 x 544 list lands at 332, 112.
    grid->setPosition((getWidth() - gridWidth) / 2, (getHeight() - gridHeight) / 2, gridWidth, gridHeight);
}

void APC_Container::mouseDown(const juce::MouseEvent& e)
{
    if (e.eventComponent == this) sendChangeMessage();
}

bool APC_Container::keyPressed(const juce::KeyPress& key)
{
    // Unhandled keys return false and so pass on to the parent.
    if (key != juce::KeyPress::escapeKey) return false;
    sendChangeMessage();
    return true;
}
