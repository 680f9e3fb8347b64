/*
 * Turns mouse gestures into posted event words, and applied values into the positions that
 * painting needs. InitializeMe has to come first, because picture loading and the mouse handlers
 * all switch on the type it stores. Drags go through DragTo, presses through Toggle and clicks
 * through Step, and each ends in Format_Message, which queues a word and signals the owner. The
 * way back is ValueChanged, which clamps the value and works out the slider position or knob
 * frame. Two fields are kept apart throughout: `proposed` is what a gesture last asked for,
 * `value` what was last applied.
 */
#include "ZivCont.h"

#include <cmath>

namespace
{
juce::Image loadZivArt(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

// Value units a knob of a small range moves per this many pixels of drag.
constexpr int knobPixelsPerStep = 15;
constexpr int smallKnobMaximum = 14;
// Slider and drawbar travel in pixels.
constexpr float travel = 109.0f;
} // namespace

ZivCont::ZivCont(MidiCntrState& s) : state(s) {}

void ZivCont::InitializeMe(int i, const juce::String& c, int x, int y, int w, int h, int mn, int mx, int t)
{
    id = i;
    caption = c;
    hasCaption = c.isNotEmpty();
    area = juce::Rectangle<int>(x, y, w, h).toFloat();
    minimum = mn;
    maximum = mx;
    value = mn - 1;
    proposed = value;
    trackX = (w - 28) / 2;
    SetTheme(99);
    setBounds(x, y, w, h);
    // LoadPictures switches on the type, so this must be set before the call.
    type = t;
    LoadPictures();
    if (type == ZivContKnob) knobFrame = 0;
    if (type == ZivContSlider || type == ZivContDrawbar)
    {
        thumbHeight = 41;
        // Value units per pixel of travel: a range of 0 to 127 gives 127 / 109, about 1.17.
        unitsPerPixel = static_cast<float>(mx - mn) / travel;
        sliderPos = 110;
    }
}

// Knobs and drawbars fall to the default and load nothing here: the knob is drawn through the
// central state, and a drawbar's picture comes from its owner.
void ZivCont::LoadPictures()
{
    switch (type)
    {
    case ZivContValueBox:
    case ZivContStepBox:
        pictures[0] = loadZivArt(ZivResorArt::labelBoxL_png, ZivResorArt::labelBoxL_pngSize);
        pictures[1] = loadZivArt(ZivResorArt::labelBoxR_png, ZivResorArt::labelBoxR_pngSize);
        pictures[2] = loadZivArt(ZivResorArt::lableGlass_png, ZivResorArt::lableGlass_pngSize);
        break;
    case ZivContLampH:
    case ZivContLampV:
        pictures[0] = loadZivArt(ZivButArt::iLed_round_off_png, ZivButArt::iLed_round_off_pngSize);
        pictures[1] = loadZivArt(ZivButArt::iLed_round_white_png, ZivButArt::iLed_round_white_pngSize);
        break;
    case ZivContSlider:
        pictures[0] = loadZivArt(slider_led_off_png, slider_led_off_pngSize);
        pictures[1] = loadZivArt(slider_ind_on_png, slider_ind_on_pngSize);
        litLamps = juce::Image(juce::Image::ARGB, 6, lampPitch * (lampCount - 1) + lampHeight, true);
        {
            // The image is 11 * 10 + 12 = 122 high. Lamp 0 goes in at y 110 and lamp 10 at y 0,
            // each covering the top row of the one below. The inner scope ends the drawing context
            // before the image is used.
            juce::Graphics g(litLamps);
            for (int i = 0; i < lampCount; ++i)
                g.drawImageAt(pictures[1], 0, litLamps.getHeight() - lampHeight - lampPitch * i);
        }
        break;
    case ZivContPushButton:
        pictures[0] = loadZivArt(ZivButArt::button_up_l_png, ZivButArt::button_up_l_pngSize);
        pictures[1] = loadZivArt(ZivButArt::button_up_r_png, ZivButArt::button_up_r_pngSize);
        pictures[2] = loadZivArt(ZivButArt::button_dn_l_png, ZivButArt::button_dn_l_pngSize);
        break;
    case ZivContMixerFX:
        pictures[0] = loadZivArt(fxslotSm_png, fxslotSm_pngSize);
        break;
    case ZivContMultiState:
        pictures[0] = loadZivArt(comButUp_png, comButUp_pngSize);
        pictures[1] = loadZivArt(comButDn_png, comButDn_pngSize);
        break;
    default:
        break;
    }
}

void ZivCont::setDomainParam(int i, int g, int s)
{
    id = i;
    group = g;
    sub = s;
}

void ZivCont::SetTheme(int theme)
{
    if (theme == 80)
    {
        textColour = 0xAACACACA;
        return;
    }
    textColour = 0xDDFFFFFF;
    valueColour = 0xFFFFFFFF;
}

void ZivCont::SetBackground(const juce::Image& parent)
{
    // An image needs at least one pixel each way, so a control without a size keeps its old
    // background.
    if (getWidth() < 1 || getHeight() < 1) return;
    background = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true);
    juce::Graphics g(background);
    // Shifting the parent's picture by the control's own position brings the part beneath it to
    // the origin. The copy fits only the current bounds, so it has to be taken again after the
    // control is moved or scaled.
    g.drawImageAt(parent, -getX(), -getY());
    hasBackground = true;
    setOpaque(true);
}

