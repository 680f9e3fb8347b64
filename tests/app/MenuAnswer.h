#pragma once

#include "base/MenuRunner.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cqstest
{
// Answers the next pop-up menus with the entry of one text (none:
// dismissed), keeping the texts offered.
struct MenuAnswer
{
    explicit MenuAnswer(juce::String choice)
    {
        MenuRunner::SetAnswererForTests(
            [this, choice](const juce::PopupMenu& menu)
            {
                offered.clear();
                int id = 0;
                for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                {
                    offered.add(it.getItem().text);
                    if (it.getItem().text == choice && !it.getItem().isSeparator) id = it.getItem().itemID;
                }
                ++shown;
                return id;
            });
    }
    ~MenuAnswer() { MenuRunner::SetAnswererForTests({}); }
    juce::StringArray offered;
    int shown = 0;
};
} // namespace cqstest
