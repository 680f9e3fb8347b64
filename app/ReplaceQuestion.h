#pragma once

#include "base/DeliberatePress.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Asks before a save replaces a file that exists, naming it. It lies over the
// whole of the component the save served, modal, and lets the clicks reach
// its buttons and the window's only. REPLACE (or Return) answers only when
// pressed on purpose once the question could be read: never a later click of
// the double click that saved, a Return pressed twice or held. CANCEL (or
// Escape) keeps the file.
class ReplaceQuestion : public juce::Component, private juce::ChangeListener
{
public:
    // `answered` hears once whether the file is to be replaced.
    ReplaceQuestion(juce::Component& over, const juce::File& file, std::function<void(bool)> answered);
    ~ReplaceQuestion() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    bool hitTest(int x, int y) override;
    bool canModalEventBeSentToComponent(const juce::Component* target) override;

    juce::Label prompt;
    ZivBut replaceButton{"REPLACE", 1, ZivButCentred, false, 12.0f};
    ZivBut cancelButton{"CANCEL", 2, ZivButCentred, false, 12.0f};

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void Answer(bool replace);
    juce::Rectangle<int> Box() const;

    DeliberatePress presses;
    std::function<void(bool)> answered;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ReplaceQuestion)
};
