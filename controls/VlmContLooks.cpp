/*
 * Loads the pictures for each control type, sets its colours and paints it from the state the
 * gesture code keeps. Layout numbers are in unscaled units, and S() turns most of them into pixels
 * at the current scale. InitBounds calls SetTheme and InitializeMe; later, paint lays down the
 * cached background and PaintMe picks the drawing method for the type. Painting changes no member:
 * it reads the value, knobFrame, sliderPos and dragging as the other methods left them.
 */
#include "VlmCont.h"
#include "widgets/FittedFont.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivResor.h"

namespace
{
juce::Image load(const char* data, int size)
{
    // The cache hands the same decoded picture to every control that asks for this data, so these
    // images must only be drawn from, never drawn into.
    return juce::ImageCache::getFromMemory(data, size);
}

constexpr int boxedTheme = 1;
constexpr int dimmedTheme = 80;
constexpr int centredLeft = juce::Justification::centredLeft;
} // namespace

// What a slot holds depends on the type: images[1] is the lit lamp of an LED, the shadow of a
// knob, the thumb of a slider. Each drawing method relies on the order set here.
void VlmCont::InitializeMe()
{
    switch (type)
    {
    case VlmValueBox:
    case VlmTouchBox:
    case VlmValueBoxAlt:
        images[0] = load(newFace_m_png, newFace_m_pngSize);
        images[1] = load(newFace_l_png, newFace_l_pngSize);
        images[2] = load(newFace_r_png, newFace_r_pngSize);
        break;
    case VlmLedRow:
    case VlmLedColumn:
        images[0] = load(ZivBut::iLed_round_off_png, ZivBut::iLed_round_off_pngSize);
        images[1] = load(ZivBut::iLed_round_white_png, ZivBut::iLed_round_white_pngSize);
        if (type == VlmLedRow) captionJustification = juce::Justification::left;
        break;
    case VlmKnob:
        images[0] =
            load(ZivResor::knob_50px_orange_filmstrip_png, ZivResor::knob_50px_orange_filmstrip_pngSize);
        images[1] = load(ZivResor::knob_x4shadow_png, ZivResor::knob_x4shadow_pngSize);
        break;
    case VlmSliderV:
        images[1] = load(ZivResor::suv_thumb_png, ZivResor::suv_thumb_pngSize);
        break;
    case VlmSliderH:
        images[1] = load(ZivResor::suv_thumb_h_png, ZivResor::suv_thumb_h_pngSize);
        // Taken from the unscaled width, so 260 puts the track at 110. The mouse code subtracts
        // the same offset from the pointer.
        trackLeft = static_cast<int>(bounds.getWidth() - 150.0f);
        break;
    case VlmLabelBox:
    case VlmObjLabel:
        images[0] = load(ZivResor::labelBoxL_png, ZivResor::labelBoxL_pngSize);
        images[1] = load(ZivResor::labelBoxR_png, ZivResor::labelBoxR_pngSize);
        images[2] = load(ZivResor::lableGlass_png, ZivResor::lableGlass_pngSize);
        break;
    case VlmMainSec:
    case VlmPrePost:
        images[0] = load(com_butUp_png, com_butUp_pngSize);
        break;
    default:
        break;
    }
}

