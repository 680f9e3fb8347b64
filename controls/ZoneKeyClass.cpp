/*
 * Shows a key range on a keyboard picture and lets the mouse shift it. The owner's range arrives
 * through PutZoneValue, and paint turns its ends into x positions with KeyX and darkens what lies
 * outside. A press stores the pointer position and the upper key; each drag event works out the
 * range afresh from those two, then repaints and signals the owner. Mode 3 leaves the range out of
 * it and draws key marks.
 */
#include "ZoneKeyClass.h"

#include "model/ParDes.h"

namespace
{
constexpr int keysPerOctave = 12;
constexpr int wideOctave = 49;
constexpr int narrowOctave = 35;
// The left edge of each key within its octave, starting from C, in unscaled pixels of the picture.
constexpr std::array<int, keysPerOctave> wideKeys{0, 5, 8, 12, 15, 19, 22, 29, 33, 36, 41, 43};
constexpr std::array<int, keysPerOctave> narrowKeys{0, 4, 5, 9, 10, 15, 19, 20, 24, 25, 29, 30};
constexpr int widePictureHeight = 34;
constexpr int narrowPictureHeight = 14;
constexpr juce::uint32 fillColour = 0xFF232528;
constexpr juce::uint32 shadeColour = 0x66000000;
constexpr float lastKey = 127.0f;

// Integer division as C++ does it: a negative key gives a negative remainder,
// which lies outside the table and counts 0.
int keyX(int key, const std::array<int, keysPerOctave>& table, int octave)
{
    // On the wide table key 61 is 5 octaves of 49 plus 5, so 250; on the narrow one 5 * 35 + 4 =
    // 179.
    const int r = key % keysPerOctave;
    const int within = r >= 0 ? table[static_cast<size_t>(r)] : 0;
    return within + (key / keysPerOctave) * octave;
}

int truncated(float v)
{
    return static_cast<int>(v);
}
} // namespace

ZoneKeyClass::ZoneKeyClass(int width, int m)
    : pictureWidth(width == wideWidth ? wideWidth : narrowWidth), mode(m)
{
    setOpaque(true);
    picture = pictureWidth == wideWidth
                  ? juce::ImageCache::getFromMemory(uOct127_505x34_png, uOct127_505x34_pngSize)
                  : juce::ImageCache::getFromMemory(uOct127_341x14_png, uOct127_341x14_pngSize);
}

int ZoneKeyClass::GetX_505(int key)
{
    return keyX(key, wideKeys, wideOctave);
}

int ZoneKeyClass::GetX_341(int key)
{
    return keyX(key, narrowKeys, narrowOctave);
}

void ZoneKeyClass::ScaleMe(float s, int x, int y, int w, int h)
{
    scale = s;
    setBounds(x, y, truncated(static_cast<float>(w) * s), truncated(static_cast<float>(h) * s));
}

void ZoneKeyClass::PutZoneValue(int l, int h)
{
    low = l;
    high = h;
    repaint();
}

void ZoneKeyClass::PutKeyValue(int key)
{
    // Both ends on one key, so just that key stays bright.
    PutZoneValue(key, key);
}

int ZoneKeyClass::PictureHeight() const
{
    return truncated(static_cast<float>(pictureWidth == wideWidth ? widePictureHeight : narrowPictureHeight) *
                     scale);
}

void ZoneKeyClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(fillColour));
    const int h = PictureHeight();
    g.drawImage(picture, 0, 0, truncated(static_cast<float>(pictureWidth) * scale), h, 0, 0,
                picture.getWidth(), picture.getHeight());

    // Mode 3 has no range: nothing is darkened under its marks.
    if (mode == 3)
    {
        PaintMarks(g);
        return;
    }
    int left = 0, span = 0;
    if (mode == 0)
    {
        // The span runs to the right edge, so the second dark area falls outside the component.
        left = truncated(static_cast<float>(KeyX(singleKey)) * scale);
        span = getWidth() - left;
    }
    else
    {
        left = truncated(static_cast<float>(KeyX(low)) * scale);
        // The left edge of the key after `high` closes the range, so that `high` itself stays
        // bright. On the narrow picture at scale 1, keys 60 to 71 give left 175 and span 210 - 175
        // = 35.
        span = truncated(scale * static_cast<float>(KeyX(high + 1)) - static_cast<float>(left));
    }
    g.setColour(juce::Colour(shadeColour));
    g.fillRect(0, 0, left, h);
    // Wider than needed; the component's edge cuts off the rest.
    g.fillRect(left + span, 0, getWidth(), h);
}

// Marks always follow the wide picture's key table.
void ZoneKeyClass::PaintMarks(juce::Graphics& g) const
{
    g.setColour(juce::Colours::white);
    for (int key = 0; key < static_cast<int>(keyMarks.size()); ++key)
    {
        if (!keyMarks[static_cast<size_t>(key)]) continue;
        const auto x = static_cast<float>(GetX_505(key));
        // A sharp in the second character of the key's name marks a black key, whose dot sits
        // higher, at y 7 instead of 22.
        if (ParDes::KeyListCol(key).substring(1, 2) == "#")
            g.fillRoundedRectangle(x, 7.0f, 4.0f, 8.0f, 4.0f);
        else
            g.fillRoundedRectangle(x + 1.0f, 22.0f, 4.0f, 8.0f, 4.0f);
    }
}

void ZoneKeyClass::mouseDown(const juce::MouseEvent& e)
{
    if (mode == 3) return;
    if (displayOnly)
    {
        // The press is reported but `dragging` stays false, so the drag events that follow move
        // nothing.
        sendChangeMessage();
        return;
    }
    pressX = e.x;
    highAtPress = high;
    dragging = true;
}

void ZoneKeyClass::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    if (mode == 1 || mode == 2)
    {
        const double pixelsPerKey = pictureWidth / static_cast<double>(lastKey);
        // Counted from the press, so truncation does not add up over a long drag. On the narrow
        // bar a key is 341 / 127, about 2.69 pixels: 30 pixels to the right give -11, which raises
        // the range by 11 keys.
        const int delta = static_cast<int>((pressX - e.x) / pixelsPerKey);
        int newHigh = highAtPress - delta;
        // Tested before the clamp: at a limit every further drag event still reports.
        if (newHigh == high) return;
        const int width = high - low;
        // The upper key may not fall below the width, which stops the lower one at 0. A range of
        // 40 to 60 pushed far left ends at 0 to 20, far right at 107 to 127.
        newHigh = juce::jmin(juce::jmax(newHigh, width), maxKey);
        high = newHigh;
        low = newHigh - width;
    }
    repaint();
    sendChangeMessage();
}
