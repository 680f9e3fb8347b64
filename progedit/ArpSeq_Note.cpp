/*
 * Places the note marker, higher for a higher value.
 */
#include "progedit/ArpSeq_Note.h"

void ArpSeq_Note::paintExpanded(juce::Graphics& g, int v, int h) const
{
    const int y = (maximum - v) * (h - 32) / (maximum - minimum);
    framedBox(g, {5, y + 1, 46, 10}, blueFill, blueFrame);
}
