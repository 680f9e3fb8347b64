#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The modes of a bar (fifth argument of InitBounds).
enum LscrollMode
{
    SCROLL_BAR = 0,     // arrows, track and thumb; position 0 .. maximum
    VELOCITY_RANGE = 1, // a velLow .. velHigh band of 0 .. 127
    TOUCH_STRIP = 2     // a translucent strip whose drag sets position minimum .. maximum
};

// A bar that reports by a plain change message; the listener reads position
// and state (7 while the user moves it, 6 after the release) and, for a
// velocity range, the band. A vertical touch strip counts pixels of the list
// beside it: the wheel over it goes to that list (its parent), which scrolls a
// row a notch as its own wheel does.
class LscrollClass : public juce::Component,
                     public juce::ChangeListener,
                     public juce::ChangeBroadcaster,
                     public LscrollClassArt
{
public:
    LscrollClass();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    void InitBounds(int x, int y, int w, int h, int mode, int horizontal);
    void setVelScroll(int low, int high);
    void Increase(int n);
    void SetPosition(int v);
    // A dragged band keeps its width and stays inside 0 .. maximum; the owner
    // paints it back with setVelScroll.
    void SetVelScrollPosition(int v);
    void SetTouchValue(int v);
    // Where a list of rows rowPitch pixels apart, shown from pixel top, shows
    // from after a notch of the wheel: a whole row on (towards the user) or
    // back, within 0 .. maximum.
    static int WheelTop(int top, int rowPitch, int maximum, const juce::MouseWheelDetails& wheel);

    int position = 0;
    int state = 0;
    int minimum = 0;
    int maximum = 100;
    int pageStep = 10;
    int velLow = 0;
    int velHigh = 127;
    int mode = SCROLL_BAR;
    int horizontal = 0;
    bool dragging = false;
    juce::Point<int> press;
    juce::Rectangle<float> bounds;
    int arrowSize = 0;
    int thumbLength = 0;
    juce::uint32 bandBackground = 0;
    juce::uint32 bandFrame = 0;
    juce::uint32 bandFill = 0;

    juce::Image arrowStart, arrowEnd, thumb;

private:
    // Length of the bar along its direction.
    float Length() const { return horizontal != 0 ? bounds.getWidth() : bounds.getHeight(); }
    // Pixels of thumb travel per unit of position; 0 when the bar has none.
    float Step() const;
    void PaintScrollBar(juce::Graphics& g) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LscrollClass)
};
