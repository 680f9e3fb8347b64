// JUCE's windowing declares its display connection with X's own headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "UserHand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/extensions/XTest.h>

#include <chrono>
#include <stdexcept>
#include <string>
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
        // A constructor that throws gets no destructor call, so a connection that opened but lacks
        // the extension is closed here before the throw.
        if (display != nullptr) XCloseDisplay(display);
        throw std::runtime_error("no X display with its test extension");
    }
    ~HandConnection()
    {
        // Requests can sit in the library's output buffer; this round trip makes the server
        // process them before the connection goes, so MoveTo and Click return only after their
        // gesture was taken.
        XSync(display, False);
        XCloseDisplay(display);
    }
    HandConnection(const HandConnection&) = delete;
    HandConnection& operator=(const HandConnection&) = delete;

    // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0, so the event is made without delay.
    void moveTo(int x, int y) { XTestFakeMotionEvent(display, -1, x, y, CurrentTime); }
    void button(bool down) { XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime); }
    void key(unsigned int code, bool down)
    {
        XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    }

    // Waits `ms` once the server has taken all sent before, so that the
    // next event's time is the server's as the wait ends.
    void pause(int ms)
    {
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    Display* display;
};

// JUCE's own connection to the display, or null without one.
Display* JuceDisplay()
{
    // Asks without creating, so that a mere query never brings up JUCE's windowing.
    auto* windowing = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowing != nullptr ? windowing->getDisplay() : nullptr;
}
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
    // The lambda copies its arguments because it outlives this call. A failure to connect is
    // thrown on the hand's thread and reaches the test through the future's get(). The future's
    // destructor waits for the thread, so a caller that drops the result waits for the whole
    // gesture.
    return std::async(std::launch::async,
                      [=]
                      {
                          HandConnection hand;
                          hand.moveTo(x, y);
                          for (int i = 0; i < times; ++i)
                          {
                              // Only the gaps between clicks are waited: 3 clicks with a gap of
                              // 200 pause twice, at least 400 ms in all.
                              if (i > 0) hand.pause(gapMs);
                              hand.button(true);
                              hand.button(false);
                          }
                      });
}

std::future<void> cqstest::UserHand::ClicksApart(std::vector<TimedClick> clicks)
{
    return std::async(std::launch::async,
                      [all = std::move(clicks)]
                      {
                          HandConnection hand;
                          for (const auto& c : all)
                          {
                              // Waiting before the move leaves the pointer at the previous click's
                              // point until the next one is due.
                              hand.pause(c.afterMs);
                              hand.moveTo(c.x, c.y);
                              hand.button(true);
                              hand.button(false);
                          }
                      });
}

std::future<void> cqstest::UserHand::KeyApart(const char* key, std::vector<int> gapsMs)
{
    // Looked up on the caller's thread, so an unknown name throws from this call and not later
    // through the future.
    const auto sym = XStringToKeysym(key);
    if (sym == NoSymbol) throw std::invalid_argument(std::string("no X key named ") + key);
    return std::async(std::launch::async,
                      [sym, gaps = std::move(gapsMs)]
                      {
                          HandConnection hand;
                          // The code for a key depends on the display's keyboard mapping, so it is
                          // asked over the open connection.
                          const auto code = XKeysymToKeycode(hand.display, sym);
                          for (const int gap : gaps)
                          {
                              hand.pause(gap);
                              hand.key(code, true);
                              hand.key(code, false);
                          }
                      });
}

bool cqstest::DisplayEventsTaken()
{
    auto* display = JuceDisplay();
    if (display == nullptr) return true;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // The round trip brings every event the server had already sent into the local queue, and
    // False keeps them there for JUCE. Counting before it would miss those still on their way.
    juce::X11Symbols::getInstance()->xSync(display, False);
    return juce::X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready) == 0;
}

int cqstest::EventsWaitingForJuce()
{
    auto* display = JuceDisplay();
    if (display == nullptr) return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // QueuedAlready counts without reading the socket or flushing, so asking does not change what
    // is counted.
    return juce::X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready);
}
