#pragma once

namespace cqstest
{
// What the application gets from JUCE as a stand-alone application, and a
// plug-in from its host, before the first window: Xlib made safe for threads,
// and X errors left to the caller instead of ending the process. JUCE asks for
// window properties by atoms that only a window manager makes (whenever it
// sizes a window); on a display without one that is an X error, and Xlib's own
// handler ends the process on the first. JUCE installs its handler only in a
// stand-alone application, so each test process calls this before any other
// use of the display.
void PrepareDisplay();
} // namespace cqstest
