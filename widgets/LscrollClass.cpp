/*
 * Turns mouse and wheel input into a scroll position, a velocity band or a touch strip value, and
 * paints the bar to match. InitBounds has to come first, as it picks the mode and sets the size
 * that the painting and dragging code reads. A press notes where it began and the value at that
 * moment, and a drag works out each new value from those or from the pointer itself. The setters
 * limit the value and send the change message.
 */
#include "widgets/LscrollClass.h"

#include <algorithm>

namespace
{
// ImageCache keeps the decoded picture, so several bars share one copy of the art.
juce::Image loadScrollArt(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace

LscrollClass::LscrollClass()
{
    setOpaque(true);
}

// The size is kept a second time as floats in bounds, which the painting and hit tests use; a
// later setBounds alone does not update it. A touch strip gets no range here and keeps the minimum
// and maximum its owner sets.
void LscrollClass::InitBounds(int x, int y, int w, int h, int m, int horiz)
{
    mode = m;
    horizontal = horiz;
    bounds = juce::Rectangle<int>(x, y, w, h).toFloat();
    setBounds(x, y, w, h);
    if (mode == SCROLL_BAR)
    {
        if (horizontal != 0)
        {
            arrowStart = loadScrollArt(left_hor_png, left_hor_pngSize);
            arrowEnd = loadScrollArt(right_hor_png, right_hor_pngSize);
            thumb = loadScrollArt(thumb_hor_png, thumb_hor_pngSize);
            // Both sizes are measured along the bar, because Step() takes them off its length.
            arrowSize = arrowStart.getWidth();
            thumbLength = thumb.getWidth();
        }
        else
        {
            arrowStart = loadScrollArt(top_ver_png, top_ver_pngSize);
            arrowEnd = loadScrollArt(bottom_ver_png, bottom_ver_pngSize);
            thumb = loadScrollArt(thumb_ver_png, thumb_ver_pngSize);
            arrowSize = arrowStart.getHeight();
            thumbLength = thumb.getHeight();
        }
    }
    else if (mode == VELOCITY_RANGE)
    {
        arrowSize = 0;
        bandBackground = 0xff000000;
        bandFrame = 0x88555555;
        bandFill = 0x55cccccc;
        minimum = 0;
        maximum = 127;
    }
}

// Sends no change message, so an owner can call it while answering one without starting a loop.
void LscrollClass::setVelScroll(int low, int high)
{
    velLow = low;
    velHigh = high;
    if (mode != TOUCH_STRIP) repaint();
}

void LscrollClass::Increase(int n)
{
    SetPosition(std::clamp(position + n, 0, std::max(0, maximum)));
}

// The second comparison catches a request that limits back to the present value: at position 100
// of 100, asking for 110 neither repaints nor sends a message.
void LscrollClass::SetPosition(int v)
{
    if (v == position) return;
    v = std::clamp(v, 0, std::max(0, maximum));
    if (v == position) return;
    position = v;
    if (mode != TOUCH_STRIP) repaint();
    sendChangeMessage();
}

// v is the wanted upper edge, and the lower edge follows at the same distance. With a band of 20
// to 60 and maximum 127, asking for 30 gives 0 to 40 and asking for 150 gives 87 to 127.
void LscrollClass::SetVelScrollPosition(int v)
{
    if (v == velHigh) return;
    const int width = velHigh - velLow;
    v = std::min(std::max(v, width), maximum);
    velHigh = v;
    velLow = v - width;
    sendChangeMessage();
}

void LscrollClass::SetTouchValue(int v)
{
    if (v == position) return;
    // The inner max keeps the limits in order for std::clamp, which needs the upper one not to be
    // below the lower.
    position = std::clamp(v, minimum, std::max(minimum, maximum));
    sendChangeMessage();
}

// A bar 252 pixels long with arrows of 16, a thumb of 20 and maximum 100 leaves 252 - 20 - 32 =
// 200 pixels, so 2 per unit. A result of 0 holds the thumb at the start and makes mouseDrag give
// up before dividing.
float LscrollClass::Step() const
{
    if (maximum <= 0) return 0.0f;
    const float travel = Length() - static_cast<float>(thumbLength) - 2.0f * static_cast<float>(arrowSize);
    return travel > 0.0f ? travel / static_cast<float>(maximum) : 0.0f;
}

void LscrollClass::mouseDown(const juce::MouseEvent& e)
{
    press = {e.x, e.y};
    if (mode == VELOCITY_RANGE)
    {
        // In this mode position only holds the upper edge as it was at the press, for mouseDrag to
        // count from.
        position = velHigh;
        dragging = true;
        return;
    }
    if (mode == TOUCH_STRIP)
    {
        // Here the roles are swapped: velHigh holds the position at the press.
        velHigh = position;
        dragging = true;
        return;
    }

    dragging = false;
    state = 7;
    // First pixel of the thumb. With 2 pixels per unit, arrows of 16 and position 30 it is 16 + 60
    // = 76, and a thumb of 20 reaches to 96.
    const int lead = static_cast<int>(static_cast<float>(arrowSize) + static_cast<float>(position) * Step());
    const float w = bounds.getWidth(), h = bounds.getHeight();
    if (horizontal != 0)
    {
        const float x = static_cast<float>(e.x);
        // The arrow zones are as long as the bar is thick, whatever the size of the arrow
        // pictures. Between them, a press beside the thumb pages and a press on it starts a drag.
        if (x < h)
            Increase(-1);
        else if (x > w - h)
            Increase(+1);
        else if (e.x < lead)
            Increase(-pageStep);
        else if (e.x > lead + thumbLength)
            Increase(+pageStep);
        else
            dragging = true;
    }
    else
    {
        const float y = static_cast<float>(e.y);
        // The arrows of a vertical bar move by a page.
        if (y < w)
            Increase(-pageStep);
        else if (y > h - w)
            Increase(+pageStep);
        else if (e.y < lead)
            Increase(-pageStep);
        else if (e.y > lead + thumbLength)
            Increase(+pageStep);
        else
            dragging = true;
    }
}

void LscrollClass::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    state = 7;
    const float h = bounds.getHeight();
    const float perUnit = maximum > 0 ? h / static_cast<float>(maximum) : 0.0f;
    switch (mode)
    {
    case SCROLL_BAR:
    {
        const float step = Step();
        if (step <= 0.0f) return;
        // Puts the middle of the thumb under the pointer. With a thumb of 20, arrows of 16 and 2
        // pixels per unit, a pointer at 106 gives 106 - 10 - 16 = 80, which is position 40.
        const int along = (horizontal != 0 ? e.x : e.y) - thumbLength / 2 - arrowSize;
        SetPosition(static_cast<int>(static_cast<float>(along) / step));
        break;
    }
    case VELOCITY_RANGE:
        if (perUnit <= 0.0f) return;
        // Dragging up raises the band. At height 254 and maximum 127 a unit is 2 pixels, so going
        // from 100 up to 80 adds 10 to the upper edge.
        SetVelScrollPosition(position - static_cast<int>(static_cast<float>(e.y - press.y) / perUnit));
        break;
    case TOUCH_STRIP:
        if (horizontal != 0)
        {
            // One unit per `maximum` pixels; dragging right raises the value.
            if (maximum == 0) return;
            // The division is in whole numbers and drops the rest: with maximum 10, a drag 35
            // pixels to the right adds 3.
            SetTouchValue(velHigh - (press.x - e.x) / maximum);
        }
        else
        {
            if (perUnit <= 0.0f) return;
            // Unlike the velocity band, dragging down raises the value.
            SetTouchValue(velHigh - static_cast<int>(static_cast<float>(press.y - e.y) / perUnit));
        }
        break;
    default:
        break;
    }
}

// The message goes out even when nothing moved, so the listener learns of the release from state
// 6.
void LscrollClass::mouseUp(const juce::MouseEvent&)
{
    state = 6;
    sendChangeMessage();
}

// The top is first rounded to the nearest row. With rows of 20 and top 47 the nearest row is 2, so
// a notch down gives 60 and a notch up gives 20. The limit may stop between rows.
int LscrollClass::WheelTop(int top, int rowPitch, int maximum, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f || rowPitch <= 0) return top;
    const int row = (top + rowPitch / 2) / rowPitch + (wheel.deltaY > 0.0f ? -1 : 1);
    return juce::jlimit(0, juce::jmax(0, maximum), row * rowPitch);
}

