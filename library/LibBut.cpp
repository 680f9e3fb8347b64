/*
 * Draws a button from two cached images and a caption, and turns a mouse release over it into a
 * change message that its listeners receive later, from the message loop.
 */
#include "LibBut.h"

LibBut::LibBut(const juce::String& text, int buttonId, float size)
    : caption(text), id(buttonId), fontSize(size),
      body(juce::ImageCache::getFromMemory(cadra_button_up_l_noShadow_i_png,
                                           cadra_button_up_l_noShadow_i_pngSize)),
      endCap(juce::ImageCache::getFromMemory(cadra_button_up_r_noShadow_i_png,
                                             cadra_button_up_r_noShadow_i_pngSize))
{
}

void LibBut::mouseUp(const juce::MouseEvent& e)
{
    // JUCE sends the release to the component that was pressed, even when the pointer has left it,
    // so a press dragged off the button reports nothing.
    if (getLocalBounds().contains(e.getPosition())) sendChangeMessage();
}

void LibBut::setPosition(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
    repaint();
}

void LibBut::SetCaption(const juce::String& text)
{
    if (text == caption) return;
    caption = text;
    repaint();
}

// The body and its right end cap are drawn at half their size.
void LibBut::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // Centres the 24 pixel strip: at height 34 it starts at 5.
    const int top = (h - 24) / 2;
    g.drawImage(body, 0, top, 100, 24, 0, 0, body.getWidth(), body.getHeight());
    g.drawImage(endCap, w - 5, top, 5, 24, 0, 0, endCap.getWidth(), endCap.getHeight());
    if (caption.isEmpty()) return;
    g.setColour(juce::Colour(0xfff7f7f7));
    g.setFont(juce::Font("Arial", fontSize, juce::Font::plain));
    g.drawText(caption, getLocalBounds(), juce::Justification::centred, true);
}
