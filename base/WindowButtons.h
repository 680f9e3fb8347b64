#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's own buttons (quit, minimise, full screen) stay within the
// user's reach and in view whatever is open: a modal dialog lets their
// clicks through, a panel laid over them leaves their spot to them, and they
// show in front of it.
namespace WindowButtons
{
// Marks c as the window's buttons for as long as it lives.
void Mark(juce::Component& c);
// Whether target is the window's buttons or lies inside them.
bool Contains(const juce::Component* target);
// Whether the point p of c lies over the window's buttons of c's window.
bool Over(const juce::Component& c, juce::Point<int> p);
// Whether a component laid after the buttons' bar, in the bar's parent, lies
// over them: the parent paints them in front of it then, and they paint
// nothing under it.
bool Covered(const juce::Component& buttons);
} // namespace WindowButtons
