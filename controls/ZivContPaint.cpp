/*
 * Draws a control from its pictures, texts and last applied value. paint puts down the background
 * and then picks one Draw_ method by type. Those methods think in unscaled layout units: At turns
 * a rectangle into pixels, and Text scales the font size itself. DrawbarOffset and SliderLamps are
 * pure conversions from a value to a picture offset and a lamp count. Pictures are drawn with the
 * opacity of the current colour, so the order of setColour, Text and picture calls matters. Of the
 * control's own fields only the cached slider track is changed here.
 */
#include "ZivCont.h"

namespace
{
void drawPart(juce::Graphics& g, const juce::Image& img, juce::Rectangle<int> dest,
              juce::Rectangle<int> source)
{
    g.drawImage(img, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), source.getX(),
                source.getY(), source.getWidth(), source.getHeight());
}

// Value at which each further lamp of a slider's column lights, bottom up
// (the first lamp lights with the second).
constexpr int lampThresholds[] = {1, 1, 14, 28, 42, 56, 70, 84, 98, 112, 126};
} // namespace

juce::Rectangle<int> ZivCont::At(float x, float y, float w, float h) const
{
    // Position and size are rounded separately: at scale 1.5 the box 0, 16, 200, 16 becomes 0, 24,
    // 300, 24. At uneven scales the far edge can therefore lie a pixel off from where rounding the
    // edge itself would put it.
    return (juce::Rectangle<float>(x, y, w, h) * scale).toNearestInt();
}

// The box must already be in pixels, as At returns it, while the size is still unscaled. Text too
// long for its box ends in an ellipsis. The colour set here stays current for whatever is drawn
// next.
void ZivCont::Text(juce::Graphics& g, const juce::String& text, float size, juce::uint32 colour,
                   juce::Rectangle<int> box, juce::Justification just) const
{
    g.setColour(juce::Colour(colour));
    g.setFont(juce::Font("Arial", size * scale, juce::Font::plain));
    g.drawText(text, box, just, true);
}

// The result is negative, meaning upwards. A range of exactly 0 to 8 reads the table, so 4 gives
// -46; other ranges use the formula below.
int ZivCont::DrawbarOffset(int v, int mn, int mx)
{
    if (mn == 0 && mx == static_cast<int>(drawbarSteps.size()) - 1)
        // Before its first value the control holds minimum - 1: it is drawn
        // at the first step rather than read before the table.
        return drawbarSteps[static_cast<size_t>(juce::jlimit(0, mx, v))];
    const int range = mx - mn;
    // The value is first spread over 0 to 127. For that range itself 0 gives -3, 64 gives -49 and
    // 127 gives -94. An empty range counts as 0 units and gives -3.
    const double units = range > 0 ? (v - mn) * 127.0 / range : 0.0;
    return -static_cast<int>(units * 0.72 + 3.0);
}

int ZivCont::SliderLamps(int v, int mn, int mx)
{
    const int range = mx - mn;
    int e = v - mn;
    // A range of 127 is used as it is and others are stretched to 128, so full value passes the
    // last threshold, 126, either way. Over 0 to 10 a value of 5 becomes 64, which passes six
    // thresholds and lights six lamps. Before the first value the result is negative and no lamp
    // lights.
    if (range != 127) e = range > 0 ? e * 128 / range : 0;
    int n = 0;
    for (int t : lampThresholds)
        if (e > t) ++n;
    return n;
}

void ZivCont::paint(juce::Graphics& g)
{
    // An opaque component must fill its whole area itself, and this picture does that once a
    // background is set.
    if (hasBackground) g.drawImageAt(background, 0, 0);
    switch (type)
    {
    case ZivContValueBox:
    case ZivContStepBox:
        Draw_Label(g);
        break;
    case ZivContLampH:
        Draw_LED_H(g);
        break;
    case ZivContLampV:
        Draw_LED_V(g);
        break;
    case ZivContKnob:
        Draw_Knob(g);
        break;
    case ZivContSlider:
        Draw_Slider(g);
        break;
    case ZivContPushButton:
        Draw_QN8Button(g);
        break;
    case ZivContDrawbar:
        Draw_DrawBar(g);
        break;
    case ZivContMixerFX:
        Draw_MixerFX(g);
        break;
    case ZivContMultiState:
        Draw_MultiState(g);
        break;
    default:
        break;
    }
}

void ZivCont::Draw_Label(juce::Graphics& g)
{
    const float w = area.getWidth();
    // The left piece is drawn at its full 200 units and cut off by the control's edge, then the
    // right cap goes over the last 14. At a width of 100 the cap covers 86 to 100. The glass is
    // stretched over the full width.
    drawPart(g, pictures[0], At(0, 16, 200, 16), {0, 0, 200, 18});
    drawPart(g, pictures[1], At(w - 14, 16, 14, 16), {0, 0, 14, 18});
    drawPart(g, pictures[2], At(0, 16, w, 18), {0, 0, 100, 18});
    // The texts come after the pictures, both to lie on top and because the caption's colour is
    // partly transparent and would fade any picture drawn after it.
    Text(g, caption, 12.0f, textColour, At(0, 0, w, 12), juce::Justification::centred);
    Text(g, valueText, 12.0f, valueColour, At(0, 16, w, 16), juce::Justification::centred);
}

