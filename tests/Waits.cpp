#include "Waits.h"

#include "TestSimulator.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace juce
{
// One step of JUCE's message loop on Linux, declared by JUCE's own message
// manager the same way: it dispatches what is pending and, asked not to wait,
// says whether there was anything. No public call tells that no message is
// posted.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// A short step of the message loop, so that a wait ends soon after its
// condition holds: what is pending, or else a millisecond's rest. The build
// has no modal loops, so JUCE offers no loop of its own that returns.
void pumpStep()
{
    if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
}
} // namespace

bool cqstest::pumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const double end = nowMs() + timeoutMs;
    while (!condition())
    {
        if (nowMs() > end)
        {
            ADD_FAILURE() << "the condition waited for still did not hold after " << timeoutMs << " ms";
            return false;
        }
        pumpStep();
    }
    return true;
}

void cqstest::settle()
{
    auto& port = simulatorPort();
    const double end = nowMs() + waitLimitMs;
    for (;;)
    {
        // The simulator answers into its port's inputs, which hand over to the
        // central state, which may send again or post to the message thread.
        // Idle on both sides of the inputs with no traffic in between, none of
        // them gets more while the message thread does nothing.
        const auto traffic = port.simulator.getTrafficCount();
        const bool simulatorIdle = port.simulator.isIdle();
        const bool inputsIdle = port.inputsIdle();
        const bool idle = simulatorIdle && inputsIdle && port.simulator.isIdle() &&
                          port.simulator.getTrafficCount() == traffic;
        if (idle && !juce::dispatchNextMessageOnSystemQueue(true)) return;
        if (nowMs() > end)
        {
            ADD_FAILURE() << "still busy after " << waitLimitMs << " ms (simulator idle: " << simulatorIdle
                          << ", its inputs idle: " << inputsIdle << ")";
            return;
        }
        if (!idle) pumpStep();
    }
}

void cqstest::handlePosted()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

void cqstest::pumpFor(int ms)
{
    const double end = nowMs() + ms;
    while (nowMs() < end) pumpStep();
}
