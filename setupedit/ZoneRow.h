#pragma once

#include "controls/VlmCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <span>

class MidiCntrState;

// One row of a zone's controller assignments: the row of one physical
// controller (a wheel, pedal, slider, switch or trigger key) with a control
// per field of its entry in the zone. Each control sends its own edit to the
// zone's entry (QAR domain 5, item = the controller number) and reads the
// field back by its id: id + indexStep x controller number in the row's group.
// The Mode control decides which other controls a row shows.
class ZoneRow : public juce::Component
{
public:
    static constexpr int zoneDomain = 5;
    static constexpr int rowHeight = 76;
    static constexpr int controlHeight = 24;
    // The value-text code that marks a row's Mode control.
    static constexpr int modeCode = 382;

    // Where a control's caption is painted: centred above it, or left of it
    // by this many pixels.
    static constexpr int captionAbove = 0;

    struct Spec
    {
        int id;
        const char* caption;
        int minimum, maximum, parDesCode, param;
        int x, y, w;
        int captionLeft; // captionAbove, or the caption's distance left of the control
    };

    // What a row kind is: its group, block, read-back step, controls, and
    // which controls each Mode value shows.
    struct Kind
    {
        int group, block, indexStep;
        std::span<const Spec> controls;
        bool (*shown)(int mode, int control, bool& known);
    };

    ZoneRow(MidiCntrState& state, const Kind& kind, const juce::String& caption, int controllerNumber);

    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Stores and sets the bounds; the scale is not used.
    void SetPosition(float scale, int x, int y, int w, int h);
    // Every control's part becomes the zone, and each shows the zone's field;
    // the Mode control's value is applied.
    void DisplayZone(int zone);
    // Shows the controls the Mode value shows, when it is a Mode the row
    // knows and not the one applied last.
    void SetMode(int mode);

    bool IsModeControl(const VlmCont& c) const { return c.parDesCode == modeCode; }
    int IndexOf(const juce::ChangeBroadcaster* source) const;

    MidiCntrState& state;
    const Kind kind;
    const juce::String rowCaption;
    const int controllerNumber;
    int rowMode = -2;
    juce::OwnedArray<VlmCont> controls;

private:
    void PaintRow(juce::Graphics& g);

    juce::Image picture;
    int pictureMode = -2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoneRow)
};
