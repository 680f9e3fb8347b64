#pragma once

#include "resources/ArtData.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The three window buttons of the frameless window: quit, minimise and full
// screen. A release counts only inside the widget and on the zone that was
// pressed; then `code` holds the zone's bar code and the widget broadcasts.
// A modal window that is not the system's own (the file chooser's New Folder
// question) holds their clicks back, and no release reaches them then: there
// the press counts.
class WinMovCan : public juce::Component, public juce::ChangeBroadcaster, public WinMovCanArt
{
public:
    WinMovCan();
    ~WinMovCan() override = default;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent& e) override;
    // Nothing while something lies over the buttons: the window paints them
    // in front of it then (WindowButtons::Covered).
    void paint(juce::Graphics& g) override;
    // The buttons as they show, lit where the pointer is.
    void PaintButtons(juce::Graphics& g) const;
    void resized() override {}
    void moved() override {}

    // The bar code of the zone under x: quit left of minimiseX, full screen
    // right of fullScreenX, minimise between.
    int ZoneCode(int x) const;

    int code = 0;
    int pressedCode = 0;
    juce::Image offImage, onImage;
    int quitX = 0;
    int minimiseX = 18;
    int fullScreenX = 34;
    bool minimiseHover = false;
    bool fullScreenHover = false;
    bool quitHover = false;

private:
    // Hears the presses the modal window holds back, which reach only the
    // desktop's listeners.
    class HeldBack : public juce::MouseListener
    {
    public:
        explicit HeldBack(WinMovCan& owner);
        ~HeldBack() override;
        void mouseDown(const juce::MouseEvent& e) override;

    private:
        WinMovCan& buttons;
    };
    HeldBack heldBack{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WinMovCan)
};
