#pragma once

#include "NameSlot.h"
#include "controls/ZivCont.h"
#include "widgets/Vu_Meter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One channel's strip of the mixer: the controls of the channel's 14 channel
// rows (control k stands for row channel * 16 + k), the meter beside the
// level fader and the program category at the foot, over the strip's cut of
// the mixer background. Controls placed at x -100 lie outside the strip:
// never seen, but bound and refreshed like the others.
class Mixer_Channel : public juce::Component
{
public:
    static constexpr int count = 16;
    static constexpr int pitch = 61;
    static constexpr int width = 58;
    static constexpr int height = 564;
    static constexpr int controlCount = 14;
    static constexpr int kProgram = 11;

    // What a control k is: its caption, place, range and look.
    struct StripControl
    {
        const char* caption;
        int x, y, w, h, minimum, maximum, type;
    };
    static const StripControl stripControls[controlCount];

    // The controls are children, not yet visible: the mixer binds them and
    // shows them. The mixer background is asked for at the first paint.
    Mixer_Channel(MidiCntrState& state, int channel, std::function<const juce::Image&()> mixerBackground);

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void SetPosition(int x, int y, int w, int h);
    // The strip's cut of the mixer background, taken on the first call.
    const juce::Image& StripImage();

    const int channel;
    juce::OwnedArray<ZivCont> controls;
    Vu_Meter meter;
    NameSlot categorySlot{NameSlot::categoryMode, 0};

private:
    std::function<const juce::Image&()> mixerBackground;
    juce::Image stripImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Mixer_Channel)
};
