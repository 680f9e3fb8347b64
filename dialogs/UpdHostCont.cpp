/*
 * Lays a dimming layer over the owner's area and draws a centred box on it, with a slot label, a
 * name editor and two buttons. The children belong to the whole component, not to the box, so
 * their positions add boxX and boxY, as the painting does. Keys and clicks both end at the
 * buttons, whose listeners do the rest.
 */
#include "UpdHostCont.h"

#include "base/NameChars.h"
#include "base/WindowButtons.h"
#include "model/PlugBank.h"

// The literals 500 and 200 must match boxWidth and boxHeight: boxX is declared before both, so
// they are not yet set when it is computed. An owner of 1000 by 800 gives boxX 250 and boxY 300;
// one narrower than 500 gives a negative boxX.
UpdHostCont::UpdHostCont(int s, const juce::String& name, int ownerWidth, int ownerHeight)
    : slot(s), boxX((ownerWidth - 500) / 2), boxY((ownerHeight - 200) / 2)
{
    slotLabel.setText(juce::String(slot) + ": ", juce::dontSendNotification);
    slotLabel.setFont(juce::Font(18.0f, juce::Font::plain));
    slotLabel.setJustificationType(juce::Justification::centredLeft);
    slotLabel.setEditable(false, false, false);
    slotLabel.setColour(juce::Label::textColourId, juce::Colour(0xFFFCF5F5));
    slotLabel.setBounds(boxX + 110, boxY + 50, 40, 24);
    addAndMakeVisible(slotLabel);

    nameEditor.setMultiLine(false);
    nameEditor.setReturnKeyStartsNewLine(false);
    nameEditor.setReadOnly(false);
    nameEditor.setScrollbarsShown(false);
    nameEditor.setCaretVisible(true);
    nameEditor.setPopupMenuEnabled(true);
    nameEditor.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    nameEditor.setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(0xFFC0DBE6));
    nameEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF272525));
    nameEditor.setColour(juce::TextEditor::highlightColourId, juce::Colour(0x40434141));
    nameEditor.setColour(juce::CaretComponent::caretColourId, juce::Colour(0xFFE8E8E8));
    nameEditor.setFont(juce::Font(18.0f));
    // Lets Return and Escape pass from the focused editor up to keyPressed.
    nameEditor.setEscapeAndReturnKeysConsumed(false);
    // A slot's name holds so many characters, and only what it can keep; the
    // rest is not taken as it is typed or pasted.
    nameEditor.setInputRestrictions(static_cast<int>(PlugBank::nameLength), NameChars::Allowed());
    nameEditor.setText(name.trim(), false);
    nameEditor.setBounds(boxX + 150, boxY + 50, 200, 24);
    addAndMakeVisible(nameEditor);

    // Both buttons carry the id 999, so a listener must tell them apart by object.
    okButton.setPosition(boxX + 368, boxY + 164, 60, 24);
    addAndMakeVisible(okButton);
    cancelButton.setPosition(boxX + 280, boxY + 164, 60, 24);
    addAndMakeVisible(cancelButton);

    setBounds(0, 0, ownerWidth, ownerHeight);
    setWantsKeyboardFocus(true);
}

bool UpdHostCont::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
        okButton.Action();
    else if (key == juce::KeyPress::escapeKey)
        cancelButton.Action();
    else
        return false;
    return true;
}

// A point over the window's buttons counts as outside this component, so the mouse reaches what
// lies beneath.
bool UpdHostCont::hitTest(int x, int y)
{
    return !WindowButtons::Over(*this, {x, y});
}

// While a component is modal, JUCE blocks input to the others, so the gap left by hitTest also
// needs this exception.
bool UpdHostCont::canModalEventBeSentToComponent(const juce::Component* target)
{
    return WindowButtons::Contains(target);
}

void UpdHostCont::SetPatchIndex(int newSlot, const juce::String& name)
{
    slot = newSlot;
    slotLabel.setText(juce::String(slot) + ": ", juce::dontSendNotification);
    // Unlike the constructor, this notifies the editor's listeners of the change.
    nameEditor.setText(name, true);
}

void UpdHostCont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x55000000));
    const juce::Rectangle<float> box(static_cast<float>(boxX), static_cast<float>(boxY),
                                     static_cast<float>(boxWidth), static_cast<float>(boxHeight));
    // The shadow goes down before the box, which covers all but a 10 pixel edge at the right and
    // bottom.
    g.setColour(juce::Colour(0x56000000));
    g.fillRoundedRectangle(box.translated(10.0f, 10.0f), 10.0f);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(box, 10.0f);
    g.setColour(juce::Colour(0xFF777777));
    g.drawRoundedRectangle(box, 10.0f, 2.0f);

    g.setFont(juce::Font(18.0f));
    g.setColour(juce::Colours::white);
    g.drawText("Current Host FX Program:", boxX, boxY + 15, boxWidth, 24, juce::Justification::centred, true);
    g.drawText("Select the Host FX Program slot to be updated!", boxX, boxY + 85, boxWidth, 24,
               juce::Justification::centred, true);
}
