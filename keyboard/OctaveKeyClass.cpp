#include "OctaveKeyClass.h"

#include <cmath>

namespace
{
// Where semitone n of an octave begins, in strip units from the octave's C.
constexpr int semitoneUnits[12] = {0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26};
// What the k-th white key of an octave adds to k to give its semitone.
constexpr int whiteKeyExtra[7] = {0, 1, 2, 2, 3, 4, 5};
} // namespace

OctaveKeyClass::OctaveKeyClass()
{
    picture = juce::ImageCache::getFromMemory(uOct127_png, uOct127_pngSize);
    setOpaque(true);
}

void OctaveKeyClass::ScaleMe(float s, int x, int y, int w, int h)
{
    scale = s;
    setBounds(static_cast<int>(x * s), static_cast<int>(y * s), static_cast<int>(w * s),
              static_cast<int>(h * s));
}

void OctaveKeyClass::PutValue(int n)
{
    note = juce::jlimit(0, 127, n);
    octave = note / 12;
    repaint();
}

int OctaveKeyClass::GetNum(float u)
{
    const float w = u / whiteKeyUnits;
    const int o = static_cast<int>(w / 7.0f);
    const int k = static_cast<int>(w - 7.0f * static_cast<float>(o));
    const int extra = k >= 1 && k <= 6 ? whiteKeyExtra[k] : 0;
    return static_cast<int>(w + static_cast<float>(extra)) + 5 * o;
}

void OctaveKeyClass::PointAt(int x)
{
    if (x < 0 || x > getWidth()) return;
    // The window starts one octave left of the pointer.
    const float u = static_cast<float>(x) / scale - static_cast<float>(octaveUnits);
    PutValue(GetNum(u));
}

void OctaveKeyClass::mouseDown(const juce::MouseEvent& e)
{
    PointAt(e.x);
}

void OctaveKeyClass::mouseDrag(const juce::MouseEvent& e)
{
    PointAt(e.x);
}

void OctaveKeyClass::mouseUp(const juce::MouseEvent&)
{
    sendChangeMessage();
}

void OctaveKeyClass::paint(juce::Graphics& g)
{
    const float s = scale;
    const int h = static_cast<int>(naturalHeight * s);
    g.drawImage(picture, 0, 0, static_cast<int>(naturalWidth * s), h, 0, 0, naturalWidth, naturalHeight);
    // Darken all but the two octaves the keys play.
    const int offset = semitoneUnits[note % 12];
    g.setColour(juce::Colour(0x66000000));
    g.fillRect(0, 0, static_cast<int>(static_cast<float>(octave * octaveUnits + offset) * s), h);
    const int right =
        juce::jmax(0, static_cast<int>(static_cast<float>((octave + 2) * octaveUnits + offset) * s));
    g.fillRect(right, 0, juce::roundToInt(270.0f * s), h);
}
