/*
 * Shows the port panel on a veil over the window and turns clicks into a code and a value. Button
 * presses arrive in changeListenerCallback, port picks in the callback of the menu PopPorts opens;
 * both set the fields before sending the change message. JUCE delivers such messages later and
 * merges repeated ones, so the owner finds the newest code and value, not a queue. Construct
 * places the children from panelX and panelY, while painting and mouse tests read them anew, so
 * moving the panel needs Construct again. Hiding is left to the owner.
 */
#include "MIDI_Setup.h"

#include "base/MenuRunner.h"
#include "base/WindowButtons.h"

MIDI_Setup::MIDI_Setup()
{
    // Three of the buttons share the id 999, so presses are told apart by the button's address.
    okButton = std::make_unique<ZivBut>("OK", 1111, ZivButFlatText, false, 12.0f);
    pollButton = std::make_unique<ZivBut>("POLL", 999, ZivButFlatText, false, 12.0f);
    receiveButton = std::make_unique<ZivBut>("RECEIVE DATA", 999, ZivButFlatText, false, 12.0f);
    transmitButton = std::make_unique<ZivBut>("TRANSMIT DATA", 999, ZivButFlatText, false, 12.0f);
    addAndMakeVisible(*okButton);
    addChildComponent(*pollButton);
    addAndMakeVisible(*receiveButton);
    addChildComponent(*transmitButton);
    for (auto* b : {okButton.get(), pollButton.get(), receiveButton.get(), transmitButton.get()})
        b->addChangeListener(this);

    statusLabel.InitializeMe("------", "Arial", 13.0f, 0xFFFFFFFF, 0, juce::Justification::centred);
    addAndMakeVisible(statusLabel);

    menuLook->setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xFF000000u));
    menuLook->setColour(juce::PopupMenu::textColourId, juce::Colours::white);
    menuLook->setColour(juce::PopupMenu::headerTextColourId, juce::Colours::white);
    menuLook->setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xFF808080u));
    menuLook->setColour(juce::PopupMenu::highlightedTextColourId, juce::Colours::white);

    Construct();
    // Only a first size: setMidPos spreads the component over the window, and the panel is drawn
    // inside it.
    setSize(panelW, panelH);
}

MIDI_Setup::~MIDI_Setup()
{
    for (auto* b : {okButton.get(), pollButton.get(), receiveButton.get(), transmitButton.get()})
        b->removeChangeListener(this);
}

void MIDI_Setup::Construct()
{
    // With the panel at 20, 120 and 260 high, OK lands at 666, 350.
    const int x0 = panelX, y0 = panelY;
    statusLabel.setBounds(x0, y0 + 6, 400, 14);
    pollButton->setPosition(x0 + 646, y0 + panelH - 60, 50, 18);
    okButton->setPosition(x0 + 646, y0 + panelH - 30, 50, 18);
    receiveButton->setPosition(x0 + 400, y0 + panelH - 30, 120, 18);
    transmitButton->setPosition(x0 + 646, y0 + panelH + 170, 120, 18);
}

void MIDI_Setup::SetPortNames(juce::StringArray inputs, juce::StringArray outputs)
{
    // NONE takes entry 0, so the first real port is number 1. The choices are not adjusted to the
    // new names.
    inputNames = juce::StringArray("NONE");
    inputNames.addArray(inputs);
    outputNames = juce::StringArray("NONE");
    outputNames.addArray(outputs);
}

bool MIDI_Setup::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::returnKey && key != juce::KeyPress::escapeKey) return false;
    okButton->Action();
    return true;
}

void MIDI_Setup::ShowMe(int w, int h)
{
    setMidPos(w, h);
    setVisible(true);
}

void MIDI_Setup::setMidPos(int w, int h)
{
    setBounds(0, 0, w, h);
    setAlwaysOnTop(false);
    // Switching it off and on brings it in front of other components kept on top.
    setAlwaysOnTop(true);
    toFront(false);
}

