#pragma once

#include "resources/ArtData.h"
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The numbers of the image-button styles.
enum ZivButStyle
{
    ZivButLampCaption = 1, // lamp left of a left-justified caption
    ZivButCaptionOnly = 5,
    ZivButStandard = 6, // body on the bottom 20 pixels, caption above when tall enough
    ZivButCentred = 7,  // body 20 high centred, caption on it
    ZivButLarge = 9,    // body 24 high centred
    ZivButTextOrange = 130,
    ZivButTextBrown = 135,
    ZivButFlatText = 140 // a flat child text button under the caption
};

// The system's push button. A press sends a plain change message; the
// listener tells buttons apart by the sender or by `id`. The button never
// lights its own lamp: the screen that handles the press sets it with
// SetValue, so the lamp shows the state the screen holds.
class ZivBut : public juce::Component,
               public juce::ChangeBroadcaster,
               public juce::Button::Listener,
               public ZivButArt
{
public:
    // The flag is not read.
    ZivBut(const juce::String& caption, int id, int style, bool flag, float fontSize);
    ~ZivBut() override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override {}
    void buttonClicked(juce::Button*) override;

    // Stores and applies the bounds; the text styles' child overhangs them.
    void setPosition(int x, int y, int w, int h);
    void Place(int x, int y);
    void MoveMe(int dx, int dy);
    void Move_H(int x, int y);
    void Move_V(int x, int y);

    // Lights or darkens the lamp; repaints only on a change.
    void SetValue(bool on);

    // Sends the change message as if the button had been pressed.
    void Action();

    // Paints the button's rounded shadow into a parent's graphics, (dx, dy)
    // being where the button's container lies in the painted area.
    void DropShadow(juce::Graphics& g, int dx, int dy, int grow, int radius);

    juce::String caption;
    int id;
    int style;
    float fontSize;
    juce::uint32 textColour = 0xFFFFFFFF;
    bool value = false;
    bool showLED = false;
    bool pressed = false;
    juce::Rectangle<int> bounds;
    juce::Point<int> posH, posV;

    juce::Image bodyUp, capUp, bodyDown, capDown, lampOff, lampOn;
    std::unique_ptr<juce::TextButton> textButton;

private:
    void Make_QN8Button(juce::Graphics& g);
    void Make_CRDButton(juce::Graphics& g, int bodyHeight);
    void Make_LampCaption(juce::Graphics& g);
    void DrawCaption(juce::Graphics& g, juce::Rectangle<int> box) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZivBut)
};
