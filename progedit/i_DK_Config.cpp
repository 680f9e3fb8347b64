/*
 * Shows the settings of a drum pad as a strip of labels with a learn and a mode button, and
 * reports what the user changes. Values come in through SetConfig, which sends no message. A typed
 * text or a click on the mode button ends in fieldEdited, which marks the field and notifies the
 * listeners; the learn button only flips `learning` and notifies. The labels, texts and
 * fieldChanged share one index, the field's number.
 */
#include "progedit/i_DK_Config.h"

namespace
{
// One rectangle for each field number, so the order has to follow the field enum. The entry at x
// -3600 lies outside the visible strip.
const juce::Rectangle<int> fieldBounds[i_DK_Config::FieldCount] = {
    {790, 20, 40, 24},  {840, 20, 40, 24}, {890, 20, 40, 24}, {940, 20, 40, 24},
    {270, 20, 100, 24}, {384, 20, 40, 24}, {460, 20, 40, 24}, {-3600, 20, 40, 24},
    {590, 20, 40, 24},  {640, 20, 40, 24}, {96, 20, 160, 24}};

const juce::String staticMode = "STATIC";
const juce::String dynamicMode = "DYNAMIC";

void setUpButton(ZivBut& b, i_DK_Config& owner, juce::Rectangle<int> area)
{
    owner.addChildComponent(b);
    b.setPosition(area.getX(), area.getY(), area.getWidth(), area.getHeight());
    b.textColour = 0xffffffff;
    b.addChangeListener(&owner);
    b.showLED = false;
    b.setVisible(true);
}
} // namespace

i_DK_Config::i_DK_Config()
{
    for (int i = 0; i < FieldCount; ++i)
    {
        auto* f = fields.add(new juce::Label({}, "---"));
        addAndMakeVisible(f);
        f->setFont(juce::Font(15.0f, juce::Font::plain));
        f->setJustificationType(juce::Justification::centredLeft);
        // A single or a double click opens the editor; the last false means that leaving the field
        // keeps the typed text instead of dropping it.
        f->setEditable(true, true, false);
        f->setColour(juce::Label::textColourId, juce::Colours::white);
        f->setColour(juce::Label::textWhenEditingColourId, juce::Colours::white);
        f->setColour(juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
        f->setColour(juce::Label::outlineWhenEditingColourId, juce::Colour(0x10ffffff));
        f->setColour(juce::Label::outlineColourId, juce::Colour(0xff808486));
        f->addListener(this);
        // One entry per field is added here, so later code can replace the entry at a field's
        // index in both lists.
        texts.add({});
        fieldChanged.add(false);
    }
    fields[Note]->setEditable(false, false, false);
    // The mode is shown by modeButton's caption; its label stays hidden and only holds the text.
    fields[Mode]->setVisible(false);

    setUpButton(learnButton, *this, {20, 20, 60, 18});
    setUpButton(modeButton, *this, {510, 20, 60, 18});

    setSize(stripWidth, stripHeight);
    for (int i = 0; i < FieldCount; ++i) fields[i]->setBounds(fieldBounds[i]);
}

i_DK_Config::~i_DK_Config()
{
    learnButton.removeChangeListener(this);
    modeButton.removeChangeListener(this);
    for (auto* f : fields) f->removeListener(this);
}

void i_DK_Config::SetConfig(const juce::String& text, int index)
{
    if (index < 0 || index >= FieldCount) return;
    // Without a notification labelTextChanged is not called, so a value set from outside is not
    // marked as an edit.
    fields[index]->setText(text, juce::dontSendNotification);
    texts.set(index, text);
    if (index != Mode) return;
    modeButton.caption = text;
    modeButton.repaint();
    // Any text but exactly STATIC counts as a range and shows both limits. The repaint that
    // follows is needed because paint draws their captions only while they are visible.
    const bool range = text != staticMode;
    fields[VelocityLow]->setVisible(range);
    fields[VelocityHigh]->setVisible(range);
    repaint();
}

void i_DK_Config::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &learnButton)
    {
        // The caption itself holds the state: the first click turns LEARN into Learning and sets
        // the flag, the next one turns both back.
        learning = learnButton.caption == "LEARN";
        learnButton.caption = learning ? "Learning" : "LEARN";
        learnButton.repaint();
        sendChangeMessage();
    }
    else if (source == &modeButton)
    {
        SetConfig(modeButton.caption == staticMode ? dynamicMode : staticMode, Mode);
        // SetConfig marks nothing, so the click has to be recorded as an edit separately.
        fieldEdited(Mode);
    }
}

void i_DK_Config::labelTextChanged(juce::Label* label)
{
    const int index = fields.indexOf(label);
    // indexOf gives -1 for a label that is not one of the fields.
    if (index < 0) return;
    texts.set(index, label->getText());
    fieldEdited(index);
}

void i_DK_Config::fieldEdited(int index)
{
    // The flags are set before the message, which JUCE delivers later and may merge with others;
    // they tell the listener which fields were edited.
    fieldChanged.set(index, true);
    changed = true;
    sendChangeMessage();
}

void i_DK_Config::editorShown(juce::Label*, juce::TextEditor& editor)
{
    // The label creates a new text editor for each edit, so the colours have to be set every time
    // one opens.
    editor.setColour(juce::TextEditor::highlightColourId, juce::Colour(0x40958787));
    editor.setColour(juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    editor.setColour(juce::TextEditor::outlineColourId, juce::Colours::black);
}

void i_DK_Config::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff292828));
    g.setFont(juce::Font(13.0f, juce::Font::plain));
    g.setColour(juce::Colour(0xffeeeeee));
    const auto caption = [&g](const juce::String& text, int x, int w)
    { g.drawText(text, x, 0, w, 20, juce::Justification::centred, true); };
    // Position and width are taken from the field, so a caption follows its field when the bounds
    // table changes.
    const auto over = [this, &caption](const juce::String& text, int field)
    { caption(text, fields[field]->getX(), fields[field]->getWidth()); };

    over("Drum Pad Set:", KitName);
    over("Pad Name:", PadName);
    over("Note #", Note);
    caption("Velocity", fields[Velocity]->getX(), 100);
    if (fields[VelocityLow]->isVisible())
    {
        caption("Lo", fields[VelocityLow]->getX(), fields[VelocityHigh]->getWidth());
        caption("Hi", fields[VelocityHigh]->getX(), fields[VelocityHigh]->getWidth());
    }
    // A field 40 wide gives a step of 50, which fits fields placed at 790, 840, 890 and 940. The
    // captions rely on that equal spacing and read only the Left field's bounds.
    const int step = fields[Left]->getWidth() + 10;
    const char* geometry[] = {"Left", "Top", "Width", "Height"};
    for (int k = 0; k < 4; ++k)
        caption(geometry[k], fields[Left]->getX() + k * step, fields[Left]->getWidth());
}