void MIDI_Setup::PopPorts(int which)
{
    const auto& names = which == codeOutput ? outputNames : inputNames;
    // With NONE alone, or no names yet, there is nothing to choose and no menu opens.
    if (names.size() < 2) return;
    juce::PopupMenu menu;
    // Ids start at 1 because a JUCE menu returns 0 when dismissed. The third line has id 3 and
    // comes back as index 2, port number 2.
    for (int i = 0; i < names.size(); ++i) menu.addItem(i + 1, names[i]);
    MenuRunner::Show(std::move(menu), menuLook, *this,
                     [this, which](int r)
                     {
                         if (r == 0) return;
                         const int index = r - 1;
                         if (which == codeInput) inputChoice = index;
                         if (which == codeOutput) outputChoice = index;
                         code = which;
                         value = index;
                         repaint();
                         sendChangeMessage();
                     });
}

void MIDI_Setup::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x66000000u));
    const auto panel = juce::Rectangle<int>(panelX, panelY, panelW, panelH).toFloat();
    g.setColour(juce::Colour(0xDD15222Au));
    g.fillRoundedRectangle(panel, 10.0f);
    g.setColour(juce::Colour(0xDD457089u));
    g.drawRoundedRectangle(panel, 10.0f, 3.0f);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.setColour(juce::Colour(0xFFF3F3F3u));
    g.drawSingleLineText("MIDI In Port", panelX + 20, panelY + 54);
    g.drawSingleLineText("MIDI Out Port", panelX + 20, panelY + 104);
    PAINT_MIDI_IN(g);
    PAINT_MIDI_OUT(g);
}

void MIDI_Setup::PAINT_MIDI_IN(juce::Graphics& g)
{
    PaintPortBox(g, 0, inputNames, inputChoice, inputOpen);
}

void MIDI_Setup::PAINT_MIDI_OUT(juce::Graphics& g)
{
    // The 50 must match mouseDown, where the output band (110 to 134) lies 50 below the input band
    // (60 to 84).
    PaintPortBox(g, 50, outputNames, outputChoice, outputOpen);
}

void MIDI_Setup::PaintPortBox(juce::Graphics& g, int dy, const juce::StringArray& names, int choice,
                              bool open)
{
    const int x0 = panelX, y0 = panelY + dy;
    const juce::Rectangle<int> box(x0 + 20, y0 + 60, 290, 24);
    g.setColour(juce::Colour(0xFF282626u));
    g.fillRect(box);
    g.setColour(juce::Colour(0xFFFBFFFFu));
    g.drawRect(box, 1);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.setColour(juce::Colours::white);
    // A choice past the end, possible after a shorter list is set, leaves the box blank.
    if (juce::isPositiveAndBelow(choice, names.size())) g.drawSingleLineText(names[choice], x0 + 24, y0 + 76);

    // The lamp lies inside the box's right end and is drawn after the text, so a long name cannot
    // cover it.
    const auto lamp = juce::Rectangle<int>(x0 + 290, y0 + 68, 10, 8).toFloat();
    g.setColour(open ? juce::Colours::red : juce::Colour(0xFF432D24u));
    g.fillRect(lamp);
    g.setColour(open ? juce::Colour(0xFF432D24u) : juce::Colours::black);
    g.drawRoundedRectangle(lamp, 2.0f, 1.0f);
}

bool MIDI_Setup::hitTest(int x, int y)
{
    // The veil counts as hit too, so clicks beside the panel do not reach the screen below.
    return !WindowButtons::Over(*this, {x, y});
}

void MIDI_Setup::mouseDown(const juce::MouseEvent& e)
{
    const int x = e.x, y = e.y, x0 = panelX, y0 = panelY;
    // The edges are excluded: with panelX at 20, x from 41 to 329 counts.
    if (!(x > x0 + 20 && x < x0 + 310)) return;
    if (y > y0 + 60 && y < y0 + 84)
        PopPorts(codeInput);
    else if (y > y0 + 160 && y < y0 + 184)
        PopPorts(codeSecondInput);
    else if (y > y0 + 110 && y < y0 + 134)
        PopPorts(codeOutput);
}

void MIDI_Setup::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A button leaves value untouched, so it still holds the last port picked and says nothing
    // about the button.
    if (source == okButton.get())
        code = codeOK;
    else if (source == pollButton.get())
        code = codePoll;
    else if (source == receiveButton.get())
        code = codeReceive;
    else if (source == transmitButton.get())
        code = codeTransmit;
    else
        return;
    sendChangeMessage();
}