void LscrollClass::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (mode == TOUCH_STRIP && horizontal == 0)
    {
        juce::Component::mouseWheelMove(e, wheel);
        return;
    }
    state = 7;
    if (wheel.deltaY > 0.0f)
        Increase(+1);
    else if (wheel.deltaY < 0.0f)
        Increase(-1);
}

void LscrollClass::paint(juce::Graphics& g)
{
    // The constructor declares the component opaque, so the whole area has to be filled.
    g.fillAll(juce::Colour(0xff191919));
    const float w = bounds.getWidth(), h = bounds.getHeight();
    switch (mode)
    {
    case TOUCH_STRIP:
        g.setColour(juce::Colour(0x22000000));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 10.0f);
        g.setColour(juce::Colour(0xff000000));
        g.drawRoundedRectangle(getLocalBounds().toFloat(), 10.0f, 1.0f);
        break;
    case VELOCITY_RANGE:
    {
        // High values lie at the top. At height 254 a unit is 2 pixels, so with maximum 127 a band
        // of 20 to 100 is filled from 54 to 214.
        const float f = h / 127.0f;
        const int W = static_cast<int>(w), H = static_cast<int>(h);
        g.setColour(juce::Colour(bandBackground));
        g.fillRect(0, 0, W, H);
        g.setColour(juce::Colour(bandFrame));
        g.drawRect(0, 0, W, H, 2);
        const int top = static_cast<int>(static_cast<float>(maximum - velHigh) * f);
        const int bottom = static_cast<int>(static_cast<float>(maximum - velLow) * f);
        g.setColour(juce::Colour(bandFill));
        g.fillRect(0, top, W, bottom - top);
        break;
    }
    case SCROLL_BAR:
        PaintScrollBar(g);
        break;
    default:
        break;
    }
}

