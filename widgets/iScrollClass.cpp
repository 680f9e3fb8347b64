/*
 * Turns a vertical drag into a value and draws the thumb at the matching height. paint and
 * mouseDrag use the same scale in opposite directions, so a change to one must be made in the
 * other. Both ask HasTravel before dividing, and each change of value goes through setValue, which
 * repaints and may notify.
 */
#include "widgets/iScrollClass.h"

namespace
{
constexpr int thumbWidth = 16;
} // namespace

void iScrollClass::InitBounds(int x, int y, int w, int h)
{
    bounds = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    setBounds(x, y, w, h);
    topCap = juce::ImageCache::getFromMemory(top_ver_png, top_ver_pngSize);
    bottomCap = juce::ImageCache::getFromMemory(bottom_ver_png, bottom_ver_pngSize);
    thumb = juce::ImageCache::getFromMemory(thumb_ver_png, thumb_ver_pngSize);
    // The bottom cap's height is used for both caps, in the drawing and in the drag arithmetic.
    capHeight = bottomCap.getHeight();
    thumbHeight = thumb.getHeight();
}

bool iScrollClass::HasTravel() const
{
    return maxValue > 0 && getHeight() - thumbHeight - 2 * capHeight > 0;
}

void iScrollClass::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour(juce::Colours::black);
    g.drawImage(topCap, 0, 0, w, capHeight, 0, 0, topCap.getWidth(), topCap.getHeight());
    g.drawImage(bottomCap, 0, h - capHeight, w, capHeight, 0, 0, bottomCap.getWidth(), bottomCap.getHeight());

    const int trackHeight = h - 2 * capHeight;
    if (trackHeight <= 0) return;
    // The track is built off screen, which clips the thumb to it and lets both stretch together to
    // the slider's width.
    juce::Image track(juce::Image::ARGB, thumbWidth, trackHeight, true);
    {
        juce::Graphics tg(track);
        tg.setColour(juce::Colour(0x55555555));
        tg.fillRect(0, 0, thumbWidth, trackHeight);
        tg.setColour(juce::Colours::black);
        tg.drawRect(0, 0, thumbWidth, trackHeight, 1);
        // With caps of 16, a thumb of 42, height 174 and maximum 100, the travel is 100 pixels, so
        // value 30 puts the thumb at 70.
        const int y = HasTravel() ? static_cast<int>(static_cast<float>(maxValue - value) *
                                                     (static_cast<float>(trackHeight - thumbHeight) /
                                                      static_cast<float>(maxValue)))
                                  : 0;
        tg.drawImageAt(thumb, 0, y);
    }
    g.drawImage(track, 0, capHeight, w, trackHeight, 0, 0, thumbWidth, trackHeight);
}

void iScrollClass::mouseDrag(const juce::MouseEvent& e)
{
    if (!HasTravel()) return;
    const float unitPixels =
        static_cast<float>(getHeight() - thumbHeight - 2 * capHeight) / static_cast<float>(maxValue);
    // Centres the thumb on the pointer. In the same example, a pointer at y 107 gives 107 - 21 -
    // 16 = 70, hence value 30.
    const int v = static_cast<int>(static_cast<float>(maxValue) -
                                   static_cast<float>(e.y - thumbHeight / 2 - capHeight) / unitPixels);
    setValue(v, true);
}

void iScrollClass::setValue(int v, bool notify)
{
    if (v == value) return;
    v = juce::jmin(juce::jmax(v, 0), maxValue);
    // Tested again after clamping, so dragging on past an end sends no repeated messages.
    if (v == value) return;
    value = v;
    repaint();
    if (notify) sendChangeMessage();
}