void ZivCont::ScaleMe(float s)
{
    scale = s;
    // Dropping the cached track makes the next paint build it again at the new scale.
    sliderTrack = {};
    setBounds((area * s).toNearestInt());
}

void ZivCont::MoveMeBy(int dx, int dy)
{
    // The offset is in unscaled units and counts from the stored area, which stays unchanged.
    // Calling this twice with 10, 0 therefore leaves the control 10 units from its home, not 20.
    setBounds((area.translated(static_cast<float>(dx), static_cast<float>(dy)) * scale).toNearestInt());
}

void ZivCont::ValueChanged(int v, const juce::String& text)
{
    // Over 0 to 127 a value of 64 puts the slider at 1 + 63 * 109 / 127 = 55 and the knob at frame
    // 32. The full value gives 300 / 4.68, rounded to frame 64. An empty range falls back to the
    // lowest position instead of dividing by zero.
    value = Clamp(v);
    const int range = maximum - minimum;
    if (type == ZivContSlider)
        // Thumb top 1 at the maximum, 110 at the minimum; in whole numbers, so
        // that the ends land exactly.
        sliderPos = range > 0 ? 1 + (maximum - value) * static_cast<int>(travel) / range : 110;
    if (type == ZivContKnob)
        knobFrame =
            range > 0 ? juce::jlimit(0, 64, juce::roundToInt(300.0 * (value - minimum) / (range * 4.68))) : 0;
    valueText = text;
    repaint();
}

void ZivCont::Format_Message(int code, int v)
{
    // The word is queued before the signal. Change messages are delivered later and may be merged,
    // so one callback can find several words waiting.
    events.add(MakeEventWord(code, id, group, sub, v));
    sendChangeMessage();
}

// ---- gestures ---------------------------------------------------------------

void ZivCont::mouseEnter(const juce::MouseEvent&)
{
    if (reportHover) Format_Message(ZivContCode::enter, 0);
}

void ZivCont::mouseExit(const juce::MouseEvent&)
{
    if (reportHover) Format_Message(ZivContCode::exit, 0);
}

void ZivCont::mouseDown(const juce::MouseEvent& e)
{
    downX = e.x;
    downY = e.y;
    switch (type)
    {
    case ZivContValueBox:
    case ZivContStepBox:
        // Only the box below the caption answers.
        armed = static_cast<float>(e.y) > 10.0f * scale;
        break;
    case ZivContLampH:
    case ZivContLampV:
    case ZivContPushButton:
        // The word is posted on the press; `armed` then only holds the pressed look until the
        // release.
        Toggle();
        armed = true;
        repaint();
        break;
    case ZivContMultiState:
        // A press only arms the key. The step is posted on release.
        armed = true;
        repaint();
        break;
    case ZivContKnob:
        StartDrag();
        break;
    case ZivContSlider:
    case ZivContDrawbar:
        StartDrag();
        repaint();
        break;
    default:
        break;
    }
}