void ZivCont::Draw_LED_H(juce::Graphics& g)
{
    const float w = area.getWidth(), h = area.getHeight();
    // The colour matters only for its alpha, which becomes the lamp picture's opacity: 0.9 when
    // lit, 0.4 when dark.
    g.setColour(juce::Colours::black.withAlpha(value != 0 ? 0.9f : 0.4f));
    drawPart(g, pictures[value != 0 ? 1 : 0], At(std::floor((w - 19) / 2), std::floor((h - 12) / 2), 19, 12),
             {0, 0, 19, 12});
    Text(g, caption, 12.0f, textColour, At(36, 0, w, h), juce::Justification::centredLeft);
}

void ZivCont::Draw_LED_V(juce::Graphics& g)
{
    const float w = area.getWidth();
    g.setColour(juce::Colours::black.withAlpha(value != 0 ? 0.9f : 0.4f));
    // On a control narrower than 19 units the lamp starts at 0 and is squeezed to fit: a width of
    // 15 draws it 15 wide.
    drawPart(g, pictures[value != 0 ? 1 : 0],
             At(juce::jmax(0.0f, std::floor((w - 19) / 2)), 0, std::min(w, 19.0f), 12), {0, 0, 19, 12});
    Text(g, caption, 12.0f, textColour, At(0, 10, w, 16), juce::Justification::centred);
}

void ZivCont::Draw_Knob(juce::Graphics& g)
{
    const float w = area.getWidth();
    // Centres a knob 50 units wide: a width of 60 gives x 5. The position is passed on unscaled,
    // with the scale beside it.
    const int x = static_cast<int>(w) / 2 - 25;
    if (!hasCaption)
    {
        state.zivResor.Draw_Knobs(g, x, 14, knobFrame, pan, scale);
        Text(g, valueText, 11.0f, valueColour, At(0, 46, w, 14), juce::Justification::centred);
        return;
    }
    state.zivResor.Draw_Knobs(g, x, 30, knobFrame, pan, scale);
    Text(g, caption, 12.0f, textColour, At(0, 0, w, 14), juce::Justification::centred);
    Text(g, valueText, 11.0f, valueColour, At(0, 64, w, 14), juce::Justification::centred);
}

void ZivCont::Draw_Slider(juce::Graphics& g)
{
    const float w = area.getWidth();
    // The same whole-number sum as trackX, so thumb, track and lamps share one left edge. A width
    // of 60 gives 16.
    const float c = static_cast<float>((static_cast<int>(w) - 28) / 2);
    const float t = hasCaption ? 14.0f : 0.0f;
    drawPart(g, pictures[0], At(c + 25, t + 10, 10, 130), {17, 0, 10, 130});

    const auto track = At(c + 7, 12 + t, 8, 124);
    // The track is built on the first paint and again after ScaleMe has dropped it.
    if (!sliderTrack.isValid())
    {
        // The outline reaches half its width outside the track.
        const int margin = static_cast<int>(std::ceil(scale));
        sliderTrack = juce::Image(juce::Image::ARGB, track.getWidth() + 2 * margin,
                                  track.getHeight() + 2 * margin, true);
        juce::Graphics tg(sliderTrack);
        // Within this block `area` is the track's rectangle inside the cached image and hides the
        // member of the same name.
        const auto area = track.withPosition(margin, margin).toFloat();
        tg.setColour(juce::Colours::black);
        tg.fillRoundedRectangle(area, 7.0f * scale);
        tg.setColour(juce::Colour(0xFF434242));
        tg.drawRoundedRectangle(area, 7.0f * scale, scale);
    }
    // The margin is found again as half the difference in size: at scale 1.5 the image is 16 wide
    // for a track of 12, so it starts 2 pixels further left.
    g.drawImageAt(sliderTrack, track.getX() - (sliderTrack.getWidth() - track.getWidth()) / 2,
                  track.getY() - (sliderTrack.getHeight() - track.getHeight()) / 2);

    // The x is already in pixels here, while the thumb's y is still in layout units.
    state.zivResor.Draw_Sliders(g, juce::roundToInt(static_cast<float>(trackX) * scale),
                                sliderPos + static_cast<int>(t), dragging, scale);
    if (hasCaption) Text(g, caption, 12.0f, textColour, At(c - 5, 0, w, 12), juce::Justification::centred);
    // Coming after the caption, this also leaves valueColour current. Its default is fully opaque,
    // so the lamps below are not dimmed as they would be by the caption's colour.
    Text(g, valueText, 11.0f, valueColour, At(c - 5, hasCaption ? 170 : 158, w, 12),
         juce::Justification::centred);

    // The lit lamps in one piece from the bottom of the lit column; only the
    // top lamp's first row, which the next lamp up overlaps in the column,
    // comes from the lamp picture itself.
    if (const int lit = SliderLamps(value, minimum, maximum); lit > 0)
    {
        // With six lamps lit the top is t + 69 and the height 66. The piece is taken from row 56
        // of the 122 and drawn from t + 70 to t + 136, and the single row at t + 69 is added after
        // it.
        const float top = t + 124 - static_cast<float>(lampPitch * (lit - 1));
        const int height = lampPitch * (lit - 1) + lampHeight - 1;
        drawPart(g, litLamps, At(c + 27, top + 1, 6, static_cast<float>(height)),
                 {0, litLamps.getHeight() - height, 6, height});
        drawPart(g, pictures[1], At(c + 27, top, 6, 1), {0, 0, 6, 1});
    }
}

