#pragma once

#include <functional>
#include <stdexcept>

namespace cqstest
{
// How long a wait may take before the test fails: generous, since the suite
// runs under sanitizers on two loaded cores.
constexpr int waitLimitMs = 30000;

// Runs the message loop until the condition holds; fails the test when it
// still does not after timeoutMs. Whether it held.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = waitLimitMs);

// What a wait brings up: runs the message loop until `find` gives something
// (a pointer that is not null) and gives what it points to. When nothing came
// the test fails and stops there, the helper throwing, so that no caller reads
// what never came.
template <typename Find> auto& awaited(Find find, int timeoutMs = waitLimitMs)
{
    if (!pumpUntil([&] { return find() != nullptr; }, timeoutMs))
        throw std::runtime_error("what the test waited for never came");
    return *find();
}

// Runs the message loop until nothing is pending: the simulator has handled
// and answered all it got, its port's inputs have delivered all of it, and no
// message is posted. A timer that has not fired yet is not pending.
void settle();

// Handles every message posted, and what their handling posts, until none
// is pending; waits for nothing else.
void handlePosted();

// Runs the message loop for a span of time; only where the span itself is
// under test (a timer's period, a hold, a time in which nothing may happen).
void pumpFor(int ms);
} // namespace cqstest
