// JUCE's windowing declares its display connection with X's own headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "UserHand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/extensions/XTest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace
{
// The hand's own connection, for one gesture.
struct HandConnection
{
    HandConnection() : display(XOpenDisplay(nullptr))
    {
        int event = 0, error = 0, major = 0, minor = 0;
        if (display != nullptr && XTestQueryExtension(display, &event, &error, &major, &minor)) return;
        if (display != nullptr) XCloseDisplay(display);
        throw std::runtime_error("no X display with its test extension");
    }
    ~HandConnection()
    {
        XSync(display, False);
        XCloseDisplay(display);
    }
    HandConnection(const HandConnection&) = delete;
    HandConnection& operator=(const HandConnection&) = delete;

    void moveTo(int x, int y) { XTestFakeMotionEvent(display, -1, x, y, CurrentTime); }
    void button(bool down) { XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime); }

    Display* display;
};
} // namespace

void cqstest::UserHand::MoveTo(int x, int y)
{
    HandConnection().moveTo(x, y);
}

void cqstest::UserHand::Click(int x, int y, int times)
{
    HandConnection hand;
    hand.moveTo(x, y);
    for (int i = 0; i < times; ++i)
    {
        hand.button(true);
        hand.button(false);
    }
}

std::future<void> cqstest::UserHand::ClickApart(int x, int y, int times, int gapMs)
{
    return std::async(std::launch::async,
                      [=]
                      {
                          HandConnection hand;
                          hand.moveTo(x, y);
                          for (int i = 0; i < times; ++i)
                          {
                              if (i > 0)
                              {
                                  XSync(hand.display, False);
                                  std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
                              }
                              hand.button(true);
                              hand.button(false);
                          }
                      });
}

int cqstest::EventsWaitingForJuce()
{
    auto* windowing = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowing != nullptr ? windowing->getDisplay() : nullptr;
    if (display == nullptr) return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready);
}
