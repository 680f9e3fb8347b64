/*
 * Asks one question at a time over the panel and passes the answer on as a button's change
 * message. Each question sets the captions, the text and the code its owner reads back, then lays
 * out the buttons and takes the keyboard focus. Return and Escape send the same messages as the
 * buttons, so the owner has one path to handle.
 */
#include "TextInputCont.h"

#include "LibObj.h"
#include "base/NameChars.h"

TextInputCont::TextInputCont()
{
    textField.setMultiLine(false);
    textField.setReturnKeyStartsNewLine(false);
    textField.setReadOnly(false);
    textField.setScrollbarsShown(true);
    textField.setCaretVisible(true);
    textField.setPopupMenuEnabled(true);
    // Typing and pasting take only what an item's name can keep.
    textField.setInputRestrictions(LibObj::nameSize, NameChars::Allowed());
    // Return and Escape reach the box, which answers them.
    textField.setEscapeAndReturnKeysConsumed(false);
    setWantsKeyboardFocus(true);
    addAndMakeVisible(textField);

    addAndMakeVisible(okButton);
    // These two start hidden; a question shows them when it needs them.
    addChildComponent(cancelButton);
    addChildComponent(noButton);

    prompt.setFont(juce::Font(27.0f));
    prompt.setJustificationType(juce::Justification::centred);
    prompt.setEditable(false);
    prompt.setColour(juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible(prompt);

    setSize(600, 400);
}

void TextInputCont::showTextInp(const juce::String& promptText, const juce::String& text,
                                const juce::String& cancelCaption, const juce::String& okCaption,
                                bool showCancel, bool showNo, int code)
{
    prompt.setText(promptText, juce::dontSendNotification);
    pendingCode = code;
    if (showCancel) cancelButton.setVisible(true);
    okButton.SetCaption(okCaption);
    cancelButton.SetCaption(cancelCaption);
    noButton.setVisible(showNo);
    textField.setText(text, true);
    // Showing or hiding the third button does not change the box's size, so the layout must be run
    // by hand.
    resized();
    // A name can be typed at once; a question without a field answers keys itself.
    if (textField.isShowing())
    {
        textField.grabKeyboardFocus();
        textField.selectAll();
    }
    else if (isShowing())
        grabKeyboardFocus();
}

bool TextInputCont::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
        okButton.sendChangeMessage();
    else if (key == juce::KeyPress::escapeKey)
        cancelButton.sendChangeMessage();
    else
        return false;
    return true;
}

void TextInputCont::resized()
{
    const int w = getWidth();
    textField.setBounds((w - 280) / 2, 64, 280, 24);
    prompt.setBounds(20, 24, w - 40, 30);
    if (noButton.isVisible())
    {
        // Three buttons of 100 with two gaps of 20 take 340: at width 600 they start at 130, 250
        // and 370.
        const int x = (w - 340) / 2;
        okButton.setPosition(x, 116, 100, 34);
        noButton.setPosition(x + 120, 116, 100, 34);
        cancelButton.setPosition(x + 240, 116, 100, 34);
    }
    else
    {
        // Two buttons and one gap take 220: at width 600 they start at 190 and 310.
        const int x = (w - 220) / 2;
        okButton.setPosition(x, 116, 100, 34);
        cancelButton.setPosition(x + 120, 116, 100, 34);
    }
}

void TextInputCont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
}