void VlmCont::SetTheme(int theme)
{
    if (theme == boxedTheme)
    {
        // This takes the place of the type's first picture, so the theme has to be set after
        // InitBounds, whose InitializeMe would load most types' own picture over it. A horizontal
        // slider has no first picture of its own and draws one only under this theme.
        images[0] = load(ZivResor::boxBlue_obj_180_png, ZivResor::boxBlue_obj_180_pngSize);
        valueColour = 0xFFFFFFFF;
        valueJustification = juce::Justification::centred;
        valueFontStyle = juce::Font::bold;
        return;
    }
    if (theme == dimmedTheme)
    {
        // Only the caption is dimmed; the early return leaves the value's colour alone.
        captionColour = 0xAACACACA;
        return;
    }
    // The defaults restore the colours but not the bold style or the picture that the boxed theme
    // sets.
    captionColour = 0xDDFFFFFF;
    valueColour = 0xFFFFFFFF;
    switch (type)
    {
    case VlmValueBox:
    case VlmObjLabel:
    case VlmValueBoxAlt:
        valueColour = 0xFFFCFCFC;
        break;
    case VlmLabelBox:
        valueColour = 0xFFDADADA;
        break;
    case VlmTouchBox:
        // The same limit as in mouseDown: up to four values, where a press steps the box instead
        // of starting a drag, take the brighter colour.
        valueColour = Range() < 4 ? 0xFFEEEEEE : 0xFFDADADA;
        break;
    case VlmValueText:
        valueColour = 0xFFDDDDDD;
        valueJustification = centredLeft;
        valueFontSize = 12.0f;
        break;
    case VlmButtonPair:
        captionColour = 0xFF555555;
        valueColour = 0xFF6E6E6E;
        break;
    default:
        break;
    }
}

void VlmCont::paint(juce::Graphics& g)
{
    // SetBackground made the control opaque, so this picture must cover it before anything else is
    // drawn; the parent no longer paints beneath.
    if (hasBackground) g.drawImageAt(background, 0, 0);
    PaintMe(g);
}

void VlmCont::PaintMe(juce::Graphics& g)
{
    // Pictures take their opacity from the colour.
    g.setColour(juce::Colours::black);
    // The types not listed draw nothing of their own, though VlmSwitch, VlmLedButton and
    // VlmButtonPair still step when pressed.
    switch (type)
    {
    case VlmValueBox:
    case VlmTouchBox:
    case VlmValueBoxAlt:
        Draw_iPadCnt(g);
        break;
    case VlmLedRow:
        Draw_LED_H(g);
        break;
    case VlmLedColumn:
        Draw_LED_V(g);
        break;
    case VlmKnob:
        Draw_Knob(g);
        break;
    case VlmSliderV:
        Draw_SliderV(g);
        break;
    case VlmSliderH:
        Draw_SliderH(g);
        break;
    case VlmLabelBox:
        Draw_Label(g);
        break;
    case VlmObjLabel:
        Draw_ObjLabel(g);
        break;
    case VlmValueText:
        DrawValue(g, 0, 8);
        break;
    case VlmMainSec:
        Draw_Switch(g, value != 0 ? "SEC." : "MAIN", juce::Justification::centred);
        break;
    case VlmPrePost:
        Draw_Switch(g, value != 0 ? "POST" : "PRE", valueJustification);
        break;
    default:
        break;
    }
}

void VlmCont::DrawValue(juce::Graphics& g, int x, int y)
{
    g.setColour(juce::Colour(valueColour));
    // A long value, a program's name most often, is set smaller to stay
    // whole inside the box rather than run off its edge.
    const auto text = ValCap();
    const int left = S(static_cast<float>(x));
    // Six units are kept free at the right, so a fitted text does not touch the edge of the box.
    const float room = static_cast<float>(getWidth() - left - S(6.0f));
    g.setFont(
        FittedFont(juce::Font("Arial", valueFontSize * scale, valueFontStyle), text, room, 9.0f * scale));
    // The line keeps its descenders above the control's foot.
    const int top = juce::jmin(S(static_cast<float>(y)), getHeight() - S(16.0f));
    // The top is held 16 units above the foot and the line is 14 high, which leaves two free. At
    // scale 1, a value meant for y = 170 in a control 180 high is drawn at 164.
    g.drawText(text, left, top, getWidth() - left, S(14.0f), juce::Justification(valueJustification), false);
}

void VlmCont::DrawCaption(juce::Graphics& g, int x, int y)
{
    // When captions are off, Top() also returns 0, so the box moves up into the 16 units the
    // caption would take.
    if (noCaption) return;
    g.setColour(juce::Colour(captionColour));
    g.setFont(juce::Font("Arial", captionFontSize * scale, juce::Font::plain));
    g.drawText(caption, S(static_cast<float>(x)), S(static_cast<float>(y)), getWidth(), S(14.0f),
               juce::Justification(captionJustification), false);
}

