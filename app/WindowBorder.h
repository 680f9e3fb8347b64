#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The resizable border of the frameless main window, over the window's own,
// which still paints it. A drag moves the edge it holds by as far as the
// pointer moved on the screen, where the display says the pointer is: a
// mouse event's position is reckoned from where the window stands when it is
// handled, not from where it stood when the display made the event, and
// while the left or top edge follows the pointer the window moves under it,
// so a fast drag ran the edge ahead of the pointer.
class WindowBorder : public juce::Component
{
public:
    explicit WindowBorder(juce::ResizableWindow& window);

    // Covers the window, as its border does; hidden in full screen.
    void Fit();

    bool hitTest(int x, int y) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    void PointAt(const juce::MouseEvent& e);

    juce::ResizableWindow& window;
    juce::ResizableBorderComponent::Zone zone;
    juce::Rectangle<int> startBounds;
    juce::Point<int> startPointer;
};
