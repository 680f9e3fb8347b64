/*
 * Turns gestures into clamped parameter values and passes them to the screen, the owner and the
 * instrument. A stepping press, a drag or a wheel move ends in Send_Change, which shows the value,
 * queues an event word and writes the edit; values from outside enter through ValueChanged or
 * setValue. InitParams has to run before InitBounds, because the type's scaling needs the range.
 * The methods share the value, the range and unitsPerPixel, from which UpdateDisplayState works
 * out the thumb position or knob frame that painting reads.
 */
#include "VlmCont.h"

#include "base/EventCodes.h"
#include "base/ObjType.h"
#include "link/MidiCntrState.h"

#include <cmath>

namespace
{
constexpr int codeChange = EventCodes::valueChanged;
constexpr int codeValueEntry = EventCodes::valueEntry;
constexpr int defaultTheme = 99;
// The vertical thumb position runs from 1 at the maximum to 110 at the minimum, the horizontal one
// from 10 to 119.
constexpr int sliderTravel = 109;
constexpr int sliderThumb = 41;
constexpr int horizontalStart = 10;

bool asksForOverlay(int type)
{
    return type == VlmValueBox || type == VlmValueText || type == VlmObjLabel || type == VlmValueBoxAlt;
}

bool steps(int type)
{
    switch (type)
    {
    case VlmLedRow:
    case VlmSwitch:
    case VlmLabelBox:
    case VlmLedButton:
    case VlmMainSec:
    case VlmPrePost:
    case VlmLedColumn:
    case VlmButtonPair:
        return true;
    default:
        return false;
    }
}

// The quotient truncated toward zero, in single precision.
int truncatedSteps(int pixels, float step)
{
    // With a step of 15, moves of up to 14 pixels either way give 0 and -20 gives -1, so a small
    // tremor of the pointer changes nothing.
    return static_cast<int>(static_cast<float>(pixels) / step);
}
} // namespace

VlmCont::VlmCont(MidiCntrState& s) : state(s) {}

VlmCont::~VlmCont() = default;

void VlmCont::InitParams(int i, const juce::String& c, int min, int max, int code)
{
    id = static_cast<juce::uint8>(i);
    caption = c;
    minimum = min;
    maximum = max;
    parDesCode = code;
    // Set directly, without a redraw or an event word; a thumb or knob frame is placed later by
    // setMinMax.
    value = min;
}

void VlmCont::setDomainQAR(int d, int g, int ch, int p, int b, int it, int pa)
{
    group = static_cast<juce::uint16>(g);
    address = {static_cast<juce::uint8>(ch), static_cast<juce::uint8>(d),  static_cast<juce::uint8>(p),
               static_cast<juce::uint8>(b),  static_cast<juce::uint8>(it), static_cast<juce::uint8>(pa)};
}

void VlmCont::InitBounds(int x, int y, int w, int h, int t)
{
    bounds = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    // The type must be set before the three calls below, as each of them switches on it.
    // InitializeMe also reads the unscaled bounds to place the horizontal track.
    type = t;
    scaledX = x;
    scaledY = y;
    SetTheme(defaultTheme);
    setMinMax(minimum, maximum);
    InitializeMe();
    setBounds(x, y, w, h);
}

void VlmCont::setMinMax(int min, int max)
{
    minimum = min;
    maximum = max;
    // Short ranges need 15 pixels of drag for each unit; a larger maximum leaves dragStep as it
    // was.
    if (max <= 14) dragStep = 15.0f;
    const float range = static_cast<float>(Range());
    switch (type)
    {
    case VlmKnob:
        knobFrame = 0;
        unitsPerPixel = range;
        break;
    case VlmSliderV:
        thumbSize = sliderThumb;
        unitsPerPixel = range / static_cast<float>(sliderTravel);
        // A range of zero width has no scale: its thumb rests at the minimum end.
        sliderPos = Range() > 0 ? static_cast<int>(range / unitsPerPixel + 1.0f) : sliderTravel + 1;
        break;
    case VlmSliderH:
        thumbSize = sliderThumb;
        unitsPerPixel = range / static_cast<float>(sliderTravel);
        sliderPos = horizontalStart;
        break;
    case VlmKnobBare:
        knobFrame = 2;
        break;
    case VlmTouchBox:
        // The touch box's value colour depends on the range, so a new range applies the default
        // theme again.
        SetTheme(defaultTheme);
        break;
    default:
        break;
    }
}

void VlmCont::ScaleMe(float factor)
{
    // The bounds stay unscaled, so repeated calls do not compound: each factor applies to the
    // original layout.
    scale = factor;
    scaledX = static_cast<int>(bounds.getX() * factor);
    scaledY = static_cast<int>(bounds.getY() * factor);
    setBounds(scaledX, scaledY, static_cast<int>(bounds.getWidth() * factor),
              static_cast<int>(bounds.getHeight() * factor));
}

