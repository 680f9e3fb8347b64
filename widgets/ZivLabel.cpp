/*
 * Draws one line of text over an optional box or picture and turns a press into a change message.
 * The setters only store what paint reads; of them, Caption alone asks for a repaint, so a caller
 * that restyles a visible label must repaint it.
 */
#include "widgets/ZivLabel.h"

void ZivLabel::InitializeMe(const juce::String& t, const juce::String& name, float size, juce::uint32 colour,
                            int styleFlags, int just)
{
    text = t;
    fontName = name;
    fontSize = size;
    textColour = colour;
    fontStyle = styleFlags;
    justification = just;
}

void ZivLabel::SetStyle(int m, juce::uint32 fill, juce::uint32 border)
{
    mode = m;
    fillColour = fill;
    borderColour = border;
}

void ZivLabel::Caption(const juce::String& t)
{
    text = t;
    repaint();
}

void ZivLabel::mouseDown(const juce::MouseEvent& e)
{
    // Strictly inside: a press on the label's edge pixels is not a click.
    if (e.x > 0 && e.x < getWidth() && e.y > 0 && e.y < getHeight()) sendChangeMessage();
}

void ZivLabel::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // Mode -1 copies the picture's top left part at its own size, without stretching; mode 0
    // leaves whatever lies behind the text visible.
    if (mode == -1)
        g.drawImage(background, 0, 0, w, h, 0, 0, w, h);
    else if (mode == 1 || mode == 2)
    {
        g.fillAll(juce::Colour(fillColour));
        if (mode == 2)
        {
            g.setColour(juce::Colour(borderColour));
            g.drawRect(0, 0, w, h, 1);
        }
    }
    g.setFont(juce::Font(fontName, fontSize, fontStyle));
    g.setColour(juce::Colour(textColour));
    g.drawText(text, 0, 0, w, h, juce::Justification(justification), false);
}
