#include "base/DeliberatePress.h"

#include <algorithm>
#include <utility>

void DeliberatePress::Asked(juce::int64 now)
{
    askedAt = now;
    lastPressAt = lastPressAt ? std::max(*lastPressAt, now) : now;
}

bool DeliberatePress::Press(juce::int64 at, int clicks, juce::int64 now)
{
    const auto before = lastPressAt;
    // A press handled out of order never moves the run back.
    lastPressAt = before ? std::max(*before, at) : at;
    if (clicks > 1 || !askedAt) return false;
    if (before && at - *before < runGapMs) return false;
    return now - *askedAt >= readingMs;
}

bool DeliberatePress::Pressed(juce::int64 now)
{
    const auto made = std::exchange(click, std::nullopt).value_or(Click{now, 1});
    return Press(made.at, made.count, now);
}

void DeliberatePress::mouseDown(const juce::MouseEvent& e)
{
    click = Click{e.eventTime.toMilliseconds(), e.getNumberOfClicks()};
}
