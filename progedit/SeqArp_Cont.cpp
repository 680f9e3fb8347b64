/*
 * Lays out four step lanes under a row of step numbers, expands one of them at a time and scrolls
 * them together. SetCntHeights computes the vertical edges into rowEdges, PlaceLanes moves the
 * lanes to them, and RowAt and paint read the same edges, so hits and drawing agree. Horizontal
 * scrolling is held in firstStep: a change has to be followed by PlaceLanes and a repaint, as
 * setScroll does.
 */
#include "progedit/SeqArp_Cont.h"

namespace
{
constexpr juce::uint32 background = 0xff141618;
constexpr juce::uint32 headText = 0xfff5f5f5;
constexpr juce::uint32 captionText = 0xffd7d7d7;
constexpr juce::uint32 thumbColour = 0xff515151;
constexpr int noteTop = 36;
constexpr int headTextHeight = 22;
} // namespace

SeqArp_Cont::SeqArp_Cont(MidiCntrState& state) : note(state), velocity(state), duration(state), beat(state)
{
    setOpaque(true);
    // The casts give the braced list a single element type; the four different lane classes would
    // not form one by themselves.
    for (ArpSeq_Lane* lane : {static_cast<ArpSeq_Lane*>(&note), static_cast<ArpSeq_Lane*>(&beat),
                              static_cast<ArpSeq_Lane*>(&velocity), static_cast<ArpSeq_Lane*>(&duration)})
    {
        addChildComponent(*lane);
        lane->addChangeListener(this);
    }
    note.InitializeNOTE();
    beat.InitializeBEAT();
    velocity.InitializeVEL();
    duration.InitializeDUR();
    SetCntHeights(noteRow);
}

SeqArp_Cont::~SeqArp_Cont()
{
    for (ArpSeq_Lane* lane : {static_cast<ArpSeq_Lane*>(&note), static_cast<ArpSeq_Lane*>(&beat),
                              static_cast<ArpSeq_Lane*>(&velocity), static_cast<ArpSeq_Lane*>(&duration)})
        lane->removeChangeListener(this);
}

ArpSeq_Lane& SeqArp_Cont::laneOfRow(int row)
{
    switch (row)
    {
    case velocityRow:
        return velocity;
    case durationRow:
        return duration;
    case beatRow:
        return beat;
    // Any other value gives the note lane, 0 and stripRow included, so callers rule those out
    // before they use the result.
    default:
        return note;
    }
}

void SeqArp_Cont::SetCntHeights(int row)
{
    struct Heights
    {
        int row, collapsed, expanded;
    };
    // Listed from top to bottom, as each lane's top is derived from the bottom of the one before.
    // With the note lane expanded the lanes span 36-330, 350-370, 390-430 and 450-490, and the
    // strip starts at 510. Expanding adds 274 to whichever lane it is, so the strip stays at 510
    // for each of them; with all four collapsed it rises to 236.
    static constexpr Heights heights[] = {
        {noteRow, 20, 294}, {velocityRow, 20, 294}, {durationRow, 40, 314}, {beatRow, 40, 314}};
    rowEdges = {0, 0, 0, headHeight};
    int top = noteTop;
    for (const auto& h : heights)
    {
        auto& lane = laneOfRow(h.row);
        lane.collapsed = h.row != row;
        rowEdges[static_cast<size_t>(h.row)] = top;
        const int bottom = top + (lane.collapsed ? h.collapsed : h.expanded);
        rowEdges[static_cast<size_t>(h.row + 1)] = bottom;
        top = bottom + captionGap;
    }
    rowEdges[stripRow] = top;
    PlaceLanes();
    repaint();
}

void SeqArp_Cont::PlaceLanes()
{
    // Each lane is as wide as all the steps and is shifted left by the steps scrolled past; this
    // component clips what sticks out.
    for (int row : {noteRow, velocityRow, durationRow, beatRow})
        laneOfRow(row).SetPosition(-stepWidth * firstStep, Edge(row), stepCount * stepWidth,
                                   Edge(row + 1) - Edge(row));
}

