// JUCE's windowing declares its display connection with X's own headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "app/DisplayQueueWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The entry JUCE's own plug-in wrappers use to run the callback a descriptor
// registered with JUCE's Linux event loop.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

DisplayQueueWatch::DisplayQueueWatch()
{
    startTimerHz(framesPerSecond);
}

DisplayQueueWatch::~DisplayQueueWatch()
{
    stopTimer();
}

// On the message thread, as JUCE's handler runs when the socket wakes the
// loop: it reads until both the queue and the socket are empty. Looking at
// the queue reads nothing from the socket. The display is asked for afresh
// each time, as JUCE closes it at its shutdown.
void DisplayQueueWatch::timerCallback()
{
    auto* windowing = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowing != nullptr ? windowing->getDisplay() : nullptr;
    if (display == nullptr) return;
    auto& x = *juce::X11Symbols::getInstance();
    int waiting = 0;
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        waiting = x.xEventsQueued(display, QueuedAlready);
    }
    if (waiting > 0) juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(x.xConnectionNumber(display));
}
