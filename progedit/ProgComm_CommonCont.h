#pragma once

#include "base/EventQueue.h"
#include "controls/VlmCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The "Common" strip of the layered program editor: pitch-bend ranges,
// output gain, pan and pan mode, drum remap, the mono, legato, portamento and
// attack switches with the portamento rate and the mono sample crossfade.
// Globals (left of the strip) and Song (hidden) are loaded and bound but
// never seen. Each control sends its own edits on the channel UpdateMe gave
// it; the panel shows the portamento and legato controls only for a mono
// program and relays the controls' requests into `events`, remembering the
// control that asked for the value-entry overlay in `askingControl`.
class ProgComm_CommonCont : public juce::Component,
                            public juce::ChangeListener,
                            public juce::ChangeBroadcaster
{
public:
    // Control indices, the order of `controls`.
    enum
    {
        pitchBendUp,
        pitchBendDown,
        portamentoRate,
        outGain,
        outPanMode,
        outPan,
        globals,
        monophonic,
        legatoPlay,
        portamento,
        portamentoAttack,
        drumRemap,
        song,
        monoSampleXfade,
        controlCount
    };
    static constexpr int width = 944;
    static constexpr int height = 106;

    explicit ProgComm_CommonCont(MidiCntrState& state);
    ~ProgComm_CommonCont() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Binds every control to the channel (0-15), loads its values and shows
    // the controls the program's mono and portamento settings call for.
    void UpdateMe(int channel);
    // Monophonic on: portamento, legato and crossfade shown, rate and attack
    // only with portamento on; monophonic off: all five hidden.
    void setMonolitic();

    MidiCntrState& state;
    int channel = 0;
    EventQueue events;
    int askingControl = -1;
    juce::OwnedArray<VlmCont> controls;
    juce::Image background;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgComm_CommonCont)
};