void SeqArp_Cont::SetStepNum(int n)
{
    stepCount = juce::jlimit(0, ArpSeq_Lane::maxSteps, n);
    firstStep = 0;
    PlaceLanes();
    for (int row : {noteRow, velocityRow, durationRow, beatRow}) laneOfRow(row).setNumberOfSteps(stepCount);
    repaint();
}

void SeqArp_Cont::setScroll(int s)
{
    firstStep = s;
    PlaceLanes();
    repaint();
}

void SeqArp_Cont::SetPosition(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
}

void SeqArp_Cont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A press on a collapsed lane asks for it to be expanded.
    for (int row : {noteRow, velocityRow, durationRow, beatRow})
    {
        auto& lane = laneOfRow(row);
        // A message from the lane already expanded changes nothing here.
        if (source == &lane && lane.collapsed) SetCntHeights(row);
    }
}

int SeqArp_Cont::RowAt(int y) const
{
    if (y >= Edge(stripRow)) return y < Edge(stripRow) + stripHeight ? stripRow : 0;
    // Only the lower edges are compared, so the gap above a lane, where its caption stands, counts
    // as that lane: with the note lane expanded, y 340 gives velocityRow.
    for (int row : {noteRow, velocityRow, durationRow, beatRow})
        if (y < Edge(row + 1)) return row;
    return 0;
}

void SeqArp_Cont::mouseDown(const juce::MouseEvent& e)
{
    // Cleared first, so that a press refused below leaves the drag that follows without effect.
    pressRow = 0;
    const int step = firstStep + e.x / stepWidth;
    if (e.x < 0 || step < firstStep || step >= stepCount) return;
    pressRow = RowAt(e.y);
    pressX = e.x;
    // The drag is measured from the scroll at the press, so rounding does not add up from one
    // mouse event to the next.
    pressFirstStep = firstStep;
    if (pressRow != stripRow && pressRow != 0 && laneOfRow(pressRow).collapsed) SetCntHeights(pressRow);
}

void SeqArp_Cont::mouseDrag(const juce::MouseEvent& e)
{
    // The width is a divisor below, so an empty grid has to leave here. The jmax keeps the upper
    // limit at 0 when all the steps fit.
    if (pressRow != stripRow || getWidth() <= 0) return;
    // With 48 steps on a width of 960, a drag of 100 pixels gives 4800 / 960 = 5 steps.
    const int last = juce::jmax(0, stepCount - stepsShown());
    // The strip stands for all the steps across the grid's width.
    const int moved = (e.x - pressX) * stepCount / getWidth();
    setScroll(juce::jlimit(0, last, pressFirstStep + moved));
}

void SeqArp_Cont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    if (!isVisible()) return;
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    for (int step = firstStep; step < stepCount; ++step)
    {
        const int x = (step - firstStep) * stepWidth;
        if (x >= getWidth()) break;
        g.setColour(juce::Colour(background));
        g.fillRect(x + 2, 0, 52, headHeight);
        g.setColour(juce::Colour(headText));
        g.drawText(juce::String(step + 1), x, 0, stepWidth, headTextHeight, juce::Justification::centred,
                   false);
    }

    const int stripTop = Edge(stripRow);
    // The strip is drawn only when some steps do not fit. The thumb's width is the share of the
    // steps shown and its left edge the share scrolled past: with a quarter of the steps shown it
    // takes a quarter of the width.
    if (stepCount > stepsShown() && stepCount > 0)
    {
        g.setColour(juce::Colours::black);
        g.fillRect(0, stripTop, getWidth(), stripHeight);
        g.setColour(juce::Colour(thumbColour));
        g.fillRect(firstStep * getWidth() / stepCount, stripTop, stepsShown() * getWidth() / stepCount,
                   stripHeight);
    }

    g.setColour(juce::Colour(captionText));
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    const std::pair<int, const char*> captions[] = {
        {noteRow, "Note:"}, {velocityRow, "Velocity:"}, {durationRow, "Duration:"}, {beatRow, "Beat:"}};
    // The captions stand in the gap above their lanes: for a lane top of 350 the text covers 334
    // to 348, inside the gap from 330 to 350.
    for (const auto& [row, text] : captions)
        g.drawText(text, 4, Edge(row) - 16, 50, 14, juce::Justification::centredLeft, false);
}
