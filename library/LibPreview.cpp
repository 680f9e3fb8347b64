/*
 * Shows which programs a library item selects, and decodes those program numbers from a state
 * block. The decoding is static and touches no component: it returns plain numbers, and the text
 * lines that painting uses are filled separately. Painting reads the three line arrays by channel
 * index and draws only the background while the box is marked hidden.
 */
#include "LibPreview.h"

#include "model/PlugBank.h"

namespace
{
// Channel 1's program in an arrangement; each channel's is two bytes,
// big-endian, after the one before.
constexpr int firstProgram = 24;
} // namespace

LibPreview::LibPreview()
{
    // Empty entries give each array sixteen lines from the start, so index j is channel j + 1 in
    // all three.
    for (int j = 1; j <= channels; ++j)
    {
        labels.add(juce::String(j) + ".");
        numbers.add({});
        names.add({});
    }
}

void LibPreview::ShowMe(const juce::String& name, bool hide)
{
    hidden = hide;
    if (hide)
    {
        setVisible(false);
        return;
    }
    itemName = name;
    // Making a visible component visible again does not redraw it, so a new name needs its own
    // repaint.
    if (isVisible())
        repaint();
    else
        setVisible(true);
}

juce::Array<int> LibPreview::setCurrentProgramStateInformation(const juce::MemoryBlock& payload, int size)
{
    juce::Array<int> result;
    juce::MemoryBlock arrangement;
    // A negative size counts as 0, and one larger than the payload is cut to it.
    const auto bytes = std::min(static_cast<size_t>(std::max(size, 0)), payload.getSize());
    if (PlugBank::ReadSettingsBlock(payload.getData(), bytes, arrangement)) UnPack_Patch(arrangement, result);
    return result;
}

void LibPreview::UnPack_Patch(const juce::MemoryBlock& arrangement, juce::Array<int>& numbers)
{
    if (arrangement.getSize() < PlugBank::arrangementSize) return;
    const auto* a = static_cast<const juce::uint8*>(arrangement.getData());
    // Channel 1 is read from bytes 24 and 25, channel 16 from 54 and 55; bytes 1 and 2 give 1 *
    // 256 + 2 = 258.
    for (int j = 0; j < channels; ++j)
        numbers.add(a[firstProgram + 2 * j] * 256 + a[firstProgram + 1 + 2 * j]);
}

void LibPreview::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff373535));
    if (hidden) return;
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 16.0f, juce::Font::plain));
    // Within the box: a name too long for it ends in an ellipsis.
    g.drawText(itemName, 12, 2, getWidth() - 24, 30, juce::Justification::centredLeft, true);

    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    for (int j = 0; j < channels; ++j)
    {
        const int y = 30 + 20 * j;
        g.setColour(juce::Colour(0xffeeeeee));
        g.drawText(labels[j], 0, y, 20, 20, juce::Justification::centredRight, true);
        g.setColour(juce::Colour(0xddeeeeee));
        g.drawText(numbers[j], 30, y, 240, 20, juce::Justification::centredLeft, true);
        g.setColour(juce::Colour(0xffeeeeee));
        g.drawText(names[j], 70, y, 240, 20, juce::Justification::centredLeft, true);
    }
}
