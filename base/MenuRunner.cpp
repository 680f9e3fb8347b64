/*
 * Wraps the caller's callback in one guarded answer, then gives it either to an installed
 * answerer's posted result or to JUCE's asynchronous menu.
 */
#include "base/MenuRunner.h"

namespace
{
MenuRunner::Answerer& answerer()
{
    static MenuRunner::Answerer a;
    return a;
}
} // namespace

void MenuRunner::Show(juce::PopupMenu menu, std::shared_ptr<juce::LookAndFeel> look, juce::Component& asker,
                      Chosen chosen, juce::Component* target)
{
    // Holding `look` here keeps it alive until the menu has closed, since the menu does not own
    // it.
    auto answer = [asking = juce::Component::SafePointer<juce::Component>(&asker), look,
                   chosen = std::move(chosen)](int id)
    {
        if (asking != nullptr) chosen(id);
    };
    if (answerer())
    {
        // The answerer picks now, before the menu is gone; only its answer waits.
        juce::MessageManager::callAsync([answer, id = answerer()(menu)] { answer(id); });
        return;
    }
    menu.setLookAndFeel(look.get());
    auto options = juce::PopupMenu::Options().withDeletionCheck(asker);
    if (target != nullptr) options = options.withTargetComponent(target);
    menu.showMenuAsync(options, std::move(answer));
}

void MenuRunner::SetAnswererForTests(Answerer a)
{
    answerer() = std::move(a);
}
