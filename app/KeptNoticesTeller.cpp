/*
 * Takes the kept texts over at construction, tells the first at once and leaves the others to a
 * timer.
 */
#include "app/KeptNoticesTeller.h"

#include "base/Notices.h"

KeptNoticesTeller::KeptNoticesTeller(int gapMs) : untold(SessionEndNote::TakeKept())
{
    TellNext();
    // One text or none starts no timer.
    if (!untold.isEmpty()) startTimer(juce::jmax(1, gapMs));
}

KeptNoticesTeller::~KeptNoticesTeller()
{
    stopTimer();
    SessionEndNote::Keep(untold);
}

void KeptNoticesTeller::timerCallback()
{
    TellNext();
    if (untold.isEmpty()) stopTimer();
}

void KeptNoticesTeller::TellNext()
{
    if (untold.isEmpty()) return;
    Notices::Tell(untold[0]);
    untold.remove(0);
}
