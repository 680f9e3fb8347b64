/*
 * Paints a fixed-size caption display with plain drawing calls and turns mouse gestures into
 * codes. The mouse handlers all go through click, which stores the code before it sends the change
 * message; JUCE delivers that message later, so a listener reads whatever code is the latest by
 * then.
 */
#include "progedit/DKPadDisp_Con.h"

namespace
{
void box(juce::Graphics& g, juce::Rectangle<int> r)
{
    g.setColour(juce::Colour(0xff2b3535));
    g.fillRect(r);
    g.setColour(juce::Colours::black);
    g.drawRect(r, 1);
}
} // namespace

DKPadDisp_Con::DKPadDisp_Con()
{
    setSize(325, 24);
}

void DKPadDisp_Con::SetCaption(const juce::String& text)
{
    caption = text;
    repaint();
}

void DKPadDisp_Con::resized()
{
    // Without the clear, each further resize would add another triangle to the path.
    arrow.clear();
    arrow.addTriangle(228.0f, 4.0f, 236.0f, 4.0f, 232.0f, 16.0f);
}

void DKPadDisp_Con::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1d1d1d));
    box(g, {0, 0, 325, 24});
    // The boxes are 40 wide but 38 apart, so neighbours share their two-pixel border: the first
    // ends at 249, the second starts at 247.
    for (int x : {209, 247, 285}) box(g, {x, 0, 40, 24});
    g.setColour(juce::Colour(0xffd1d5d4));
    g.fillPath(arrow);
    g.setColour(juce::Colour(0xfff2f2f2));
    g.fillRect(261, 11, 12, 3);
    g.fillRect(299, 11, 12, 3);
    g.fillRect(304, 6, 3, 12);
    g.setFont(juce::Font(15.0f, juce::Font::plain));
    g.setColour(juce::Colour(0xffeeeeee));
    g.drawText("DP: ", 4, 0, 40, 24, juce::Justification::centredLeft, true);
    g.drawText(caption, 40, 0, 192, 24, juce::Justification::centred, true);
}

void DKPadDisp_Con::mouseDown(const juce::MouseEvent&)
{
    click(pressCode);
}

void DKPadDisp_Con::mouseUp(const juce::MouseEvent&)
{
    click(releaseCode);
}

void DKPadDisp_Con::mouseDoubleClick(const juce::MouseEvent&)
{
    click(doubleClickCode);
}

void DKPadDisp_Con::click(int code)
{
    clickCode = code;
    sendChangeMessage();
}