void VlmCont::SetBackground(const juce::Image& parentImage)
{
    hasBackground = true;
    setOpaque(true);
    // The size is held to at least one pixel a side, because an image cannot be empty. The copy is
    // taken at the control's current position and size, so it has to be made again after a move or
    // a ScaleMe.
    background = juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), true);
    juce::Graphics g(background);
    g.drawImage(parentImage, 0, 0, getWidth(), getHeight(), getX(), getY(), getWidth(), getHeight());
}

int VlmCont::Clamp(int v) const
{
    // The minimum is applied last, so an inverted range gives the minimum.
    return juce::jmax(juce::jmin(v, maximum), minimum);
}

void VlmCont::ValueChanged(int v)
{
    v = Clamp(v);
    // An equal value ends here, with no new thumb position and no redraw.
    if (v == value) return;
    value = v;
    UpdateDisplayState();
    repaint();
}

void VlmCont::UpdateDisplayState()
{
    // Ranges of zero width (or inverted ones) have no scale to place a
    // thumb or a knob frame on: they keep the minimum end. So does a slider
    // whose range was widened without setMinMax, until it is scaled.
    const bool scaled = Range() > 0 && (type == VlmKnob || unitsPerPixel > 0.0f);
    switch (type)
    {
    case VlmSliderH:
        // For 0 to 127 a unit is about 0.86 pixels: value 64 gives 54.9 + 10, cut to 64.
        sliderPos = scaled ? static_cast<int>(static_cast<float>(value - minimum) / unitsPerPixel +
                                              static_cast<float>(horizontalStart))
                           : horizontalStart;
        break;
    case VlmSliderV:
        // Measured down from the maximum, as y grows downwards: value 64 of 0 to 127 gives 63 /
        // 1.165 + 1, cut to 55.
        sliderPos = scaled ? static_cast<int>(static_cast<float>(maximum - value) / unitsPerPixel + 1.0f)
                           : sliderTravel + 1;
        break;
    case VlmKnob:
    {
        if (!scaled)
        {
            knobFrame = 0;
            break;
        }
        const double range = Range();
        // The value's share of the range is spread over 300 and divided by 4.68 to give a frame.
        // Value 64 of 0 to 127 gives 151.2 / 4.68 = 32.3, frame 32; the maximum gives 64.1 and is
        // held to 64.
        const double f = (300.0 - (range - (value - minimum)) * (300.0 / range)) / 4.68;
        knobFrame = f < 0.0 ? 0 : static_cast<int>(std::nearbyint(juce::jmin(f, 64.0)));
        break;
    }
    default:
        break;
    }
}

void VlmCont::setValue(int v, bool notify, bool send)
{
    ValueChanged(v);
    if (notify) Format_Message(codeChange);
    if (send) UpdateSTATE();
}

void VlmCont::GET_VALUE_MULTI(int zone)
{
    // Without a setup edit buffer the read returns the current value, so nothing changes.
    // ValueChanged is used so that showing a stored value never writes it back.
    ValueChanged(state.road.Read(
        [&]
        {
            return state.qn8.multiEdit != nullptr ? state.qn8.multiEdit->r_MULTI_PAR_VALUE(group, zone, id)
                                                  : value;
        }));
}

juce::String VlmCont::ValCap() const
{
    return state.road.Read(
        [&]
        {
            auto text = state.qn8.GetParDes(parDesCode, value);
            // A user's program or setup the bank files lack bears the name
            // the instrument gave when asked about it.
            const int type = parDesCode == 2100 ? ObjType::program : parDesCode == 2800 ? ObjType::setup : 0;
            const auto* store = state.qn8.StoreOfType(type);
            if (store != nullptr && value > 0 && !store->ItemExists(value))
                text << state.seenSlots.At(type, value).name;
            return text;
        });
}

void VlmCont::getDecriptions(juce::StringArray& texts, juce::Array<int>& values) const
{
    texts.clear();
    values.clear();
    // Codes from 2000 up take their list texts from the next code, 2100 from 2101, while ValCap
    // uses the code unchanged.
    const int code = parDesCode > 1999 ? parDesCode + 1 : parDesCode;
    state.road.Read(
        [&]
        {
            // The 64-bit counter lets the loop end even when the maximum is the largest int, where
            // an int counter would overflow.
            for (juce::int64 v = minimum; v <= maximum; ++v)
            {
                const auto text = state.qn8.GetParDes(code, static_cast<int>(v));
                // A value without text is left out of both arrays, so equal indexes always belong
                // together.
                if (text.isEmpty()) continue;
                texts.add(text);
                values.add(static_cast<int>(v));
            }
        });
}

void VlmCont::setiPadCntr()
{
    // The word goes into the queue before the message. Change messages are asynchronous and may
    // merge, so the owner must take the words from the queue rather than count messages.
    eventQueue.add(MakeEventWord(codeValueEntry, id, 0, address.channel, 0));
    sendChangeMessage();
}

void VlmCont::Format_Message(int code)
{
    eventQueue.add(MakeEventWord(code, id, group, address.channel, value));
    sendChangeMessage();
}

