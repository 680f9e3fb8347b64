#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Hands what waits in the display library's own queue to JUCE's handler of
// the display connection, at each frame of a window. JUCE's Linux message
// loop reads the display when the connection's socket has new bytes; a round
// trip to the display made outside that handler (where the pointer is, which
// a button's flash timer and the mouse-tracking timer ask; a repaint that
// waits for the display) reads the events that came meanwhile into Xlib's
// queue, where they would wait for the display's next word: a click would do
// nothing until the pointer moved. The look at the queue rides on the frame
// timer JUCE runs for every window anyway, so an idle window costs nothing
// more. The stand-alone window and the plug-in's editor each keep one;
// without a display it does nothing.
class DisplayQueueWatch : private juce::AsyncUpdater
{
public:
    // Watches at the frames of the window that shows `shown`, which outlives
    // the watch.
    explicit DisplayQueueWatch(juce::Component& shown);

private:
    void handleAsyncUpdate() override;

    juce::VBlankAttachment frames;

    JUCE_DECLARE_NON_COPYABLE(DisplayQueueWatch)
};
