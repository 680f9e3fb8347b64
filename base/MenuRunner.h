#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Runs every pop-up menu of the system without a modal loop: Show puts the
// menu up and returns at once. When the menu closes, the chosen item's id (0
// when it was dismissed) goes to the callback, unless the component that
// asked for the menu is gone by then; its deletion also takes the menu away.
// Tests install an answerer that is handed the menu in place of the screen;
// its answer reaches the callback the same way, after Show has returned.
class MenuRunner
{
public:
    using Chosen = std::function<void(int id)>;

    // The menu in the look-and-feel (none: JUCE's default), which lives as
    // long as the menu; at the mouse, or attached to a target component.
    static void Show(juce::PopupMenu menu, std::shared_ptr<juce::LookAndFeel> look, juce::Component& asker,
                     Chosen chosen, juce::Component* target = nullptr);

    // The answerer returns the id it "chose" (0 dismisses); an empty one
    // restores the real menu.
    using Answerer = std::function<int(const juce::PopupMenu&)>;
    static void SetAnswererForTests(Answerer answerer);
};
