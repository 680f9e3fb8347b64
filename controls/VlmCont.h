#pragma once

#include "base/EventQueue.h"
#include "base/QarAddress.h"
#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MidiCntrState;

// The looks of an instrument-parameter control, each with its own gesture.
enum VlmContType
{
    VlmValueBox = 0, // a tap with more than four values asks for the value-entry overlay
    VlmLedRow = 1,   // lamp with the caption at its right
    VlmKnob = 3,     // film-strip knob
    VlmSliderV = 4,  // vertical slider, the value follows the pointer
    VlmSwitch = 5,   // steps, draws nothing
    VlmLabelBox = 8, // steps
    VlmKnobBare = 9, // arms a drag that does nothing, draws nothing
    VlmLedButton = 11,
    VlmSliderH = 40,  // horizontal slider, the value left of the track
    VlmTouchBox = 50, // value box dragged like a knob
    VlmMainSec = 51,
    VlmPrePost = 52,
    VlmValueText = 53,
    VlmObjLabel = 54,
    VlmValueBoxAlt = 55,
    VlmLedColumn = 101, // lamp under its caption
    VlmButtonPair = 203
};

// The control that shows and edits one parameter of the instrument, bound to
// its QAR address. A user change clamps the value, redraws, posts code 17 to
// the owner and writes the edit to the instrument (the MIDI output paces it
// to the line); ValueChanged only shows a value. A tap on a value box with
// more than four values, or a double click, posts code 19: the owner asks for
// the value-entry overlay.
class VlmCont : public juce::Component, public juce::ChangeBroadcaster, public VlmContArt
{
public:
    explicit VlmCont(MidiCntrState& state);
    ~VlmCont() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

    // Id (8 bits), caption, range and value-text code; the value becomes min.
    void InitParams(int id, const juce::String& caption, int min, int max, int parDesCode);
    void setDomainQAR(int domain, int group, int channel, int part, int block, int item, int param);
    // Bounds, type, the type's default theme, range scaling and pictures.
    void InitBounds(int x, int y, int w, int h, int type);
    // A new range; the value is not clamped again.
    void setMinMax(int min, int max);
    // 1 boxed, 80 dimmed, anything else the type's defaults.
    void SetTheme(int theme);
    void ScaleMe(float factor);
    // Caches the parent's picture under the control; after InitBounds.
    void SetBackground(const juce::Image& parentImage);

    // Shows v clamped; no word, no send.
    void ValueChanged(int v);
    // ValueChanged, then code 17 when notify and the write when send, also
    // when v is the value already shown.
    void setValue(int v, bool notify, bool send);
    // Shows the value the setup edit buffer holds for this control in a zone.
    void GET_VALUE_MULTI(int zone);
    // The display text of the current value.
    juce::String ValCap() const;
    // Every value of the range that has a text, ascending, with its text.
    void getDecriptions(juce::StringArray& texts, juce::Array<int>& values) const;
    // Posts code 19.
    void setiPadCntr();
    void Format_Message(int code);

    int Range() const { return maximum - minimum; }

    MidiCntrState& state;
    float dragStep = 1.0f;
    QarAddress address;
    // The screen's group of the parameter: it goes into the event words only.
    juce::uint16 group = 0;
    juce::uint8 id = 0;
    int value = 0;
    int exceptionKind = 0;
    int minimum = 0, maximum = 0;
    bool toggleUp = true;
    int type = 0;
    juce::String caption;
    bool noCaption = true;
    int parDesCode = 0;
    juce::Rectangle<float> bounds;
    int scaledX = 0, scaledY = 0;
    float scale = 1.0f;
    EventQueue eventQueue;
    juce::uint32 captionColour = 0xDDFFFFFF;
    juce::uint32 valueColour = 0xFFFFFFFF;
    bool useMultiExceptions = false;
    float captionFontSize = 13.0f, valueFontSize = 13.0f;
    bool displayOnly = false;
    int dragStartValue = 0;
    int trackLeft = 0;
    bool dragging = false;
    int valueFontStyle = 0;
    int knobFrame = 0;
    int downY = 0, downX = 0;
    int sliderPos = 0;
    float unitsPerPixel = 0.0f;
    int thumbSize = 0;
    std::array<juce::Image, 6> images;
    int captionJustification = juce::Justification::centred;
    int valueJustification = juce::Justification::centred;
    bool hasBackground = false;
    juce::Image background;

private:
    // The click step of switches and small ranges, turning back at the ends.
    void Toggle();
    // A user change: clamp, and when the value changed show it, post code 17
    // and write it.
    void Send_Change(int v);
    void UpdateSTATE();
    int Clamp(int v) const;
    void UpdateDisplayState();

    // The type's pictures (the looks' part).
    void InitializeMe();
    void PaintMe(juce::Graphics& g);
    void DrawValue(juce::Graphics& g, int x, int y);
    void DrawCaption(juce::Graphics& g, int x, int y);
    int S(float v) const { return static_cast<int>(v * scale); }
    int Top() const { return noCaption ? 0 : 16; }
    void Draw_iPadCnt(juce::Graphics& g);
    void Draw_LED_H(juce::Graphics& g);
    void Draw_LED_V(juce::Graphics& g);
    void DrawLamp(juce::Graphics& g, int x, int y);
    void Draw_Knob(juce::Graphics& g);
    void Draw_SliderV(juce::Graphics& g);
    void paint_Ticks(juce::Graphics& g, int left);
    void Draw_SliderH(juce::Graphics& g);
    void Draw_Label(juce::Graphics& g);
    void Draw_ObjLabel(juce::Graphics& g);
    void Draw_Switch(juce::Graphics& g, const juce::String& text, int justification);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VlmCont)
};
