#pragma once

#include "Waits.h"
#include "app/ScreensSimFixture.h"
#include "app/UserPointer.h"
#include "protocol/FIFO_Class.h"

namespace cqstest
{
// The receive chooser open in the running screen manager, on the simulator's
// ports.
struct ReceiveChooserOnSimulator : ScreensOnSimulator
{
    // The first program of the bank the range is chosen in.
    static constexpr int first = 1025;
    static constexpr int programsButton = 2;

    void SetUp() override
    {
        ScreensOnSimulator::SetUp();
        main->show_RECEIVE_TRANSMIT(true, ProgBar::receive);
        ASSERT_NE(main->transferDialog, nullptr);
    }

    RecTrn& chooser() { return *main->transferDialog; }

    void click(juce::Component& c)
    {
        UserPointer pointer(*main);
        pointer.click(c);
    }

    ProgBar& openPrograms()
    {
        click(*chooser().buttons[programsButton]);
        return awaited([&] { return chooser().progBar.get(); });
    }

    int objectRequestsSent() const
    {
        int n = 0;
        for (const auto& m : porttest::bytesOf(sim().getReceivedMessages()))
            if (m.size() > 6 && m[5] == 0x5A && m[6] == FIFO_Class::IOI_OPEN) ++n;
        return n;
    }

    bool clientRunning()
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.fifo->running;
    }
};
} // namespace cqstest
