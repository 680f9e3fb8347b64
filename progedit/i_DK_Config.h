#pragma once

#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The settings strip of the drum pads: one pad's position, size, name, note,
// velocity, mode and velocity range, and the kit's name, in eleven editable
// fields, with LEARN and the STATIC/DYNAMIC mode button. It is a band laid
// over the top of the kit view, above the pads.
//
// An edit of a field, a press of LEARN and a press of the mode button each
// send a plain change message; the listener reads `changed`, the changed
// flags and the texts, and clears the flags it has taken.
class i_DK_Config : public juce::Component,
                    public juce::Label::Listener,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    enum Field
    {
        Left,
        Top,
        Width,
        Height,
        PadName,
        Note,
        Velocity,
        Mode,
        VelocityLow,
        VelocityHigh,
        KitName,
        FieldCount
    };

    // As wide as the main area, so every field lies inside the strip.
    static constexpr int stripWidth = 992;
    static constexpr int stripHeight = 50;

    i_DK_Config();
    ~i_DK_Config() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Shows a field's text without notifying and keeps it as that field's
    // text. The mode's text is also the mode button's caption, and the
    // velocity range is shown only for a DYNAMIC pad. An index outside the
    // fields changes nothing.
    void SetConfig(const juce::String& text, int index);

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label*, juce::TextEditor& editor) override;

    int currentPad = 0;
    juce::OwnedArray<juce::Label> fields;
    juce::StringArray texts;
    juce::Array<bool> fieldChanged;
    bool changed = false;
    bool learning = false;
    ZivBut learnButton{"LEARN", 1, ZivButStandard, false, 12.0f};
    ZivBut modeButton{"STATIC", 1, ZivButStandard, false, 12.0f};

private:
    // Marks a field as edited and tells the listener.
    void fieldEdited(int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_DK_Config)
};
