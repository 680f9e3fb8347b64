#include "widgets/RenameCnt.h"

RenameCnt::RenameCnt(int x, int y, const juce::String& name)
{
    okButton.setPosition(166, 26, 50, 18);
    addAndMakeVisible(okButton);
    cancelButton.setPosition(0, 26, 50, 18);
    addAndMakeVisible(cancelButton);

    nameEditor.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    nameEditor.setMultiLine(false);
    nameEditor.setReturnKeyStartsNewLine(false);
    nameEditor.setReadOnly(false);
    nameEditor.setScrollbarsShown(false);
    nameEditor.setCaretVisible(true);
    nameEditor.setPopupMenuEnabled(true);
    nameEditor.setColour(juce::TextEditor::highlightColourId, juce::Colour(0x40ffffff));
    nameEditor.setBounds(0, 0, 216, 24);
    // The limit binds typing and pasting; a longer name given here is shown
    // whole, as the owner cuts names to 16 itself.
    nameEditor.setInputRestrictions(maxLength, {});
    // Return and Escape reach the owner, which answers them as OK and Cancel.
    nameEditor.setEscapeAndReturnKeysConsumed(false);
    nameEditor.setText(name, true);
    addAndMakeVisible(nameEditor);

    setBounds(x, y, 216, 43);
}

void RenameCnt::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff221414));
}
