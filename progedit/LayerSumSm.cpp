/*
 * Keeps 32 compact rows and shows as many as the stored program has layers. A press travels from
 * the row as a change message to changeListenerCallback, which notes the row, reports it to the
 * owner and turns on the mark that paintOverChildren draws.
 */
#include "progedit/LayerSumSm.h"

#include "link/MidiCntrState.h"

LayerSumSm::LayerSumSm(MidiCntrState& s) : state(s)
{
    setOpaque(true);
    for (int j = 0; j < rowCount; ++j)
    {
        auto* row = rows.add(new ButtonLayerSm(state, j));
        addChildComponent(row);
        row->setBounds(0, rowPitch * j, ButtonLayerSm::width, ButtonLayerSm::height);
        row->addChangeListener(this);
    }
}

LayerSumSm::~LayerSumSm()
{
    for (auto* row : rows) row->removeChangeListener(this);
}

void LayerSumSm::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff191919));
}

void LayerSumSm::paintOverChildren(juce::Graphics& g)
{
    if (highlightOff) return;
    // OwnedArray gives null for an index out of range, so such a selectedRow draws no mark.
    const auto* row = rows[selectedRow];
    if (row == nullptr) return;
    // Taking y from the row itself makes the mark follow the scrolling.
    const juce::Rectangle<int> area(0, row->getY(), ButtonLayerSm::width, ButtonLayerSm::height);
    g.setColour(juce::Colour(0x593c5a6a));
    g.fillRect(area);
    g.setColour(juce::Colour(0x88ffffff));
    g.drawRect(area, 1);
}

int LayerSumSm::RowsOf(MidiCntrState& state, int program)
{
    return state.road.Read(
        [&] { return juce::jlimit(0, rowCount, state.qn8.programBank->NumOfLayers(program, 0)); });
}

// Leaves selectedRow and highlightOff alone, so an owner that wants no mark on a newly loaded
// program sets highlightOff itself.
void LayerSumSm::UpdateMe(int program)
{
    rowsInUse = RowsOf(state, program);
    // Rows beyond the count are hidden and keep what they showed.
    for (int j = 0; j < rowCount; ++j)
    {
        rows[j]->setVisible(j < rowsInUse);
        if (j < rowsInUse) rows[j]->UpdateMe(program, j);
    }
}

void LayerSumSm::ScrollMe(int position)
{
    for (int j = 0; j < rows.size(); ++j)
        rows[j]->setBounds(0, rowPitch * j - position, ButtonLayerSm::width, ButtonLayerSm::height);
}

void LayerSumSm::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int j = 0; j < rows.size(); ++j)
    {
        if (source != rows[j]) continue;
        selectedRow = j;
        // JUCE delivers this message later, so highlightOff is already false when the listeners
        // run.
        sendChangeMessage();
        highlightOff = false;
        // The whole list is repainted because the mark also has to vanish from the row picked
        // before.
        repaint();
        return;
    }
}
