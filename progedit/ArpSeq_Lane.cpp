/*
 * Holds a lane's step values, draws them as cells and turns mouse drags into parameter edits. A
 * drag goes through sendStep, which stores by way of setValue and then hands the held value to the
 * state; Update_ARR and setValue alone store without sending. Painting composes one cell at a time
 * in a shared image, where the subclass hooks draw what differs between lanes.
 */
#include "progedit/ArpSeq_Lane.h"

#include "link/MidiCntrState.h"
#include "progedit/ArpContext.h"

#include <cmath>

namespace
{
constexpr juce::uint32 cellFrame = 0xff414141;
constexpr juce::uint32 boxFill = 0xff404040;
constexpr juce::uint32 boxFrame = 0xff8c8c8c;
constexpr juce::uint32 textColour = 0xfff5f5f5;
} // namespace

ArpSeq_Lane::ArpSeq_Lane(MidiCntrState& s, int min, int max, int p, int scale)
    : minimum(min), maximum(max), param(p), state(s), dragScale(scale)
{
    setOpaque(true);
}

void ArpSeq_Lane::initialize()
{
    setVisible(true);
    values.fill(0);
}

int ArpSeq_Lane::clamp(int v) const
{
    return juce::jlimit(minimum, maximum, v);
}

int ArpSeq_Lane::value(int step) const
{
    return step >= 0 && step < maxSteps ? values[static_cast<size_t>(step)] : 0;
}

// The values need no repaint of their own, since setNumberOfSteps repaints the whole lane. With n
// at 70 and 10 values given, 10 are stored and the count becomes 64.
void ArpSeq_Lane::Update_ARR(int n, const juce::Array<int>& given)
{
    const int stored = juce::jmin(n, maxSteps, given.size());
    for (int j = 0; j < stored; ++j) values[static_cast<size_t>(j)] = clamp(given[j]);
    setNumberOfSteps(n);
}

void ArpSeq_Lane::setNumberOfSteps(int n)
{
    stepCount = juce::jlimit(0, maxSteps, n);
    repaint();
}

void ArpSeq_Lane::setValue(int step, int v)
{
    if (step < 0 || step >= maxSteps) return;
    auto& held = values[static_cast<size_t>(step)];
    v = clamp(v);
    if (v == held) return;
    held = v;
    // The comparison is with what the cell last showed, so a value that returns to it before the
    // next paint asks for no further repaint.
    if (v != painted[static_cast<size_t>(step)]) repaint(stepWidth * step, 0, stepWidth, getHeight());
}

void ArpSeq_Lane::sendStep(int step, int v, bool store)
{
    if (step < 0 || step >= maxSteps) return;
    if (store) setValue(step, v);
    const ArpContext c(state);
    // The held value goes out, not v: 130 dragged onto a lane that ends at 100 is sent as 100.
    state.EditParameter(0, static_cast<juce::uint8>(c.domain()), stepGroup,
                        static_cast<juce::uint8>(c.channel()), static_cast<juce::uint8>(c.part()),
                        static_cast<juce::uint8>(c.block()), static_cast<juce::uint8>(step),
                        static_cast<juce::uint8>(param), value(step));
}

void ArpSeq_Lane::SetPosition(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
    cell = juce::Image(juce::Image::RGB, stepWidth, juce::jmax(1, h), true);
}

void ArpSeq_Lane::mouseDown(const juce::MouseEvent& e)
{
    // Disarming first keeps the drags after a press that picked no step from editing the step of
    // an earlier press.
    armed = false;
    if (collapsed)
    {
        sendChangeMessage();
        return;
    }
    press = {e.x, e.y};
    const int step = e.x / stepWidth;
    // Division rounds towards zero, so x from -53 to -1 would count as step 0 without its own
    // test.
    if (e.x < 0 || step >= stepCount) return;
    dragStep = step;
    pressValue = value(step);
    armed = true;
}

void ArpSeq_Lane::mouseDrag(const juce::MouseEvent& e)
{
    if (!armed) return;
    // Up and right raise the value: the lane's travel spans the range, scaled
    // by the lane's factor, and every 4 pixels sideways add one.
    const double perUnit =
        (getHeight() - valueBoxHeight) / static_cast<double>(maximum - minimum) * dragScale;
    // Measured from the press, not from the last event, so rounding does not add up. In a lane 274
    // high with a range of 254 and a factor of 4, 4 pixels up add one.
    const double up = perUnit != 0.0 ? (press.y - e.y) / perUnit : 0.0;
    const int sideways = (press.x - e.x) / 4;
    sendStep(dragStep, static_cast<int>(std::trunc(pressValue + up - sideways)), true);
}

void ArpSeq_Lane::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    const int first = juce::jmax(0, clip.getX() / stepWidth);
    const int last = juce::jmin(stepCount, clip.getRight() / stepWidth + 1);
    if (cell.isNull() || cell.getHeight() != getHeight())
        cell = juce::Image(juce::Image::RGB, stepWidth, juce::jmax(1, getHeight()), true);
    for (int step = first; step < last; ++step)
    {
        {
            // The inner block ends this Graphics before the cell is drawn to the lane and reused
            // for the next step.
            juce::Graphics cg(cell);
            paintCell(cg, step);
        }
        g.drawImageAt(cell, stepWidth * step, 0);
    }
}

void ArpSeq_Lane::paintCell(juce::Graphics& g, int step)
{
    const int h = getHeight();
    const int v = value(step);
    painted[static_cast<size_t>(step)] = v;
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(cellFrame));
    g.drawRect(0, 0, stepWidth, h);
    if (!collapsed) paintExpanded(g, v, h);
    paintAlways(g, v, h);
    g.setColour(juce::Colour(boxFill));
    g.fillRect(1, h - valueBoxHeight, 52, valueBoxHeight);
    g.setColour(juce::Colour(boxFrame));
    g.drawRect(1, h - valueBoxHeight, 52, valueBoxHeight);
    g.setColour(juce::Colour(textColour));
    g.setFont(juce::Font("Arial", valueFontSize(), juce::Font::plain));
    g.drawText(valueText(v), 0, h - valueBoxHeight, stepWidth, valueBoxHeight, juce::Justification::centred,
               false);
}

void ArpSeq_Lane::framedBox(juce::Graphics& g, juce::Rectangle<int> r, juce::uint32 fill, juce::uint32 frame)
{
    g.setColour(juce::Colour(fill));
    g.fillRect(r);
    g.setColour(juce::Colour(frame));
    g.drawRect(r);
}

void ArpSeq_Lane::framedEllipse(juce::Graphics& g, juce::Rectangle<int> r, juce::uint32 fill,
                                juce::uint32 frame)
{
    g.setColour(juce::Colour(fill));
    g.fillEllipse(r.toFloat());
    g.setColour(juce::Colour(frame));
    g.drawEllipse(r.toFloat(), 1.0f);
}
