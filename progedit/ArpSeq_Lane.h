#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MidiCntrState;

// One lane of the step sequencer: a value per step, drawn as a row of
// 54-pixel cells. Expanded, a lane shows a bar to drag; collapsed, only its
// value boxes, and a press only asks (by a plain change message) to be
// expanded. Each drag event sends the step's value as its own parameter
// edit. The four lanes differ in range, parameter and drawing.
//
// A lane has room for `maxSteps` steps: a longer count (a received block can
// claim up to 255) is cut to it, so nothing is stored, painted or sent past it.
class ArpSeq_Lane : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int maxSteps = 64;
    static constexpr int stepWidth = 54;
    static constexpr int valueBoxHeight = 20;
    // Step edits are reported in this group; it is not sent.
    static constexpr int stepGroup = 214;

    ArpSeq_Lane(MidiCntrState& state, int minimum, int maximum, int param, int dragScale);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    // Steps below n take the given values clamped (those the array lacks keep
    // theirs); the step count becomes n.
    void Update_ARR(int n, const juce::Array<int>& values);
    void setNumberOfSteps(int n);
    // Stores v clamped; a cell whose value changed from what it shows is repainted.
    void setValue(int step, int v);
    // With store, setValue first; then sends the step's stored value.
    void sendStep(int step, int v, bool store);
    // Bounds, and a cell image as tall as the lane.
    void SetPosition(int x, int y, int w, int h);

    int value(int step) const;
    int steps() const { return stepCount; }

    const int minimum, maximum, param;
    bool collapsed = true;

protected:
    // Visible, every value 0.
    void initialize();
    // The cell's drawing of a value over the black cell, h the lane's height:
    // the bar or marker of an expanded lane, and what every state draws.
    virtual void paintExpanded(juce::Graphics& g, int v, int h) const = 0;
    virtual void paintAlways(juce::Graphics&, int, int) const {}
    virtual juce::String valueText(int v) const { return juce::String(v); }
    virtual float valueFontSize() const { return 12.0f; }

    // A shape filled in one colour and outlined in another.
    static void framedBox(juce::Graphics& g, juce::Rectangle<int> r, juce::uint32 fill, juce::uint32 frame);
    static void framedEllipse(juce::Graphics& g, juce::Rectangle<int> r, juce::uint32 fill,
                              juce::uint32 frame);

    // The lanes' colours: blue for pitch and velocity, brown for time.
    static constexpr juce::uint32 blueFill = 0xff003e5b, blueFrame = 0xff006a9d;
    static constexpr juce::uint32 brownFill = 0xff3e1f00, brownFrame = 0xff643200;

private:
    void paintCell(juce::Graphics& g, int step);
    int clamp(int v) const;

    MidiCntrState& state;
    const int dragScale;
    int stepCount = 1;
    std::array<int, maxSteps> values{};
    // What each cell showed when last painted.
    std::array<int, maxSteps> painted{};
    bool armed = false;
    int dragStep = 0;
    int pressValue = 0;
    juce::Point<int> press;
    juce::Image cell;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ArpSeq_Lane)
};