void VlmCont::Draw_iPadCnt(juce::Graphics& g)
{
    const int top = S(static_cast<float>(Top()));
    const int w = getWidth();
    // The middle slice is stretched over the full width first, then the two ends, 10 units each,
    // are drawn over it. In another order the middle would cover them.
    g.drawImage(images[0], 0, top, w, S(24.0f), 0, 0, 10, 24);
    g.drawImage(images[1], 0, top, S(10.0f), S(24.0f), 0, 0, 10, 24);
    g.drawImage(images[2], w - S(10.0f), top, S(10.0f), S(24.0f), 0, 0, 10, 24);
    DrawValue(g, 0, Top() + 4);
    DrawCaption(g, 0, 0);
}

void VlmCont::DrawLamp(juce::Graphics& g, int x, int y)
{
    // The alpha of this colour sets the strength of the lamp picture: 0.9 when lit, 0.4 when off.
    g.setColour(juce::Colours::black.withAlpha(value != 0 ? 0.9f : 0.4f));
    const auto& lamp = images[value != 0 ? 1 : 0];
    g.drawImage(lamp, x, y, S(24.0f), S(16.0f), 0, 0, lamp.getWidth(), lamp.getHeight());
}

void VlmCont::Draw_LED_H(juce::Graphics& g)
{
    // The height goes back to unscaled units for the centring, and S() scales the result once. A
    // height of 40 at scale 2 gives h = 20, the lamp at 2 units and the caption at 3.
    const float h = static_cast<float>(getHeight()) / scale;
    DrawLamp(g, 0, S(static_cast<float>(static_cast<int>((h - 16.0f) * 0.5f))));
    DrawCaption(g, 30, static_cast<int>((h - 14.0f) * 0.5f));
}

void VlmCont::Draw_LED_V(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth()) / scale;
    const float h = static_cast<float>(getHeight()) / scale;
    const int y = noCaption ? static_cast<int>(h - 4.0f) : 16;
    DrawLamp(g, S(static_cast<float>(static_cast<int>((w - 24.0f) * 0.5f))), S(static_cast<float>(y)));
    DrawCaption(g, 0, 0);
}

void VlmCont::Draw_Knob(juce::Graphics& g)
{
    // Centres the 50-unit knob: a width of 80 gives 40 - 25 = 15.
    const int kx = static_cast<int>(static_cast<float>(getWidth()) / scale * 0.5f - 25.0f);
    // The shadow is drawn first, shifted right and down, so that the knob lies over it.
    g.drawImage(images[1], S(static_cast<float>(kx + 10)), S(30.0f), S(47.0f), S(47.0f), 0, 0, 47, 47);
    // Frames start 51 pixels apart and 50 are drawn, which skips one column between them: frame 32
    // starts at 1632.
    g.drawImage(images[0], S(static_cast<float>(kx)), S(16.0f), S(50.0f), S(50.0f), knobFrame * 51, 0, 50,
                50);
    DrawValue(g, 0, 65);
    DrawCaption(g, 0, 0);
}

void VlmCont::Draw_SliderV(juce::Graphics& g)
{
    // Cuts each scaled coordinate to a whole pixel.
    const auto at = [this](int v) { return static_cast<float>(S(static_cast<float>(v))); };
    // Centres a group 28 units wide, so a width of 60 puts its left edge at 16.
    const int left = static_cast<int>((static_cast<float>(getWidth()) / scale - 28.0f) * 0.5f);
    const juce::Rectangle<float> track(at(left + 7), at(26), at(8), at(124));
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(track, 7.0f * scale);
    g.setColour(juce::Colour(0xFF434242));
    g.drawRoundedRectangle(track, 7.0f * scale, 1.0f);
    paint_Ticks(g, left);

    // A held thumb is drawn one unit to the right, which is why mouseDown repaints before the
    // value has changed.
    const int x0 = dragging ? left + 1 : left;
    // Positions 1 to 110 put the thumb's top between 13 and 122.
    const int ty = sliderPos + 12;
    g.setColour(juce::Colour(0xAA070707));
    g.fillRoundedRectangle(at(x0 + 3), at(ty + 3), at(23), at(46), 5.0f * scale);
    // Back to full opacity, or the thumb picture would take on the shadow's transparency.
    g.setColour(juce::Colours::black);
    g.drawImage(images[1], S(static_cast<float>(x0)), S(static_cast<float>(ty)), S(19.0f), S(41.0f), 0, 0, 19,
                41);
    DrawValue(g, 0, 170);
    DrawCaption(g, 0, 0);
}

