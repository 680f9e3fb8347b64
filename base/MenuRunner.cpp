#include "base/MenuRunner.h"

namespace
{
MenuRunner::Answerer& answerer()
{
    static MenuRunner::Answerer a;
    return a;
}
} // namespace

int MenuRunner::Show(juce::PopupMenu& menu, juce::LookAndFeel* look, juce::Component* target)
{
    if (answerer()) return answerer()(menu);
    menu.setLookAndFeel(look);
    if (target == nullptr) return menu.show();
    return menu.showMenu(juce::PopupMenu::Options().withTargetComponent(target));
}

void MenuRunner::SetAnswererForTests(Answerer a)
{
    answerer() = std::move(a);
}
