#include "base/MenuRunner.h"

#include "base/WindowButtons.h"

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
    // The window's buttons take their clicks while the menu is up.
    auto answer = [asking = juce::Component::SafePointer<juce::Component>(&asker), look,
                   buttons = std::make_shared<WindowButtons::HeldBackClicks>(),
                   chosen = std::move(chosen)](int id)
    {
        if (asking != nullptr) chosen(id);
    };
    if (answerer())
    {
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
