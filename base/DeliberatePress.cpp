#include "base/DeliberatePress.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace
{
// The mouse's event time `eventMs`, of a click heard at `heardMs`, on the
// machine's clock. The lead of one clock over the other is the windowing's
// for the whole run: every dialog's clicks refine it. Message thread only.
juce::int64 OnMachineClock(juce::int64 eventMs, juce::int64 heardMs)
{
    static juce::int64 lead = std::numeric_limits<juce::int64>::min();
    lead = std::max(lead, eventMs - heardMs);
    return eventMs - lead;
}
} // namespace

class DeliberatePress::MenuHearing : public juce::MouseListener
{
public:
    MenuHearing(DeliberatePress& o, const juce::Component& d) : owner(o), dialog(d)
    {
        juce::Desktop::getInstance().addGlobalMouseListener(this);
    }
    ~MenuHearing() override { juce::Desktop::getInstance().removeGlobalMouseListener(this); }

    void mouseDown(const juce::MouseEvent& e) override { Heard(e); }
    void mouseUp(const juce::MouseEvent& e) override { Heard(e); }

private:
    void Heard(const juce::MouseEvent& e)
    {
        // The dialog's own presses its listener hears, once.
        const auto* on = e.originalComponent;
        if (on == &dialog || dialog.isParentOf(on)) return;
        owner.Took(OnMachineClock(e.eventTime.toMilliseconds(), juce::Time::currentTimeMillis()));
    }

    DeliberatePress& owner;
    const juce::Component& dialog;
};

DeliberatePress::DeliberatePress() = default;
DeliberatePress::~DeliberatePress() = default;

void DeliberatePress::MenuOpened(const juce::Component& dialog)
{
    menuHearing = std::make_unique<MenuHearing>(*this, dialog);
}

void DeliberatePress::MenuClosed()
{
    menuHearing.reset();
}

void DeliberatePress::Asked(juce::int64 now)
{
    askedAt = now;
}

void DeliberatePress::Took(juce::int64 at)
{
    // A press handled out of order never moves the run back.
    lastPressAt = lastPressAt ? std::max(*lastPressAt, at) : at;
}

bool DeliberatePress::Answers(juce::int64 at, int clicks, std::optional<juce::int64> before) const
{
    if (clicks > 1 || !askedAt) return false;
    if (before && at - *before < runGapMs) return false;
    // Read from when it showed to when the press was made, not handled.
    return at - *askedAt >= readingMs;
}

bool DeliberatePress::Press(juce::int64 at, int clicks)
{
    const auto before = lastPressAt;
    Took(at);
    return Answers(at, clicks, before);
}

bool DeliberatePress::Pressed(juce::int64 now)
{
    if (const auto made = std::exchange(click, std::nullopt))
        return Answers(made->at, made->count, made->before);
    return Press(now, 1);
}

void DeliberatePress::mouseDown(const juce::MouseEvent& e)
{
    const auto at = OnMachineClock(e.eventTime.toMilliseconds(), juce::Time::currentTimeMillis());
    const auto* pressed = e.originalComponent;
    if (answering == nullptr || pressed == answering || answering->isParentOf(pressed))
        click = Click{at, e.getNumberOfClicks(), lastPressAt};
    Took(at);
}
