/*
 * Lights a bar at a given level and lets a timer darken it from the top down, painting the unlit
 * part faint and the lit part solid over a kept box.
 */
#include "widgets/Vu_Meter.h"

Vu_Meter::Vu_Meter() : bar(juce::ImageCache::getFromMemory(vuind_png, vuind_pngSize))
{
    setOpaque(true);
}

void Vu_Meter::setPosition(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
    setVisible(true);
}

void Vu_Meter::setValue(int v)
{
    v = juce::jmin(v, 127);
    if (v < level) return;
    level = v;
    repaint();
    startTimer(tickMs);
}

void Vu_Meter::Fall()
{
    // A remainder under 5 counts as dark: 13 falls to 5, but 12 goes straight to 0. From 127 the
    // bar takes 16 ticks.
    level = level - 8 >= 5 ? level - 8 : 0;
    repaint();
    if (level <= 4) stopTimer();
}

void Vu_Meter::paint(juce::Graphics& g)
{
    const float s = scale;
    const int si = static_cast<int>(s);
    if (frameScale != s || frame.getBounds() != getLocalBounds())
    {
        frame = juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), false);
        juce::Graphics fg(frame);
        fg.fillAll(juce::Colours::black);
        fg.setColour(juce::Colour(0xFF5A5058));
        fg.drawRoundedRectangle(0.0f, 0.0f, 5.0f * s, 109.0f * s, 2.0f * s, s);
        frameScale = s;
    }
    g.drawImageAt(frame, 0, 0);

    // The unlit part shows the bar faintly, the lit part from the bottom up.
    const int full = static_cast<int>(static_cast<float>(barHeight) * s);
    // At scale 1, level 64 gives 107 - 53.5, so 53 rows stay faint and 54 are lit.
    const int unlit = static_cast<int>((barHeight - level * 0.8359375) * s);
    g.setColour(juce::Colours::black.withAlpha(0.14f));
    g.drawImage(bar, si, si, 3, unlit, 0, 0, 3, unlit);
    g.setColour(juce::Colours::black);
    g.drawImage(bar, si, unlit + si, 3, full - unlit, 0, unlit, 3, full - unlit);
}