void LscrollClass::PaintScrollBar(juce::Graphics& g) const
{
    const float w = bounds.getWidth(), h = bounds.getHeight();
    const int thumbAt = static_cast<int>(static_cast<float>(position) * Step());
    if (horizontal != 0)
    {
        g.drawImageAt(arrowStart, 0, 0);
        g.drawImageAt(arrowEnd, static_cast<int>(w - static_cast<float>(arrowSize)), 0);
        const int trackWidth = static_cast<int>(w - 2.0f * static_cast<float>(arrowSize));
        if (trackWidth <= 0 || thumb.getHeight() <= 0) return;
        // The thumb is drawn into a picture of the track alone, so thumbAt counts from the end of
        // the first arrow and the thumb cannot spill over the arrows.
        juce::Image track(juce::Image::ARGB, trackWidth, thumb.getHeight(), true);
        {
            juce::Graphics t(track);
            t.fillAll(juce::Colour(0xff808080));
            t.drawImageAt(thumb, thumbAt, 0);
        }
        g.drawImageAt(track, arrowSize, 0);
        return;
    }

    const int width = getWidth();
    // The vertical art is stretched to the width of the component, while the horizontal art is
    // drawn at its own size.
    g.drawImage(arrowStart, 0, 0, width, arrowSize, 0, 0, arrowStart.getWidth(), arrowStart.getHeight());
    g.drawImage(arrowEnd, 0, static_cast<int>(h - static_cast<float>(arrowSize)), width, arrowSize, 0, 0,
                arrowEnd.getWidth(), arrowEnd.getHeight());
    const int trackHeight = static_cast<int>(h - 2.0f * static_cast<float>(arrowSize));
    if (trackHeight <= 0 || thumb.getWidth() <= 0) return;
    juce::Image track(juce::Image::ARGB, thumb.getWidth(), trackHeight, true);
    {
        juce::Graphics t(track);
        t.setColour(juce::Colours::black);
        t.drawRect(track.getBounds(), 1);
        t.fillAll(juce::Colour(0x55555555));
        t.drawImage(thumb, 0, thumbAt, thumb.getWidth(), thumbLength, 0, 0, thumb.getWidth(),
                    thumb.getHeight());
    }
    g.drawImage(track, 0, arrowSize, width, trackHeight, 0, 0, track.getWidth(), track.getHeight());
}
