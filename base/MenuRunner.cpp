#include "base/MenuRunner.h"

namespace
{
MenuRunner::Answerer& answerer()
{
    static MenuRunner::Answerer a;
    return a;
}
} // namespace

int MenuRunner::Show(juce::PopupMenu& menu, juce::LookAndFeel* look)
{
    if (answerer()) return answerer()(menu);
    menu.setLookAndFeel(look);
    return menu.show();
}

void MenuRunner::SetAnswererForTests(Answerer a)
{
    answerer() = std::move(a);
}
