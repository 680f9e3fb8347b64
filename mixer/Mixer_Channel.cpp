#include "Mixer_Channel.h"

// The level fader is wider than the track it draws, so that the lamp column
// the fader paints right of its track lies inside it.
const Mixer_Channel::StripControl Mixer_Channel::stripControls[controlCount] = {
    {"Insert", 2, 6, 54, 26, 1, 2048, ZivContMixerFX},
    {"", -100, 44, 34, 11, 0, 1, ZivContMultiState}, // Insert Out
    {"", -100, 68, 14, 8, 0, 1, ZivContLampV},       // FX Alloc
    {"Aux 1", 2, 48, 54, 26, 1, 2048, ZivContMixerFX},
    {"", 2, 84, 54, 60, 0, 120, ZivContKnob},         // Aux 1 Level
    {"", -100, 144, 34, 11, 0, 1, ZivContMultiState}, // Aux 1 Out
    {"Aux 2", 2, 156, 54, 26, 1, 2048, ZivContMixerFX},
    {"", 2, 192, 54, 60, 0, 120, ZivContKnob},        // Aux 2 Level
    {"", -100, 252, 34, 11, 0, 1, ZivContMultiState}, // Aux 2 Out
    {"Pan", 2, 264, 54, 76, -64, 64, ZivContKnob},
    {"", 14, 370, 42, 180, -96, 24, ZivContSlider},     // Level
    {"", -100, -100, 10, 10, 0, 2560, ZivContValueBox}, // Program
    {"", -100, 334, 30, 14, 0, 1, ZivContLampH},        // Solo
    {"", -100, 354, 30, 14, 0, 1, ZivContLampH},        // Mute
};

namespace
{
constexpr int kPan = 9;
} // namespace

Mixer_Channel::Mixer_Channel(MidiCntrState& state, int c, std::function<const juce::Image&()> background)
    : channel(c), mixerBackground(std::move(background))
{
    setOpaque(true);
    addChildComponent(meter);
    meter.setPosition(8, 392, 5, 109);
    for (int k = 0; k < controlCount; ++k)
    {
        const auto& s = stripControls[k];
        auto* control = controls.add(new ZivCont(state));
        addChildComponent(control);
        control->pan = k == kPan;
        control->InitializeMe(k, s.caption, s.x, s.y, s.w, s.h, s.minimum, s.maximum, s.type);
        control->textColour = 0xffdddddd;
    }
    addAndMakeVisible(categorySlot);
    categorySlot.setBounds(0, 547, width, 16);
}

void Mixer_Channel::SetPosition(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
}

const juce::Image& Mixer_Channel::StripImage()
{
    if (stripImage.isNull())
        stripImage = mixerBackground()
                         .getClippedImage({pitch * channel, 62, width, height})
                         .convertedToFormat(juce::Image::RGB);
    return stripImage;
}

void Mixer_Channel::paint(juce::Graphics& g)
{
    g.drawImageAt(StripImage(), 0, 0);
}
