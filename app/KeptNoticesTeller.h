#pragma once

#include "app/SessionEndNote.h"

#include <juce_events/juce_events.h>

// Tells what the last session's ends kept (Notices), one text at a time, each
// gapMs after the one before, so that none pushes the one before off the
// status line before it could be read. What it has not told when it is
// deleted, by a quit within those seconds, is kept again for the next start.
class KeptNoticesTeller : private juce::Timer
{
public:
    explicit KeptNoticesTeller(int gapMs = SessionEndNote::readMs);
    ~KeptNoticesTeller() override;

private:
    void timerCallback() override;
    void TellNext();

    juce::StringArray untold;

    JUCE_DECLARE_NON_COPYABLE(KeptNoticesTeller)
};
