#pragma once

#include "base/EventQueue.h"
#include "controls/ZivCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MidiCntrState;
class ParamChanger;

// The drawbar panel of the organ program editor: nine drawbars, each bound
// to the controller row of its controller on the shown channel. A move goes
// the host-parameter road (the row is stored, sent as a control change and
// queued for the screens); a change of the row from anywhere comes back
// through Parameter_Change. UpdateMe shows the program's registration, read
// from the entries of the program's Virtual Parameter Table that carry the
// drawbars' controllers. The panel never broadcasts.
class B3drawers : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int width = 944;
    static constexpr int height = 600;
    static constexpr int count = 9;
    // The controller each drawbar plays, 16' to 1'.
    static constexpr std::array<int, count> controllers{12, 13, 22, 23, 24, 25, 26, 27, 28};

    B3drawers(MidiCntrState& state, ParamChanger& params);
    ~B3drawers() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Binds the drawbars to the channel (0-15) and shows the program's
    // registration, read from its edit buffer, which also becomes the rows'
    // values (not sent).
    void UpdateMe(int channel);
    // Binds the drawbars to the channel's rows and shows the rows' values.
    // A channel outside 0-15 is ignored.
    void ChangeChannel(int channel);
    // A row's new value, shown on the drawbar bound to it when the row
    // belongs to the shown channel.
    void Parameter_Change(int row, int value);
    // The program's VPT entries that carry a controller 1-127: the
    // controller and the entry value (at most 127), in entry order.
    void Get_VPT();
    // Drawbar j's value in the program's VPT; -1 when no entry carries its
    // controller.
    int Get_DrawBar(int j) const;

    MidiCntrState& state;
    ParamChanger& params;
    juce::OwnedArray<ZivCont> drawbars;
    int channel = 0;
    float scale = 1.0f;
    juce::Array<int> vptControllers;
    juce::Array<int> vptValues;

private:
    void Apply(EventWord word);
    juce::Image MakeBackground();

    // The backdrop never changes: drawn once, on the first paint.
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(B3drawers)
};
