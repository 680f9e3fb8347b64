#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Runs every pop-up menu of the system synchronously. Tests install an answerer that
// is handed the menu in place of the screen, so nothing modal opens headless.
class MenuRunner
{
public:
    // Shows the menu with the look-and-feel (none: JUCE's default), at the
    // mouse or attached to a target component, and returns the chosen item's
    // id, 0 when the menu was dismissed.
    static int Show(juce::PopupMenu& menu, juce::LookAndFeel* look, juce::Component* target = nullptr);

    // The answerer returns the id it "chose" (0 dismisses); an empty one
    // restores the real menu.
    using Answerer = std::function<int(const juce::PopupMenu&)>;
    static void SetAnswererForTests(Answerer answerer);
};
