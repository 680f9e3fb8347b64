/*
 * A button that shows its text in a child display and reports presses through change messages. A
 * press sends pressedCode at once and starts a timer; if that runs out before the release,
 * heldCode follows, so a long press reports twice. Clicks pass through the display to the button
 * itself. clickCode is set ahead of sendChangeMessage, which delivers later and not during the
 * call.
 */
#include "selectors/FavBut.h"

namespace
{
int scaled(int v, float s)
{
    // The cast cuts the fraction off: 45 at 1.5 gives 67.
    return static_cast<int>(static_cast<float>(v) * s);
}
} // namespace

FavBut::FavBut()
{
    display.buttonMode = true;
    display.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(display);
    display.ScaleMe(1, 1, 1.0f);
    setSize(width, height);
}

FavBut::~FavBut()
{
    stopTimer();
}

void FavBut::ScaleMe(int x, int y, float s)
{
    basePos = {x, y};
    scale = s;
    setBounds(x, y, scaled(width, s), scaled(height, s));
    repaint();
}

// Offsets count from basePos and do not add up: MoveMe(5, 0) called twice stays 5 to the right.
void FavBut::MoveMe(int dx, int dy)
{
    setBounds(basePos.x + dx, basePos.y + dy, scaled(width, scale), scaled(height, scale));
}

void FavBut::Move_H()
{
    basePos = posH;
    setBounds(basePos.x, basePos.y, width, height);
}

void FavBut::Set_LCD(int n, int mainCategory, const juce::String& name, const juce::String& categoryText,
                     int type, const juce::String& bottomLine)
{
    display.setVisible(n >= 1);
    const bool same = display.lcdType == type && display.number == n && display.mainCat == mainCategory &&
                      display.subCat == 0 && display.objName == name && display.line1 == categoryText &&
                      display.line2.isEmpty() && display.line3 == bottomLine && !display.insertMode;
    // Spares the display a new setup when a repeated call brings the same contents.
    if (same) return;
    display.lcdType = type;
    display.Set_LCD(n, mainCategory, 0, name, categoryText, {}, bottomLine);
}

void FavBut::mouseDown_ACT()
{
    pressed = true;
    startTimer(holdMs);
    clickCode = pressedCode;
    sendChangeMessage();
}

void FavBut::mouseUp_ACT()
{
    pressed = false;
    stopTimer();
    repaint();
}

void FavBut::timerCallback()
{
    // A JUCE timer repeats until stopped, so this limits the hold report to one per press.
    stopTimer();
    clickCode = heldCode;
    sendChangeMessage();
}

void FavBut::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    // When not selected, the frame is black on black and cannot be seen.
    g.setColour(juce::Colour(selected ? 0xcc00ffffu : 0xcc000000u));
    g.drawRect(0, 0, scaled(width, scale), scaled(height, scale), 1);
}
