#pragma once

#include <juce_events/juce_events.h>

// Hands what waits in the display library's own queue to JUCE's handler of
// the display connection, once a frame. JUCE's Linux message loop reads the
// display when the connection's socket has new bytes; a round trip to the
// display made outside that handler (where the pointer is, which a button's
// flash timer and the mouse-tracking timer ask; a repaint that waits for the
// display) reads the events that came meanwhile into Xlib's queue, where they
// would wait for the display's next word: a click would do nothing until the
// pointer moved. The stand-alone application and each plug-in editor keep
// one; without a display it does nothing.
class DisplayQueueWatch : private juce::Timer
{
public:
    static constexpr int framesPerSecond = 60;

    DisplayQueueWatch();
    ~DisplayQueueWatch() override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE(DisplayQueueWatch)
};
