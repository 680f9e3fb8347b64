/*
 * Lays out and paints a strip of name slots, one per mixer channel; slots, separators and captions
 * all step by Mixer_Channel::pitch, so they stay aligned.
 */
#include "app/MixButt.h"

#include "app/Mixer_Channel.h"

MixButt::MixButt()
{
    for (int n = 0; n < Mixer_Channel::count; ++n)
    {
        auto* slot = slots.add(new NameSlot(NameSlot::nameMode, n));
        slot->setBounds(Mixer_Channel::pitch * n, 18, Mixer_Channel::width, 44);
        addAndMakeVisible(slot);
    }
    setSize(944, height);
}

void MixButt::SetPosition(int x, int y, int w, int h)
{
    lastBounds = {0, 0, w, h};
    setBounds(x, y, w, h);
}

void MixButt::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xff5b5b5b));
    g.drawLine(0.0f, 0.5f, static_cast<float>(getWidth()), 0.5f);
    for (int n = 0; n < Mixer_Channel::count; ++n)
    {
        // The half pixel centres the line on pixel column pitch * n - 1, just left of the slot;
        // for n = 0 that falls outside the component.
        const float x = static_cast<float>(Mixer_Channel::pitch * n) - 0.5f;
        g.drawLine(x, 0.0f, x, static_cast<float>(height));
    }
    g.setColour(juce::Colour(0xffcccccc));
    g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
    // Captions count from 1 and end at y = 16, clear of the slots starting at 18.
    for (int n = 0; n < Mixer_Channel::count; ++n)
        g.drawText("Chn. " + juce::String(n + 1), Mixer_Channel::pitch * n - 1, 2, Mixer_Channel::width, 14,
                   juce::Justification::centred, true);
}
