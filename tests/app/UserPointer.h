#pragma once

#include "widgets/WidgetTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <stdexcept>

namespace cqstest
{
// Handles every message posted so far, and those their handling posts, to
// the given depth: a widget's change message that makes its panel broadcast,
// which reaches the screen manager, is three rounds.
inline void drainMessages(int rounds = 4)
{
    for (int r = 0; r < rounds; ++r)
    {
        auto reached = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([reached] { *reached = true; });
        pumpUntil([reached] { return *reached; });
    }
}

// The user's pointer over a window's content: a press lands on whatever the
// window shows at that point, as JUCE's own hit test finds it, so a panel
// lying over another takes the press the user gives. Drags and the release
// go to the component the press landed on, as JUCE delivers them.
struct UserPointer
{
    // The window is on show: JUCE's hit test finds nothing in a hidden one.
    explicit UserPointer(juce::Component& w) : window(w) { window.setVisible(true); }

    // What the window shows at a point of its own.
    juce::Component& under(juce::Point<int> p) const
    {
        auto* c = window.getComponentAt(p);
        if (c == nullptr) throw std::logic_error("nothing under the pointer");
        return *c;
    }

    // Where a component's centre lies in the window.
    juce::Point<int> centreOf(juce::Component& c) const
    {
        return window.getLocalPoint(&c, c.getLocalBounds().getCentre());
    }
    // A click where the component shows; it lands on whatever lies there.
    void click(juce::Component& c) { click(centreOf(c)); }

    void press(juce::Point<int> p, int clicks = 1)
    {
        pressed = &under(p);
        pressed->mouseDown(at(*pressed, p, clicks));
    }
    // A component deleted under the pointer hears nothing more of it.
    void drag(juce::Point<int> p)
    {
        if (pressed != nullptr) pressed->mouseDrag(at(*pressed, p, 1));
    }
    void release(juce::Point<int> p, int clicks = 1)
    {
        if (pressed != nullptr) pressed->mouseUp(at(*pressed, p, clicks));
        pressed = nullptr;
    }
    // The press and the release in one go, then what they posted. JUCE's
    // own record of the pointer never hears of this hand (no display carries
    // it) and says the pointer is elsewhere and up; a JUCE button reads its
    // state again from that record whenever one of its timers runs, so a
    // message loop run between the press and the release could find the
    // button up and lose the click.
    void click(juce::Point<int> p)
    {
        press(p);
        release(p);
        drainMessages();
    }
    // Two presses in a row: JUCE reports the second as a double click.
    void doubleClick(juce::Point<int> p)
    {
        click(p);
        press(p, 2);
        juce::Component::SafePointer<juce::Component> c(pressed);
        release(p, 2);
        if (c != nullptr) c->mouseDoubleClick(at(*c, p, 2));
        drainMessages();
    }

    // One notch of the wheel over a point: deltaY > 0 turns it away from the user.
    void wheel(juce::Point<int> p, float deltaY)
    {
        auto& c = under(p);
        c.mouseWheelMove(at(c, p, 1), wheelStep(deltaY));
        drainMessages();
    }

private:
    juce::MouseEvent at(juce::Component& c, juce::Point<int> p, int clicks) const
    {
        const auto local = c.getLocalPoint(&window, p);
        return mouseWith(c, local.x, local.y, juce::ModifierKeys(), clicks);
    }

    juce::Component& window;
    juce::Component::SafePointer<juce::Component> pressed;
};
} // namespace cqstest
