#pragma once

#include "base/EventQueue.h"
#include "link/MidiCntrState.h"
#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// How a host-parameter control looks and which gesture proposes its values
// (last argument of ZivCont::InitializeMe).
enum ZivContType
{
    ZivContValueBox = 0,    // caption over a value box; a click on the box asks for the value menu
    ZivContLampH = 1,       // lamp left of its caption; a press toggles 0 and 1
    ZivContKnob = 3,        // film-strip knob; dragged
    ZivContSlider = 4,      // fader beside a lamp column; dragged
    ZivContStepBox = 8,     // value box whose click steps the value
    ZivContPushButton = 11, // button with a lamp; a press swaps minimum and maximum
    ZivContDrawbar = 77,    // organ drawbar; dragged
    ZivContLampV = 101,     // lamp over its caption; a press toggles 0 and 1
    ZivContMixerFX = 202,   // a mixer strip's FX-chain display; only the wheel
    ZivContMultiState = 203 // a small key showing a step name; a click steps
};

// The codes a control posts in its event words.
namespace ZivContCode
{
constexpr int drag = 1;
constexpr int enter = 2;
constexpr int exit = 3;
constexpr int menu = 4;
constexpr int toggle = 6;
constexpr int step = 7;
} // namespace ZivContCode

// A control bound to one host-automation row (or a controller). It never sets
// its own value: a gesture only proposes one by posting an event word, the
// owner applies it, and the value comes back through ValueChanged. So the
// control always shows its row as the owner last applied it, whoever changed
// it. The owner reads the words from `events` after each change message.
class ZivCont : public juce::Component, public juce::ChangeBroadcaster, public ZivContArt
{
public:
    // The central state gives the shared knob and thumb images.
    explicit ZivCont(MidiCntrState& state);

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

    // Range, look and bounds. The value starts below the range, so that any
    // first proposal differs from it.
    void InitializeMe(int id, const juce::String& caption, int x, int y, int w, int h, int minimum,
                      int maximum, int type);
    // What the control's words carry for its owner: id, group and sub.
    void setDomainParam(int id, int group, int sub);
    // 80 dims the caption; any other theme is the bright default.
    void SetTheme(int theme);
    // The part of the parent's picture under the control becomes its
    // opaque background.
    void SetBackground(const juce::Image& parent);
    void ScaleMe(float s);
    void MoveMeBy(int dx, int dy);

    // Shows a value applied from outside, clamped to the range; posts nothing.
    void ValueChanged(int v, const juce::String& text);

    MidiCntrState& state;
    int id = 0;
    int group = 0;
    int sub = 0;
    int value = -9;
    int proposed = -9;
    int minimum = 0;
    int maximum = 0;
    int type = ZivContValueBox;
    juce::String caption;
    bool hasCaption = false;
    juce::String valueText;
    juce::StringArray labels;
    bool pan = false;
    bool reportHover = false;
    // A push button's lit lamp: 0 white, 1 red.
    int ledColour = 0;
    juce::uint32 textColour = 0xDDFFFFFF;
    juce::uint32 valueColour = 0xFFFFFFFF;
    juce::Rectangle<float> area;
    float scale = 1.0f;
    bool armed = false;
    bool dragging = false;
    int dragStartValue = 0;
    int downX = 0;
    int downY = 0;
    int knobFrame = 0;
    int sliderPos = 110;
    float unitsPerPixel = 1.0f;
    int thumbHeight = 41;
    int trackX = 0;
    float knobSpeed = 1.0f;
    juce::Image background;
    bool hasBackground = false;
    // The type's pictures; a drawbar's owner puts its drawbar in the first.
    std::array<juce::Image, 6> pictures;
    // A slider's parts that never change, drawn once each: its track at the
    // current scale, and its lamps all lit, bottom up, 11 pixels apart.
    juce::Image sliderTrack;
    juce::Image litLamps;
    EventQueue events;

    // A range 0..8 drawbar's picture offset per value.
    static constexpr std::array<int, 9> drawbarSteps{-3, -14, -25, -36, -46, -55, -67, -78, -91};
    // How far up a drawbar's picture is drawn for a value.
    static int DrawbarOffset(int value, int minimum, int maximum);
    // A slider's lamp column: eleven lamps 12 high, 11 apart.
    static constexpr int lampCount = 11;
    static constexpr int lampPitch = 11;
    static constexpr int lampHeight = 12;
    // How many of the eleven lamps beside a slider are lit.
    static int SliderLamps(int value, int minimum, int maximum);

private:
    void Format_Message(int code, int v);
    void LoadPictures();
    void StartDrag();
    // A drag's new value: posted once for each value it moves to.
    void DragTo(int v);
    void Toggle();
    void Step();
    int Clamp(int v) const { return juce::jlimit(minimum, juce::jmax(minimum, maximum), v); }

    // Coordinates of the unscaled layout, scaled for drawing.
    juce::Rectangle<int> At(float x, float y, float w, float h) const;
    void Text(juce::Graphics& g, const juce::String& text, float size, juce::uint32 colour,
              juce::Rectangle<int> box, juce::Justification just) const;
    void Draw_Label(juce::Graphics& g);
    void Draw_LED_H(juce::Graphics& g);
    void Draw_LED_V(juce::Graphics& g);
    void Draw_Knob(juce::Graphics& g);
    void Draw_Slider(juce::Graphics& g);
    void Draw_QN8Button(juce::Graphics& g);
    void Draw_DrawBar(juce::Graphics& g);
    void Draw_MixerFX(juce::Graphics& g);
    void Draw_MultiState(juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZivCont)
};
