#pragma once

#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The name box a dialog opens while the user edits an object name: a
// one-line editor of at most 16 characters a name can keep (NameChars) over
// "Cancel" and "OK". The box
// reacts to nothing itself: the owner listens to both buttons, reads the
// editor's text on OK, then hides and deletes the box.
class RenameCnt : public juce::Component
{
public:
    static constexpr int maxLength = 16;

    RenameCnt(int x, int y, const juce::String& name);

    void paint(juce::Graphics& g) override;
    void resized() override {}

    ZivBut okButton{"OK", 1111, ZivButFlatText, false, 12.0f};
    ZivBut cancelButton{"Cancel", 1113, ZivButFlatText, false, 12.0f};
    juce::TextEditor nameEditor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenameCnt)
};