void ZivCont::Draw_QN8Button(juce::Graphics& g)
{
    const float w = area.getWidth(), h = area.getHeight();
    const float b = h - 20;
    // The button takes the lowest 20 units. At a height of 20 it fills the control and the caption
    // is centred on its face; at 34 the caption has the 14 units above to itself.
    const float captionHeight = h < 22 ? 20.0f : 14.0f;
    if (armed)
        drawPart(g, pictures[2], At(0, b, w, 20), {0, 0, 200, 40});
    else
    {
        // The art is twice the layout size, so 200 by 40 source pixels fill 100 by 20 units. The
        // right cap then covers the last 5 units of the width.
        drawPart(g, pictures[0], At(0, b, 100, 20), {0, 0, 200, 40});
        drawPart(g, pictures[1], At(w - 5, b, 5, 20), {0, 0, 10, 40});
    }
    const auto lamp = At(w - 14, b + 7, 6, 6).toFloat();
    const bool on = value >= 1;
    const bool red = ledColour == 1;
    g.setColour(juce::Colour(!on ? 0xFF888181 : red ? 0xFFFE0000 : 0xFFF4F4F4));
    g.fillEllipse(lamp);
    g.setColour(juce::Colour(!on ? 0xFF302A29 : red ? 0xFFD4735D : 0xFFB8C8D0));
    g.drawEllipse(lamp, scale);
    Text(g, caption, 12.0f, 0xFFFFFFFF, At(0, 0, w, captionHeight), juce::Justification::centred);
}

void ZivCont::Draw_DrawBar(juce::Graphics& g)
{
    const float w = area.getWidth();
    const float x = std::floor((w - 32) / 2);
    // The offset moves the whole picture up, and the control's top edge cuts it off. Over 0 to 8,
    // value 0 puts its lower end at 151 - 3 = 148 and value 4 at 105.
    const float d = static_cast<float>(DrawbarOffset(value, minimum, maximum));
    g.setColour(juce::Colour(0x44000000));
    g.fillRect(At(x + 5, d + 101, 32, 54));
    g.fillRect(At(x + 26, d, 8, 100));
    // Back to an opaque colour: with the shadow's alpha still current, the drawbar would be drawn
    // nearly transparent.
    g.setColour(juce::Colours::black);
    drawPart(g, pictures[0], At(x, d, 32, 151), {0, 0, 32, 151});
    Text(g, valueText, 11.0f, valueColour, At(0, 150, w, 12), juce::Justification::centred);
    // These bands come last so that they darken the drawbar itself, fading over its top 10 units
    // as if it slid under an edge.
    g.setColour(juce::Colour(0x44000000));
    g.fillRect(At(x, 0, 32, 7));
    g.setColour(juce::Colour(0x33000000));
    g.fillRect(At(x, 7, 32, 2));
    g.setColour(juce::Colour(0x22000000));
    g.fillRect(At(x, 9, 32, 1));
}

void ZivCont::Draw_MixerFX(juce::Graphics& g)
{
    const float w = area.getWidth(), h = area.getHeight();
    drawPart(g, pictures[0], At(std::floor((w - 54) / 2), h - 13, 54, 13), {0, 0, 54, 13});
    Text(g, caption, 12.0f, textColour, At(0, 0, w, 12), juce::Justification::centred);
    Text(g, valueText, 9.0f, valueColour, At(0, h - 13, 54, 13), juce::Justification::centred);
}

void ZivCont::Draw_MultiState(juce::Graphics& g)
{
    // The value itself is the index, not its distance from the minimum. An index outside the list
    // gives an empty string, so a key without a value yet is drawn blank.
    const juce::String name = labels[value];
    if (armed)
    {
        drawPart(g, pictures[1], At(0, 0, 34, 11), {0, 0, 34, 11});
        Text(g, name, 10.0f, textColour, At(0, 0, 34, 11), juce::Justification::centred);
        return;
    }
    drawPart(g, pictures[0], At(0, 0, 34, 11), {0, 0, 34, 11});
    Text(g, name, 9.0f, valueColour, At(0, 1, 34, 11), juce::Justification::centred);
}
