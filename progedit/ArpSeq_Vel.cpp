#include "progedit/ArpSeq_Vel.h"

void ArpSeq_Vel::paintExpanded(juce::Graphics& g, int v, int h) const
{
    const int centre = (h - valueBoxHeight) / 2;
    const int y = (maximum - v) * (h - valueBoxHeight) / (maximum - minimum);
    // Down from the centre line for a negative offset, up from it otherwise.
    const int top = juce::jmin(centre, y), bottom = juce::jmax(centre, y);
    framedBox(g, {5, top, 44, bottom - top}, blueFill, blueFrame);
    g.setColour(juce::Colour(blueFrame));
    g.drawLine(3.0f, static_cast<float>(centre), 50.0f, static_cast<float>(centre));
}
