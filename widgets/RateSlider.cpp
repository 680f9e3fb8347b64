/*
 * Keeps a delay value, draws it as a bar with its number, and changes it by dragging or by holding
 * an end arrow. Both ways go through Change, which limits the value and sends the message, while
 * SetValue stays silent.
 */
#include "widgets/RateSlider.h"

RateSlider::RateSlider()
{
    upImage = juce::ImageCache::getFromMemory(rateSlider_up_png, rateSlider_up_pngSize);
    downImage = juce::ImageCache::getFromMemory(rateSlider_dn_png, rateSlider_dn_pngSize);
    setSize(200, 18);
}

RateSlider::~RateSlider()
{
    stopTimer();
}

void RateSlider::SetValue(int v)
{
    value = juce::jlimit(0.0f, maximum, static_cast<float>(v));
    repaint();
}

void RateSlider::Change(float v)
{
    value = juce::jlimit(0.0f, maximum, v);
    repaint();
    sendChangeMessage();
}

void RateSlider::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::white);
    g.drawImageAt(upImage, 0, 0);
    if (step < 0) g.drawImage(downImage, 0, 0, trackStart, 18, 0, 0, trackStart, 18);
    if (step > 0) g.drawImage(downImage, trackEnd, 0, 200 - trackEnd, 18, trackEnd, 0, 200 - trackEnd, 18);
    // Black covers the part beyond the value: 100 ms ends at 18 + 16 = 34, so the picture shows up
    // to there.
    const int valueEnd = trackStart + static_cast<int>(value * pixelsPerMs);
    g.setColour(juce::Colours::black);
    g.fillRect(valueEnd, 1, trackEnd - valueEnd, 16);
    g.setColour(juce::Colour(0xFFFFF2FFu));
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    g.drawText(juce::String(static_cast<int>(value)) + " ms", 28, 0, 140, 18, juce::Justification::centred,
               false);
}

void RateSlider::mouseDown(const juce::MouseEvent& e)
{
    dragging = false;
    if (e.x <= trackStart - 1 || e.x >= trackEnd + 1)
    {
        step = e.x <= trackStart - 1 ? -1 : 1;
        repaint();
        // The first step comes with the first timer tick, and steps repeat every 100 ms until
        // mouseUp.
        startTimer(100);
        return;
    }
    dragging = true;
}

void RateSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    // A pointer at 60 gives 42 / 0.164, cut to 256 ms; Change limits drags beyond the track.
    Change(std::trunc(static_cast<float>(e.x - trackStart) / pixelsPerMs));
}

void RateSlider::mouseUp(const juce::MouseEvent&)
{
    step = 0;
    dragging = false;
    stopTimer();
    repaint();
}

void RateSlider::timerCallback()
{
    Change(value + static_cast<float>(step));
}