void VlmCont::mouseDown(const juce::MouseEvent& e)
{
    if (displayOnly)
    {
        // The owner still hears of the press, but no word is queued and no value changes.
        sendChangeMessage();
        return;
    }
    downX = e.x;
    downY = e.y;
    if (asksForOverlay(type))
    {
        // A range of 0 to 3 has four values and is stepped in place; 0 to 4 asks for the overlay.
        if (Range() > 3)
            setiPadCntr();
        else
            Toggle();
        return;
    }
    if (steps(type))
    {
        Toggle();
        return;
    }
    switch (type)
    {
    case VlmKnob:
    case VlmKnobBare:
        dragging = true;
        dragStartValue = value;
        break;
    case VlmSliderV:
        dragging = true;
        dragStartValue = value;
        repaint();
        break;
    case VlmSliderH:
        downX = e.x - trackLeft;
        dragging = true;
        dragStartValue = value;
        repaint();
        break;
    case VlmTouchBox:
        if (Range() <= 3)
        {
            // Dragging stays false here, so moving the pointer after the step does nothing more.
            Toggle();
            break;
        }
        dragging = true;
        dragStartValue = value;
        repaint();
        break;
    default:
        break;
    }
}

void VlmCont::Toggle()
{
    // The ends set the direction for the values between them: 0 to 2 steps 0, 1, 2, 1, 0. A
    // two-value range simply flips, and where minimum and maximum are equal the clamp in
    // Send_Change stops the step.
    if (value == minimum)
    {
        Send_Change(value + 1);
        toggleUp = true;
    }
    else if (value == maximum)
    {
        Send_Change(value - 1);
        toggleUp = false;
    }
    else
    {
        Send_Change(toggleUp ? value + 1 : value - 1);
        repaint();
    }
}

void VlmCont::mouseDrag(const juce::MouseEvent& e)
{
    if (displayOnly || !dragging) return;
    switch (type)
    {
    case VlmKnob:
    case VlmTouchBox:
    {
        // A step a screen set to nothing would divide by zero: one pixel per unit then.
        const float step = dragStep > 0.0f ? dragStep : 1.0f;
        // Counted from the value at the press, so returning the pointer there restores it. With a
        // step of 15 and a start of 5, 30 pixels up and 15 right give 5 + 2 + 1 = 8.
        Send_Change(dragStartValue - truncatedSteps(e.y - downY, step) + truncatedSteps(e.x - downX, step));
        break;
    }
    case VlmSliderV:
        // The value comes from the pointer's place, not from the start value, with half the thumb
        // taken off so that its middle follows. For 0 to 127, y = 75 gives 55 x 1.165, cut to 64,
        // and so 127 - 64 = 63.
        Send_Change(maximum - static_cast<int>(static_cast<float>(e.y - thumbSize / 2) * unitsPerPixel));
        break;
    case VlmSliderH:
        Send_Change(static_cast<int>(static_cast<float>(minimum) +
                                     static_cast<float>((e.x - trackLeft) - thumbSize / 2) * unitsPerPixel));
        break;
    default:
        break;
    }
}

void VlmCont::mouseUp(const juce::MouseEvent&)
{
    if (!displayOnly) dragging = false;
}

void VlmCont::mouseDoubleClick(const juce::MouseEvent&)
{
    setiPadCntr();
}

// A display-only control shows another object's value (a setup browsed for
// import, a field the screen does not let change): no gesture may send it,
// and the wheel goes on to what holds it.
void VlmCont::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (displayOnly)
    {
        juce::Component::mouseWheelMove(e, wheel);
        return;
    }
    // Only the sign of the movement counts: each wheel event moves the value by one unit, however
    // large its delta.
    if (wheel.deltaY > 0.0f)
        Send_Change(value + 1);
    else if (wheel.deltaY < 0.0f)
        Send_Change(value - 1);
}

void VlmCont::Send_Change(int v)
{
    // Clamping comes before the comparison, so pushing past an end posts and writes nothing: at
    // 127 a step to 128 becomes 127 again. The value must be stored before the two calls at the
    // end, since both read it from the member.
    v = Clamp(v);
    if (v == value) return;
    ValueChanged(v);
    Format_Message(codeChange);
    UpdateSTATE();
}

void VlmCont::UpdateSTATE()
{
    const auto& a = address;
    // A control with domain 0 still shows its value and posts its words, but writes nothing.
    if (a.domain == 0) return;
    const auto exception = static_cast<juce::uint8>(exceptionKind);
    // The write carries just the low byte of the group, while Format_Message passes the whole
    // number.
    const auto groupByte = static_cast<juce::uint8>(group & 0xFF);
    state.EditParameter(exception, a.domain, groupByte, a.channel, a.part, a.block, a.item, a.param, value);
    if (!useMultiExceptions) return;
    // Switch rows send the edit twice; a destination of items 3-8 and 12-16 goes to param 1 the second time.
    const bool paired = a.block == 3 && ((a.item >= 3 && a.item <= 8) || (a.item >= 12 && a.item <= 16));
    // Block 3, item 5, param 0 is written to param 0 and then to param 1; item 9 is written twice
    // to the same param.
    const juce::uint8 second = paired && a.param == 0 ? 1 : a.param;
    state.EditParameter(exception, a.domain, groupByte, a.channel, a.part, a.block, a.item, second, value);
}
