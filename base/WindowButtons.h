#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's own buttons (quit, minimise, full screen) stay within the
// user's reach whatever is open: a modal dialog lets their clicks through,
// and a panel laid over them leaves their spot to them.
namespace WindowButtons
{
// While one lives, the buttons take as a whole click a press that a modal
// component not of this system holds back from them (JUCE's file chooser and
// its questions, a pop-up menu hanging from a button): JUCE hands such a
// press only to the desktop's mouse listeners, and its release to no one.
// Made only while such a component is up, as a desktop mouse listener makes
// JUCE ask the windowing system where the pointer is ten times a second.
class HeldBackClicks
{
public:
    HeldBackClicks();
    ~HeldBackClicks();
    HeldBackClicks(const HeldBackClicks&) = delete;
    HeldBackClicks& operator=(const HeldBackClicks&) = delete;
};

// Marks c as the window's buttons for as long as it lives.
void Mark(juce::Component& c);
// Whether target is the window's buttons or lies inside them.
bool Contains(const juce::Component* target);
// Whether the point p of c lies over the window's buttons of c's window.
bool Over(const juce::Component& c, juce::Point<int> p);
} // namespace WindowButtons
