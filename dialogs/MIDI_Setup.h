#pragma once

#include "widgets/ZivBut.h"
#include "widgets/ZivLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The panel on which the user picks the MIDI ports and opens the receive
// chooser. It decides nothing itself: each choice leaves as a code and a
// value that the owner reads on the change message, and the owner writes the
// port names, the choices, the lamps and the status line back into it.
class MIDI_Setup : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int codeOK = 203;
    static constexpr int codePoll = 201;
    static constexpr int codeReceive = 2012;
    static constexpr int codeTransmit = 2013;
    static constexpr int codeInput = 300;
    static constexpr int codeSecondInput = 301;
    static constexpr int codeOutput = 302;
    // Codes the owner answers that no control of the panel sends.
    static constexpr int codeSecondOutput = 303;
    static constexpr int codeClock = 206;
    static constexpr int codeRescan = 211;

    MIDI_Setup();
    ~MIDI_Setup() override;

    void Construct();
    // Each list gets "NONE" in front: entry k is port number k.
    void SetPortNames(juce::StringArray inputs, juce::StringArray outputs);
    void ShowMe(int w, int h);
    void setMidPos(int w, int h);
    void PopPorts(int which);

    void paint(juce::Graphics& g) override;
    void PAINT_MIDI_IN(juce::Graphics& g);
    void PAINT_MIDI_OUT(juce::Graphics& g);
    void mouseDown(const juce::MouseEvent& e) override;
    // The panel spreads over the whole window but leaves the window's
    // buttons their spot.
    bool hitTest(int x, int y) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Return and Escape close the panel as OK does.
    bool keyPressed(const juce::KeyPress& key) override;

    int code = 0;
    int value = 0;
    ZivLabel statusLabel;
    bool inputOpen = false, outputOpen = false;
    juce::StringArray inputNames, outputNames;
    int inputChoice = 0, outputChoice = 0;
    int panelX = 20, panelY = 120, panelW = 740, panelH = 260;
    std::unique_ptr<ZivBut> okButton, pollButton, receiveButton, transmitButton;

private:
    void PaintPortBox(juce::Graphics& g, int dy, const juce::StringArray& names, int choice, bool open);

    // Shared with each menu it colours, which may outlive the panel.
    std::shared_ptr<juce::LookAndFeel_V4> menuLook = std::make_shared<juce::LookAndFeel_V4>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_Setup)
};
