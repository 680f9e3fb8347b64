/*
 * Lays out and paints the row above the mixer strips, on the strips' own pitch so that slots and
 * captions line up with them. The captions are kept as an image and redrawn when the width
 * changes.
 */
#include "MixButt.h"

#include "Mixer_Channel.h"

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
    setBounds(x, y, w, h);
}

void MixButt::paint(juce::Graphics& g)
{
    // A null image has width 0, so the first paint renders the captions too.
    if (captions.getWidth() != getWidth())
    {
        captions = juce::Image(juce::Image::ARGB, juce::jmax(1, getWidth()), captionsHeight, true);
        juce::Graphics cg(captions);
        cg.setColour(juce::Colour(0xff5b5b5b));
        cg.fillRect(0, 0, getWidth(), 1);
        cg.setColour(juce::Colour(0xffcccccc));
        cg.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
        for (int n = 0; n < Mixer_Channel::count; ++n)
            cg.drawText("Chn. " + juce::String(n + 1), Mixer_Channel::pitch * n - 1, 2, Mixer_Channel::width,
                        14, juce::Justification::centred, true);
    }
    g.drawImageAt(captions, 0, 0);
    g.setColour(juce::Colour(0xff5b5b5b));
    // Each line falls in the gap between slots: slot 0 covers x 0 to 57 and the next line is at
    // 60.
    for (int n = 0; n < Mixer_Channel::count; ++n) g.fillRect(Mixer_Channel::pitch * n - 1, 0, 1, height);
}
