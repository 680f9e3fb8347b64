#include "progedit/ArpSeq_Beat.h"

namespace
{
constexpr juce::uint32 blockFill = 0xff00496c;
constexpr juce::uint32 blockFrame = 0xff0080c0;
} // namespace

void ArpSeq_Beat::paintExpanded(juce::Graphics& g, int v, int h) const
{
    const int y = (maximum - v) * (h - 40) / (maximum - minimum);
    framedBox(g, {4, y, 46, h - y - 40}, brownFill, brownFrame);
}

void ArpSeq_Beat::paintAlways(juce::Graphics& g, int v, int h) const
{
    // The cell's width for a beat of 1 or 2, narrower as the note value shrinks.
    const int w = juce::jmax(1, stepWidth / juce::jmax(1, v / 2));
    framedBox(g, {(stepWidth - w) / 2, h - 35, w, 6}, blockFill, blockFrame);
}
