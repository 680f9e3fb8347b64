/*
 * Resizes a window from an overlay that takes the mouse only on the border strip. Hovering picks
 * the zone and cursor, a press records the starting bounds and pointer, and each drag reckons from
 * those, so rounding or limits in one step do not carry into the next.
 */
#include "app/WindowBorder.h"

WindowBorder::WindowBorder(juce::ResizableWindow& w) : window(w) {}

void WindowBorder::Fit()
{
    setBounds(window.getLocalBounds());
    setVisible(!window.isFullScreen());
}

bool WindowBorder::hitTest(int x, int y)
{
    // The inside is left to the components beneath: with 4 pixel edges, at mid height x 3 hits and
    // x 4 misses.
    return !window.getBorderThickness().subtractedFrom(getLocalBounds()).contains(x, y);
}

void WindowBorder::mouseEnter(const juce::MouseEvent& e)
{
    PointAt(e);
}

void WindowBorder::mouseMove(const juce::MouseEvent& e)
{
    PointAt(e);
}

void WindowBorder::PointAt(const juce::MouseEvent& e)
{
    const auto pointed = juce::ResizableBorderComponent::Zone::fromPositionOnBorder(
        getLocalBounds(), window.getBorderThickness(), e.getPosition());
    if (pointed == zone) return;
    zone = pointed;
    setMouseCursor(zone.getMouseCursor());
}

void WindowBorder::mouseDown(const juce::MouseEvent& e)
{
    PointAt(e);
    startBounds = window.getBounds();
    // The window stands still at the press: the event's place is the
    // pointer's.
    startPointer = e.getScreenPosition();
    if (auto* limits = window.getConstrainer()) limits->resizeStart();
}

void WindowBorder::mouseDrag(const juce::MouseEvent&)
{
    // A right edge pressed at screen x 500 and dragged to 530 makes a 400 wide window 430, before
    // any limits.
    const auto bounds = zone.resizeRectangleBy(startBounds, juce::Desktop::getMousePosition() - startPointer);
    if (auto* limits = window.getConstrainer())
        limits->setBoundsForComponent(&window, bounds, zone.isDraggingTopEdge(), zone.isDraggingLeftEdge(),
                                      zone.isDraggingBottomEdge(), zone.isDraggingRightEdge());
    else
        window.setBounds(bounds);
}

void WindowBorder::mouseUp(const juce::MouseEvent&)
{
    if (auto* limits = window.getConstrainer()) limits->resizeEnd();
}