void ZivCont::StartDrag()
{
    dragging = true;
    dragStartValue = value;
    // Starting the proposal at the shown value means that a press without movement posts nothing.
    proposed = value;
}

void ZivCont::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    switch (type)
    {
    case ZivContKnob:
    {
        const int dx = e.x - downX, dy = e.y - downY;
        // Right and up both raise the value. The two axes are divided and truncated separately: 30
        // pixels right and 15 up give 2 + 1 = 3 steps, while 14 pixels on each axis give none.
        // Larger knobs move one unit per knobSpeed pixels, so knobSpeed must not be zero.
        if (maximum <= smallKnobMaximum)
            DragTo(dragStartValue + dx / knobPixelsPerStep - dy / knobPixelsPerStep);
        else
            DragTo(dragStartValue - static_cast<int>(static_cast<float>(dy) / knobSpeed) -
                   static_cast<int>(static_cast<float>(-dx) / knobSpeed));
        break;
    }
    case ZivContSlider:
    {
        // With a caption the thumb lies 14 pixels lower.
        const float y = static_cast<float>(e.y) - (hasCaption ? 14.0f * scale : 0.0f);
        // The pointer holds the thumb by its middle, 20 pixels below its top. At scale 1, without
        // a caption and over 0 to 127, y 75 gives 127 - 64 = 63.
        DragTo(maximum - static_cast<int>((y - static_cast<float>(thumbHeight / 2)) * unitsPerPixel));
        break;
    }
    case ZivContDrawbar:
        DragTo(maximum - static_cast<int>((static_cast<float>(e.y) - 20.0f) * unitsPerPixel));
        break;
    default:
        break;
    }
}

// The comparison is with the drag's last proposal, not the value shown, which
// follows only when the owner replies: so each new value is posted once, and
// a drag back to the shown value is posted too.
void ZivCont::DragTo(int v)
{
    // Clamping before the comparison lets a drag beyond the end post the limit once and then stay
    // quiet.
    v = Clamp(v);
    if (v == proposed) return;
    proposed = v;
    Format_Message(ZivContCode::drag, v);
}

// The choice rests on the applied value, so two presses before the owner answers propose the same
// thing. A push button that has no value yet holds minimum - 1 and therefore proposes its minimum.
void ZivCont::Toggle()
{
    if (type == ZivContPushButton)
        proposed = value == minimum ? maximum : minimum;
    else
        proposed = value == 0 ? 1 : 0;
    Format_Message(ZivContCode::toggle, proposed);
}

void ZivCont::Step()
{
    // Wraps at the top: over 0 to 3, a value of 3 proposes 0. The starting value of minimum - 1
    // proposes the minimum.
    proposed = value >= maximum ? minimum : value + 1;
    Format_Message(ZivContCode::step, proposed);
}

void ZivCont::mouseUp(const juce::MouseEvent& e)
{
    // Only the height is tested, so a release to the side of the box still counts.
    const bool onBox = static_cast<float>(e.y) > 13.0f * scale;
    switch (type)
    {
    case ZivContValueBox:
        if (armed && onBox) Format_Message(ZivContCode::menu, value);
        break;
    case ZivContStepBox:
        if (armed && onBox) Step();
        break;
    case ZivContLampH:
    case ZivContLampV:
    case ZivContPushButton:
        armed = false;
        repaint();
        break;
    case ZivContMultiState:
        if (armed)
        {
            Step();
            armed = false;
            repaint();
        }
        break;
    case ZivContSlider:
    case ZivContDrawbar:
        // The thumb's shadow moves back.
        if (dragging) repaint();
        break;
    default:
        break;
    }
    // Cleared after the switch because the slider case still tests it. A repaint is only a
    // request, so the paint that follows already sees the drag as over.
    dragging = false;
    armed = false;
}

void ZivCont::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f) return;
    // One unit per wheel event, whatever the size of the turn. Unlike Step this stops at the ends,
    // where nothing is posted.
    const int v = Clamp(value + (wheel.deltaY > 0.0f ? 1 : -1));
    proposed = v;
    if (v != value) Format_Message(ZivContCode::step, v);
}
