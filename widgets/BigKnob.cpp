/*
 * Turns drags and wheel steps into a position and paints the film-strip frame for it. Both inputs
 * go through SetValue, which ignores a value out of range or equal to the present one, and
 * otherwise sets direction, queues a change message and repaints.
 */
#include "widgets/BigKnob.h"

#include <cmath>

BigKnob::BigKnob()
{
    filmStrip = juce::ImageCache::getFromMemory(knob_large_filmstrip_png, knob_large_filmstrip_pngSize);
    setSize(120, 120);
}

void BigKnob::setPosition(int x, int y, int w, int h)
{
    bounds = {x, y, w, h};
    setBounds(bounds);
}

void BigKnob::MoveMe(int dx, int dy)
{
    // The offset counts from the stored bounds, which stay unchanged, so repeated moves do not add
    // up.
    setBounds(bounds.getX() + dx, bounds.getY() + dy, 120, 120);
}

void BigKnob::Move_H(int x, int y)
{
    bounds = {x + posH.x, y + posH.y, 120, 120};
    setBounds(bounds);
}

void BigKnob::SetBackDrop(const juce::Image& parent)
{
    setOpaque(true);
    backdrop = juce::Image(juce::Image::ARGB, 120, 120, true);
    juce::Graphics g(backdrop);
    g.drawImageAt(parent, -20, -20);
}

void BigKnob::SetValue(int v)
{
    if (v < 0 || v > maxPosition || v == position) return;
    direction = v > position ? 1 : -1;
    position = v;
    sendChangeMessage();
    repaint();
}

// The picture is drawn 100 by 100, so its centre is (50, 50). The point (100, 0) gives dx 50, dy
// -50, a = -45 and the angle 225; the centre itself gives 0.
float BigKnob::AngleAt(int x, int y)
{
    const float dx = static_cast<float>(x - 50), dy = static_cast<float>(y - 50);
    float angle = 0.0f;
    if (dx == 0.0f)
        angle = dy < 0.0f ? 180.0f : 0.0f;
    else if (dy == 0.0f)
        angle = dx > 0.0f ? 270.0f : 90.0f;
    else
    {
        const float a = juce::radiansToDegrees(std::atan(dx / dy));
        if (dx > 0.0f)
            angle = dy < 0.0f ? 180.0f - a : 360.0f - a;
        else
            angle = dy > 0.0f ? -a : 180.0f - a;
    }
    return juce::jlimit(0.0f, 360.0f, angle);
}

void BigKnob::mouseDrag(const juce::MouseEvent& e)
{
    // An angle of 225 gives 21.875, cut to position 21.
    const int p = static_cast<int>(35.0f / 360.0f * AngleAt(e.x, e.y));
    SetValue(juce::jlimit(0, 35, p));
}

void BigKnob::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f) return;
    const bool up = wheel.deltaY > 0.0f;
    int next = position + (up ? 1 : -1);
    if (next > maxPosition) next = 0;
    if (next < 0) next = maxPosition;
    // The message is delivered later, so listeners see the direction set below; SetValue alone
    // would leave -1 for the wrap from 35 to 0.
    SetValue(next);
    // The step's sense, also across the wrap from 35 to 0 and back.
    direction = up ? 1 : -1;
}

void BigKnob::paint(juce::Graphics& g)
{
    if (backdrop.isValid()) g.drawImageAt(backdrop, 0, 0);
    g.setColour(juce::Colour(0xaa000000));
    g.fillEllipse(3.0f, 3.0f, 102.0f, 102.0f);

    // Position 0 shows frame 19, 16 shows 35 and 17 shows 1.
    const int frame = position <= 16 ? position + 19 : position - 16;
    // Images take the current colour's alpha, so without this the strip would be as translucent as
    // the disc.
    g.setOpacity(1.0f);
    g.drawImage(filmStrip, 0, 0, 100, 100, 201 * frame, 0, 200, 200);

    g.setColour(juce::Colour(0xffeedcdc));
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::bold));
    g.drawText("_", 14, 99, 20, 20, juce::Justification::centred, false);
    g.drawText("+", 63, 105, 30, 20, juce::Justification::centred, false);
}
