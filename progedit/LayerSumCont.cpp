/*
 * Builds all 32 layer rows once and afterwards only shows, loads and moves them. The strip and the
 * wheel both scroll through SetControlTop, which places the rows and keeps the offset in
 * controlTop. Requests from a row are passed on with the row and control noted before the
 * broadcast, so a listener can find out who asked.
 */
#include "progedit/LayerSumCont.h"

#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"

namespace
{
constexpr int moving = 7;
} // namespace

LayerSumCont::LayerSumCont(MidiCntrState& s) : state(s)
{
    setOpaque(true);
    for (int j = 0; j < rowCount; ++j)
    {
        auto* row = rows.add(new ButtonLayerClass(state, j));
        addChildComponent(row);
        row->setBounds(0, rowPitch * j, ButtonLayerClass::width, ButtonLayerClass::height);
        row->addChangeListener(this);
    }
    dragStrip.InitBounds(910, 20, 50, 300, TOUCH_STRIP, 0);
    dragStrip.maximum = 1300;
    addAndMakeVisible(dragStrip);
    dragStrip.addChangeListener(this);
}

LayerSumCont::~LayerSumCont()
{
    dragStrip.removeChangeListener(this);
    for (auto* row : rows) row->removeChangeListener(this);
}

void LayerSumCont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF191919));
}

void LayerSumCont::UpdateMe(int channel)
{
    // The count comes from a signed byte and can be negative or too large; the clamp keeps it
    // within the rows that exist.
    const int shown = juce::jlimit(0, rowCount, PanelControls::LayerCount(state, channel));
    for (int j = 0; j < rowCount; ++j)
    {
        rows[j]->setVisible(j < shown);
        if (j < shown) rows[j]->UpdateMe(channel, j);
    }
}

void LayerSumCont::SetScroll(int layerCount)
{
    dragStrip.position = 0;
    SetControlTop(0);
    dragStrip.setVisible(layerCount > visibleRows);
    // The furthest scroll puts the last row at the bottom of the view: ten layers give 500 - 350 =
    // 150.
    if (layerCount > visibleRows) dragStrip.maximum = rowPitch * layerCount - rowPitch * visibleRows;
}

void LayerSumCont::SetControlTop(int top)
{
    controlTop = top;
    // With top at 100, row 3 moves from y 150 to y 50.
    for (int j = 0; j < rows.size(); ++j)
        rows[j]->setBounds(0, rowPitch * j - top, ButtonLayerClass::width, ButtonLayerClass::height);
}

void LayerSumCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A hidden strip means that the rows fit, so there is nothing to scroll.
    if (!dragStrip.isVisible() || wheel.deltaY == 0.0f) return;
    const int top = LscrollClass::WheelTop(controlTop, rowPitch, dragStrip.maximum, wheel);
    // The strip is moved along with the rows, or its next drag would start from an outdated
    // position.
    dragStrip.position = top;
    dragStrip.repaint();
    SetControlTop(top);
}

void LayerSumCont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &dragStrip)
    {
        int top = dragStrip.position;
        // Let go, the list settles on the nearest row, a half row going up.
        if (dragStrip.state != moving)
        {
            // Let go at 130, the remainder 30 is over 25 and the list settles at 150; at 125 the
            // remainder is exactly 25 and it goes back to 100.
            const int whole = top / rowPitch;
            top = top % rowPitch > rowPitch / 2 ? rowPitch * (whole + 1) : rowPitch * whole;
        }
        SetControlTop(top);
        return;
    }
    for (int j = 0; j < rows.size(); ++j)
    {
        auto* row = rows[j];
        if (source != row) continue;
        const int relayed = PanelControls::RelayRequest(row->events, events);
        // Nothing was relayed, so the row and control that asked last stay noted.
        if (relayed == 0) return;
        askingRow = j;
        askingControl = row->askingControl;
        sendChangeMessage();
        return;
    }
}