void VlmCont::paint_Ticks(juce::Graphics& g, int left)
{
    g.setColour(juce::Colour(0xFF999999));
    const auto x = static_cast<float>(left);
    // The larger dots mark the ends and the middle, 54 apart, with three smaller ones in each gap.
    for (const float y : {31.0f, 85.0f, 139.0f}) g.fillEllipse(x + 25.0f, y, 4.0f, 5.0f);
    for (const float y : {46.0f, 59.0f, 72.0f, 100.0f, 113.0f, 126.0f})
        g.fillEllipse(x + 26.0f, y, 2.5f, 3.0f);
}

void VlmCont::Draw_SliderH(juce::Graphics& g)
{
    const int left = S(static_cast<float>(trackLeft));
    if (images[0].isValid()) g.drawImage(images[0], left, S(16.0f), S(154.0f), S(18.0f), 0, 0, 154, 18);
    g.setColour(juce::Colours::black);
    // The 41 x 19 picture is shrunk to 28 x 13 units, and drawn one unit lower while held.
    g.drawImage(images[1], S(static_cast<float>(trackLeft + sliderPos)), S(dragging ? 17.0f : 16.0f),
                S(28.0f), S(13.0f), 0, 0, 41, 19);
    g.setColour(juce::Colour(valueColour));
    g.setFont(juce::Font("Arial", 12.0f * scale, juce::Font::plain));
    // The text box ends where the track begins, so a long value is cut there instead of running
    // under the slider.
    g.drawText(ValCap(), 0, S(18.0f), left, S(14.0f), juce::Justification(valueJustification), false);
    DrawCaption(g, 0, 0);
}

void VlmCont::Draw_Label(juce::Graphics& g)
{
    const int top = S(static_cast<float>(Top()));
    const int w = getWidth();
    // The order matters: the body first, then the right end over it, and last the glass stretched
    // across both.
    g.drawImage(images[0], 0, top, S(200.0f), S(22.0f), 0, 0, 200, 22);
    g.drawImage(images[1], w - S(14.0f), top, S(14.0f), S(22.0f), 0, 0, 14, 22);
    g.drawImage(images[2], 0, top, w, S(18.0f), 0, 0, 100, 22);
    DrawValue(g, 0, Top() + 4);
    DrawCaption(g, 0, 0);
}

void VlmCont::Draw_ObjLabel(juce::Graphics& g)
{
    g.drawImage(images[0], 0, S(static_cast<float>(Top())), S(180.0f), S(24.0f), 0, 0, 180, 24);
    DrawValue(g, 0, Top() + 5);
    DrawCaption(g, 0, 0);
}

void VlmCont::Draw_Switch(juce::Graphics& g, const juce::String& text, int justification)
{
    g.setFont(juce::Font("Arial", 10.0f * scale, juce::Font::plain));
    // Black gives the button picture full opacity; the text colour is set only after it is drawn.
    g.setColour(juce::Colours::black);
    g.drawImage(images[0], 0, 0, S(34.0f), S(11.0f), 0, 0, images[0].getWidth(), images[0].getHeight());
    g.setColour(juce::Colour(0xFFEBEBEB));
    g.drawText(text, 0, 0, S(34.0f), S(11.0f), juce::Justification(justification), false);
}
