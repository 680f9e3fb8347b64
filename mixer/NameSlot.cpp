/*
 * Draws one of two kinds of slot, chosen by mode: a clickable program slot with a number and a
 * name on up to two lines, or a category label. The setters store text and repaint; a click on a
 * program slot queues an event word and signals the listener, which empties the queue.
 */
#include "NameSlot.h"

#include "widgets/FittedFont.h"

NameSlot::NameSlot(int m, int c)
    : mode(m), channel(c),
      // The slot is opaque: its face's corners become black rather than show
      // whatever was painted there before.
      face((m == nameMode ? juce::ImageCache::getFromMemory(mixLab_png, mixLab_pngSize)
                          : juce::ImageCache::getFromMemory(mixCat_png, mixCat_pngSize))
               .convertedToFormat(juce::Image::RGB))
{
    std::tie(nameLine1, nameLine2) = FilterText("Grand Piano");
    setOpaque(true);
}

// Names of up to nine characters, or without a space, stay on one line. Others split at the first
// space, or at the second, if there is one, when the first word has four letters or fewer: "Grand
// Piano" gives "Grand" and "Piano", "Big Old Organ" gives "Big Old" and "Organ".
std::pair<juce::String, juce::String> NameSlot::FilterText(const juce::String& name)
{
    if (name.length() <= 9) return {name, {}};
    const int p = name.indexOfChar(' ');
    if (p < 0) return {name, {}};
    int split = p;
    if (p <= 4)
        if (const int q = name.indexOfChar(p + 1, ' '); q >= 0) split = q;
    return {name.substring(0, split), name.substring(split + 1).trimEnd()};
}

void NameSlot::SetMe(const juce::String& number, const juce::String& name)
{
    numberText = number;
    std::tie(nameLine1, nameLine2) = FilterText(name);
    repaint();
}

void NameSlot::SetCatName(const juce::String& text)
{
    categoryText = text;
    repaint();
}

void NameSlot::mouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void NameSlot::mouseUp(const juce::MouseEvent&)
{
    pressed = false;
    repaint();
    // Nothing listens to a category slot: it keeps no words.
    if (mode != nameMode) return;
    // Queued before the signal: JUCE delivers change messages later, may merge several into one
    // and passes only the sender, so the channel has to travel in the queue.
    events.add(MakeEventWord(codeProgramSelector, 0, selTypePrograms, channel, 0));
    sendChangeMessage();
}

void NameSlot::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (mode != nameMode)
    {
        g.drawImage(face, 0, 0, 58, 18, 0, 0, face.getWidth(), face.getHeight());
        g.setColour(juce::Colour(categoryColour));
        g.setFont(juce::Font("Arial", 10.0f, juce::Font::plain));
        g.drawText(categoryText, 0, 1, 58, 16, juce::Justification::centred, true);
        return;
    }

    g.drawImage(face, 0, 0, 58, 44, 0, 0, face.getWidth(), face.getHeight());
    if (pressed)
    {
        // Dark top and left edges with lighter bottom and right ones make the slot look sunk.
        g.setColour(juce::Colours::black);
        g.drawLine(0.0f, 0.5f, static_cast<float>(w - 1), 0.5f);
        g.drawLine(0.5f, 0.0f, 0.5f, static_cast<float>(h));
        g.setColour(juce::Colour(0xff777777));
        g.drawLine(0.0f, static_cast<float>(h) - 0.5f, static_cast<float>(w), static_cast<float>(h) - 0.5f);
        g.drawLine(static_cast<float>(w) - 0.5f, 0.0f, static_cast<float>(w) - 0.5f,
                   static_cast<float>(h - 1));
    }
    // The texts end before the slot's edge; a long word of a name is set
    // smaller rather than cut short.
    const int textWidth = w - 8;
    // In a slot 58 pixels wide the texts get 50 pixels from x 6, ending at 56.
    g.setColour(juce::Colour(numberColour));
    g.setFont(juce::Font("Arial", 10.0f, juce::Font::plain));
    g.drawText(numberText, 6, 1, textWidth, 14, juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(nameColour));
    const juce::Font nameFont("Arial", 11.0f, juce::Font::plain);
    for (const auto& [line, y] : {std::pair(nameLine1, 16), std::pair(nameLine2, 27)})
    {
        g.setFont(FittedFont(nameFont, line, static_cast<float>(textWidth), 8.0f));
        g.drawText(line, 6, y, textWidth, 13, juce::Justification::centredLeft, true);
    }
}
