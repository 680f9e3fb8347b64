/*
 * Keeps the rows the screens have touched in a set of open host gestures, which a timer closes
 * once no mouse button is held and the processor no longer needs them.
 */
#include "app/HostGestures.h"

#include "app/PlugQSAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

HostGestures::~HostGestures()
{
    stopTimer();
}

void HostGestures::Touch(int row)
{
    // A row already open gets no second begin.
    if (!open.insert(row).second) return;
    processor.HostGesture(row, true);
    if (!isTimerRunning()) startTimer(checkMs);
}

void HostGestures::timerCallback()
{
    // What waits to be told goes out before a gesture closes over it.
    processor.TellHandedRows();
    if (juce::Desktop::getInstance().getNumDraggingMouseSources() > 0) return;
    for (auto it = open.begin(); it != open.end();)
    {
        if (!processor.HostHoldsRow(*it))
        {
            ++it;
            continue;
        }
        processor.HostGesture(*it, false);
        it = open.erase(it);
    }
    if (open.empty()) stopTimer();
}
