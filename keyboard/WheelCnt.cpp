/*
 * Keeps a clamped value, picks the film frame that shows it and tells listeners when it changes.
 * Drags, wheel steps and the spring's return all pass through SetValue, which stores the value
 * before it broadcasts, so a listener reads the new one. setPosition must come before painting,
 * since it sets the size the frame is drawn at.
 */
#include "WheelCnt.h"

WheelCnt::WheelCnt(int min, int max, int start, bool springBack)
    : minimum(static_cast<float>(min)), maximum(static_cast<float>(max)), spring(springBack), restValue(start)
{
    // Spreads the frames over 0 to max: with max 127, value 64 gives 64 * 34 / 127 = 17.1, so
    // frame 17. A max of 0 would divide by zero and stays on frame 0.
    frameFactor = max != 0 ? static_cast<float>(frames - 1) / static_cast<float>(max) : 0.0f;
    // Below the range, so that the start value is taken and framed.
    value = minimum - 1.0f;
    SetValue(start, false);
    setOpaque(true);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void WheelCnt::SetValue(int v, bool notify)
{
    // The inner jmax keeps the upper limit from falling below the lower one, as jlimit requires.
    const float clamped = juce::jlimit(minimum, juce::jmax(minimum, maximum), static_cast<float>(v));
    if (clamped == value) return;
    value = clamped;
    frame = juce::jlimit(0, frames - 1, static_cast<int>(value * frameFactor));
    if (notify) sendChangeMessage();
    repaint();
}

void WheelCnt::setPosition(int x, int y, int w, int h)
{
    storedBounds = juce::Rectangle<int>(x, y, w, h).toFloat();
    drawWidth = w;
    drawHeight = h;
    setBounds(x, y, w, h);
}

void WheelCnt::mouseDown(const juce::MouseEvent& e)
{
    dragStartY = e.y;
    dragStartValue = static_cast<int>(value);
}

void WheelCnt::mouseDrag(const juce::MouseEvent& e)
{
    // One unit per pixel, upward increasing.
    const int v = dragStartValue + (dragStartY - e.y);
    // Measured from the press, not from the last event: pressed at y = 50 with value 64, the
    // pointer at y = 30 gives 84. Beyond the range SetValue clamps, and at the limit it sends
    // nothing more.
    if (static_cast<float>(v) != value) SetValue(v, true);
}

void WheelCnt::mouseUp(const juce::MouseEvent&)
{
    if (spring) SetValue(restValue, true);
}

void WheelCnt::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // One unit per event, however large the reported movement.
    if (wheel.deltaY > 0.0f)
        SetValue(static_cast<int>(value) + 1, true);
    else if (wheel.deltaY < 0.0f)
        SetValue(static_cast<int>(value) - 1, true);
}

void WheelCnt::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff0e0d0d));
    // The film is taken when first drawn: the keyboard's drawer starts closed.
    if (film.isNull())
        film = juce::ImageCache::getFromMemory(modWheelfilmstrip_png, modWheelfilmstrip_pngSize);
    // Frames lie side by side, so frame 17 starts at x = 1 + 68 * 17 = 1157.
    g.drawImage(film, 0, 0, drawWidth, drawHeight, 1 + framePitch * frame, 0, frameWidth, frameHeight);
}
