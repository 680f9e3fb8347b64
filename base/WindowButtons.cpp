/*
 * Marks the window's buttons in two ways at once, because the questions come from two sides.
 * Contains climbs from a component through its parents and needs only the property; Over starts
 * from a point and has to go through the list of marked components. Covered uses neither, only the
 * order of children in the bar's parent.
 */
#include "base/WindowButtons.h"

#include <algorithm>

namespace
{
const juce::Identifier marker{"windowButtons"};

// Every marked component alive, on the message thread; a deleted one reads null.
juce::Array<juce::Component::SafePointer<juce::Component>>& marked()
{
    static juce::Array<juce::Component::SafePointer<juce::Component>> all;
    return all;
}
} // namespace

void WindowButtons::Mark(juce::Component& c)
{
    c.getProperties().set(marker, true);
    auto& all = marked();
    // Entries of deleted components are dropped here alone, so Over still has to expect null ones.
    all.removeIf([](const auto& p) { return p == nullptr; });
    all.add(&c);
}

bool WindowButtons::Contains(const juce::Component* target)
{
    for (auto* c = target; c != nullptr; c = c->getParentComponent())
        if (c->getProperties().contains(marker)) return true;
    return false;
}

bool WindowButtons::Over(const juce::Component& c, juce::Point<int> p)
{
    auto* window = c.getTopLevelComponent();
    for (const auto& buttons : marked())
    {
        // The list spans all windows, so buttons of another window are passed over.
        if (buttons == nullptr || !buttons->isVisible() || buttons->getTopLevelComponent() != window)
            continue;
        const auto local = buttons->getLocalPoint(&c, p);
        if (buttons->getLocalBounds().contains(local)) return true;
    }
    return false;
}

bool WindowButtons::Covered(const juce::Component& buttons)
{
    const auto* bar = buttons.getParentComponent();
    const auto* owner = bar != nullptr ? bar->getParentComponent() : nullptr;
    if (owner == nullptr) return false;
    const auto area = owner->getLocalArea(&buttons, buttons.getLocalBounds());
    const auto& children = owner->getChildren();
    const auto front = std::find(children.begin(), children.end(), bar);
    // JUCE keeps children back to front: with panel, bar, dialog, only the dialog is tested.
    return std::any_of(front == children.end() ? front : front + 1, children.end(),
                       [&](const juce::Component* c)
                       { return c->isVisible() && c->getBounds().intersects(area); });
}
