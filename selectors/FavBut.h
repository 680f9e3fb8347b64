#pragma once

#include "widgets/LCD_Comp.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One favourite: an emulated instrument display with the favourite's number,
// name and category. A press reports pressedCode at once; held for a second
// it then reports heldCode. Each report is a plain change message; the
// listener reads clickCode, number and kind. The owner keeps `selected`.
//
// The whole button takes the presses, the display included: presses reported
// by the display's own change messages would arrive merged with its release
// when both come in one go (a quick tap), and the press would be lost.
class FavBut : public juce::Component, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    static constexpr int width = 214;
    static constexpr int height = 105;
    static constexpr int pressedCode = 501;
    static constexpr int heldCode = 504;
    static constexpr int holdMs = 1000;

    FavBut();
    ~FavBut() override;

    void mouseDown(const juce::MouseEvent&) override { mouseDown_ACT(); }
    void mouseUp(const juce::MouseEvent&) override { mouseUp_ACT(); }
    void paint(juce::Graphics& g) override;
    void resized() override {}

    void ScaleMe(int x, int y, float s);
    void MoveMe(int dx, int dy);
    void Move_H();

    // A number below 1 hides the display. The display repaints only when
    // what it shows changes.
    void Set_LCD(int n, int mainCategory, const juce::String& name, const juce::String& categoryText,
                 int type, const juce::String& bottomLine);

    void mouseDown_ACT();
    void mouseUp_ACT();

    LCD_Comp display{LCD_PRG, 212, 103};
    int number = 0;
    int kind = 0;
    int clickCode = 0;
    bool selected = false;
    bool pressed = false;
    juce::Point<int> posH;
    juce::Point<int> basePos;
    float scale = 1.0f;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FavBut)
};
