#pragma once

#include "progedit/ArpSeq_Beat.h"
#include "progedit/ArpSeq_Dur.h"
#include "progedit/ArpSeq_Note.h"
#include "progedit/ArpSeq_Vel.h"

#include <array>

// The step sequencer's grid: a head row of step numbers over the four lanes
// (note, velocity, duration, beat), one of them expanded at a time, with a
// scroll strip of its own below them. The reader hands it the step values
// and the count; the editor's strip scrolls it. The lanes send their edits
// themselves.
class SeqArp_Cont : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int stepWidth = ArpSeq_Lane::stepWidth;
    // The rows of a press, by the index of their top in rowEdges.
    enum Row
    {
        noteRow = 4,
        velocityRow = 6,
        durationRow = 8,
        beatRow = 10,
        stripRow = 12
    };
    static constexpr int headHeight = 34;
    static constexpr int captionGap = 20;
    static constexpr int stripHeight = 18;

    // Lanes built, the note lane expanded, 48 steps.
    explicit SeqArp_Cont(MidiCntrState& state);
    ~SeqArp_Cont() override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // The step count (at most a lane's room) and back to the first step.
    void SetStepNum(int n);
    // The first step shown; the editor's strip keeps it within the steps.
    void setScroll(int s);
    void SetPosition(int x, int y, int w, int h);
    // Expands the lane of a row (noteRow .. beatRow) and collapses the
    // others; any other row collapses all four.
    void SetCntHeights(int row);

    int steps() const { return stepCount; }
    // The steps that fit the grid's width.
    int stepsShown() const { return getWidth() / stepWidth; }
    ArpSeq_Lane& laneOfRow(int row);

    ArpSeq_Note note;
    ArpSeq_Vel velocity;
    ArpSeq_Dur duration;
    ArpSeq_Beat beat;
    int firstStep = 0;
    // Head row top (three times) and bottom, then each lane's top and bottom
    // in the order note, velocity, duration, beat, then the strip's top.
    std::array<int, 13> rowEdges{};

private:
    // Each lane at its top and height, scrolled to the first step.
    void PlaceLanes();
    // The row a y position lies in; 0 for the head row above the note lane's top.
    int RowAt(int y) const;
    int Edge(int index) const { return rowEdges[static_cast<size_t>(index)]; }

    int stepCount = 48;
    int pressX = 0, pressRow = 0, pressFirstStep = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SeqArp_Cont)
};
