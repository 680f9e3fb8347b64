#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Parts taken off a screen while a message of theirs may still be on the
// stack (their own click or broadcast closed them): each is hidden and taken
// from its parent at once, and deleted when the message loop next comes
// round, or with its holder.
class RetiredParts : private juce::AsyncUpdater
{
public:
    RetiredParts() = default;
    ~RetiredParts() override { cancelPendingUpdate(); }

    template <typename Part> void Retire(std::unique_ptr<Part>& part)
    {
        if (part == nullptr) return;
        part->setVisible(false);
        if (auto* parent = part->getParentComponent()) parent->removeChildComponent(part.get());
        parts.add(part.release());
        triggerAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override { parts.clear(); }

    juce::OwnedArray<juce::Component> parts;

    JUCE_DECLARE_NON_COPYABLE(RetiredParts)
};
