// JUCE's windowing declares its display connection with X's own headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "app/DisplayQueueWatch.h"

// The entry JUCE's own plug-in wrappers use to run the callback a descriptor
// registered with JUCE's Linux event loop.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace
{
// JUCE's display connection, asked for afresh each time: JUCE closes it at
// its shutdown. Null without a display.
::Display* JucesDisplay()
{
    auto* windowing = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowing != nullptr ? windowing->getDisplay() : nullptr;
}

// How many events wait in the display library's queue; looking reads
// nothing from the socket.
int Waiting(::Display* display)
{
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready);
}
} // namespace

// The frame only looks: the handler may close windows, the one whose frame
// timer calls here among them, so it runs from a message of its own.
DisplayQueueWatch::DisplayQueueWatch(juce::Component& shown)
    : frames(&shown,
             [this]
             {
                 if (auto* display = JucesDisplay(); display != nullptr && Waiting(display) > 0)
                     triggerAsyncUpdate();
             })
{
}

// As when the socket wakes the loop, JUCE's handler reads until both the
// queue and the socket are empty.
void DisplayQueueWatch::handleAsyncUpdate()
{
    auto* display = JucesDisplay();
    if (display == nullptr || Waiting(display) == 0) return;
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(
        juce::X11Symbols::getInstance()->xConnectionNumber(display));
}
