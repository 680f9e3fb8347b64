#pragma once

#include "link/MidiCntrState.h"
#include "progedit/i_DK_Config.h"
#include "progedit/i_DmPad.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The drum-pad kit view: twelve pads laid out as the current kit of the
// central state's drum-kit arrangement says, each playing its note while the
// pointer is over it. In configuration mode the settings strip shows the pad
// the pointer enters, and the strip's edits are written into the
// arrangement and onto the pads.
//
// The arrangement is 16 kits of 12 pad records (see DataFiles). Its
// accessors take a kit (0-15) and a pad (0-11); a field that does not lie
// wholly inside the block, or of a kit or pad outside those ranges, reads as
// 0 (an empty name) and is not written. Byte fields are written as the
// value's low byte, two-byte fields big-endian as its low 16 bits.
class i_DrumPads : public juce::Component, public juce::ChangeListener
{
public:
    static constexpr int viewWidth = 992;
    static constexpr int viewHeight = 320;

    // Loads the arrangement from the drum-kit file unless the state already
    // holds one, so a second kit view keeps the edits of the first.
    explicit i_DrumPads(MidiCntrState& state);
    ~i_DrumPads() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Replaces the arrangement by the default one.
    void DefaultDrumKitArrangement();
    // Places a pad and gives it its name and note from the arrangement.
    void SetThePad(int kit, int pad);

    // Configuration mode on the view and its pads; when on, the strip shows
    // pad 0 and its edits reach the arrangement. The view does not own the
    // strip.
    void setConfig(bool on, i_DK_Config* panel);
    // Shows a pad's settings in the strip.
    void DisplayConfig(int kit, int pad);
    // Writes the text of one strip field into the current kit, for the pad
    // the strip shows, within each field's limits.
    void ConfigChanged(int field, const juce::String& text);
    // The note's name, octaves counted from 0: 24 is "C2".
    static juce::String KeyListCol(int note);

    juce::String get_PAD_Name(int kit, int pad) const;
    // Keeps the first 32 characters.
    void set_PAD_Name(int kit, int pad, const juce::String& name);
    int get_PAD_NoteNo(int kit, int pad) const;
    void set_PAD_NoteNo(int kit, int pad, int value);
    int get_PAD_Velocity(int kit, int pad) const;
    void set_PAD_Velocity(int kit, int pad, int value);
    int get_PAD_VelLo(int kit, int pad) const;
    void set_PAD_VelLo(int kit, int pad, int value);
    int get_PAD_VelHi(int kit, int pad) const;
    void set_PAD_VelHi(int kit, int pad, int value);
    // 0 STATIC, anything else DYNAMIC.
    int get_PAD_velStatic(int kit, int pad) const;
    void set_PAD_velStatic(int kit, int pad, int value);
    int get_PAD_left(int kit, int pad) const;
    void set_PAD_left(int kit, int pad, int value);
    int get_PAD_top(int kit, int pad) const;
    void set_PAD_top(int kit, int pad, int value);
    int get_PAD_width(int kit, int pad) const;
    void set_PAD_width(int kit, int pad, int value);
    int get_PAD_height(int kit, int pad) const;
    void set_PAD_height(int kit, int pad, int value);
    int get_PAD_Channel(int kit, int pad) const;
    void set_PAD_Channel(int kit, int pad, int value);
    int get_PAD_Program(int kit, int pad) const;
    void set_PAD_Program(int kit, int pad, int value);
    juce::String get_DK_Name(int kit) const;
    void set_DK_Name(int kit, const juce::String& name);

    MidiCntrState& state;
    bool configMode = false;
    juce::Component::SafePointer<i_DK_Config> config;
    // Nothing changes the kit shown.
    int currentKit = 0;
    juce::OwnedArray<i_DmPad> pads;

private:
    // Takes the strip's edited fields into the arrangement and shows what
    // was stored.
    void takeConfigEdits();
    void forgetConfig();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_DrumPads)
};
