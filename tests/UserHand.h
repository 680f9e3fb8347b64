#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <vector>

namespace cqstest
{
// The X display's pointer and keyboard focus are one for every process on
// it: a test that clicks or types there takes its turn, one at a time.
class DisplayTurn
{
public:
    // Waits for the turn; false when there is no display.
    bool Take()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr) return false;
        lock = std::make_unique<juce::InterProcessLock>(
            "cadra-qs-tests-display-" + juce::File::createLegalFileName(display).replaceCharacter(':', '_'));
        return lock->enter(-1);
    }

private:
    std::unique_ptr<juce::InterProcessLock> lock;
};

// The user's hand on the display's mouse. Its moves and clicks reach the X
// server through a connection of their own (the server's test extension), as
// a mouse's do: the pointer stands where the click lands, and the
// application reads them from its connection as it reads the user's. The
// points are the screen's pixels; each call returns once the server has
// taken what it sent.
namespace UserHand
{
void MoveTo(int x, int y);
// Moves the pointer to the point, presses the left button and lets it go,
// `times` in a row (two make a double click).
void Click(int x, int y, int times = 1);
// The same, `gapMs` from a release to the next press, paced by a thread of
// the hand's own as a hand keeps its pace however late the application runs;
// returns at once. The future is ready once the server has taken the last.
std::future<void> ClickApart(int x, int y, int times, int gapMs);
// A click at a point, made `afterMs` after the click before it (the first
// after the call).
struct TimedClick
{
    int x, y, afterMs;
};
// The clicks in order, each where it lands; paced as ClickApart.
std::future<void> ClicksApart(std::vector<TimedClick> clicks);
// Presses the key (an X key name: "Return") and lets it go once per entry of
// `gapsMs`, each after waiting its entry, into the window that holds the
// display's keyboard focus; paced as ClickApart. A held key's repeats are
// presses a few tens of milliseconds apart.
std::future<void> KeyApart(const char* key, std::vector<int> gapsMs);
} // namespace UserHand

// Whether JUCE has read every event the display had sent to it by now: after
// a round trip on JUCE's own connection, nothing waits in its queue.
bool DisplayEventsTaken();

// How many of the display's events wait in the display library's queue of
// JUCE's own connection: read from its socket, not yet handed to JUCE.
int EventsWaitingForJuce();
} // namespace cqstest
