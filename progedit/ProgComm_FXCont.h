#pragma once

#include "base/EventQueue.h"
#include "controls/VlmCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The "Program FX" strip of the program editors: the Insert, Aux 1 and Aux 2
// FX chains of the channel's program, the two aux sends with their type and
// pre/post switches, the aux modulation amounts and the output switches. Each
// control sends its own edits to the instrument on the channel UpdateMe gave
// it; the panel loads the controls from the channel's edit buffer, keeps each
// send's range in step with its type switch and relays the controls' requests
// (code 18 object selector, code 19 value entry) into `events`, remembering
// the control that asked in `askingControl`.
class ProgComm_FXCont : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // Control indices, the order of `controls`.
    enum
    {
        insertChain,
        aux1Send,
        aux2Send,
        aux1Mod,
        aux2Mod,
        aux1Chain,
        aux2Chain,
        aux1Type,
        aux2Type,
        insertOut,
        aux1Out,
        aux2Out,
        aux1PrePost,
        aux2PrePost,
        controlCount
    };
    static constexpr int width = 944;
    static constexpr int height = 106;

    explicit ProgComm_FXCont(MidiCntrState& state);
    ~ProgComm_FXCont() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Binds every control to the channel (0-15) and loads its values.
    void UpdateMe(int channel);

    MidiCntrState& state;
    int channel = 0;
    EventQueue events;
    int askingControl = -1;
    juce::OwnedArray<VlmCont> controls;
    juce::Image background;

private:
    // A send's range and value text follow its type: type 1 0-100, else 0-120.
    void SetSendRange(int send, int type);
    // Shows the send level the edit buffer holds, redrawn even when unchanged.
    void LoadSend(int send);
    int Read(int index) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgComm_FXCont)
};
