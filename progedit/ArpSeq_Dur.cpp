/*
 * Draws the duration lane's bar and ellipse.
 */
#include "progedit/ArpSeq_Dur.h"

void ArpSeq_Dur::paintExpanded(juce::Graphics& g, int v, int h) const
{
    // At 0 the bar keeps 1 pixel of height: y is h - 41 and the height is h - y - 40.
    const int y = (maximum - v) * (h - 41) / (maximum - minimum);
    framedBox(g, {4, y, 46, h - y - 40}, brownFill, brownFrame);
}

void ArpSeq_Dur::paintAlways(juce::Graphics& g, int v, int h) const
{
    // 2 pixels wide at 0, the cell's 50 from 93 percent up.
    const float share = static_cast<float>(maximum - v) / static_cast<float>(maximum);
    const int w = juce::jlimit(2, 50, static_cast<int>(54.0f - 52.0f * share));
    framedEllipse(g, {2, h - 37, w, 9}, blueFill, blueFrame);
}
