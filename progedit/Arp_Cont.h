#pragma once

#include "base/EventQueue.h"
#include "controls/VlmCont.h"
#include "controls/ZoneKeyClass.h"
#include "progedit/SeqArp_Cont.h"
#include "widgets/LscrollClass.h"
#include "widgets/ZivBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;

// The arpeggiator editor's panel: the arpeggiator settings of a channel's
// program or of a setup zone (arpContext, read when built and at every
// request) as 23 instrument-parameter controls, the preset field, the
// key-range bar, the step-sequencer grid with its scroll strip and CLOSE.
//
// It keeps no arpeggiator data: every control sends its own edit, the
// instrument is asked for the data (AskForData), and the parent hands the
// received block to Arrange_Arp, which loads the controls and shows the set
// that the block's Mode calls for. Value-entry (19) and object-selector (18)
// requests of the controls go up unchanged in `events`; for 19 overlayIndex
// names the asking control.
class Arp_Cont : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 private juce::Timer
{
public:
    // Control ids, which are also their slots.
    enum Id
    {
        beats = 1,
        duration = 2,
        durationMode = 3,
        durationPattern = 4,
        keyZoneHigh = 5,
        keyZoneLow = 6,
        latch = 7,
        limitOption = 8,
        mode = 9,
        numberSteps = 10,
        playOrder = 11,
        amount = 12,
        shiftLimit = 13,
        shiftMode = 14,
        shiftPattern = 15,
        arpState = 16,
        tempo = 17,
        fraction = 18,
        velocity = 19,
        fixedVelocity = 20,
        velocityPattern = 21,
        arpPreset = 22,
        syncType = 23
    };
    static constexpr int slots = 24;
    static constexpr int presetFieldId = 93;
    // The group of every arpeggiator address; it travels in event words only.
    static constexpr int arpGroup = 470;
    static constexpr int closeId = 1111;
    // Steps that fit the grid's shown width.
    static constexpr int stepsShown = 16;
    // Tempo values up to this one mean the system's tempo.
    static constexpr int systemTempo = 19;
    static constexpr int warningMs = 2000;
    static constexpr const char* warningText =
        "The Arp Mode cannot be changed here. Select Arp Presets instead.";

    // Builds the panel for the current arpContext. Before the first block
    // only State, Mode, the preset field and CLOSE are seen.
    explicit Arp_Cont(MidiCntrState& state);
    ~Arp_Cont() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // A press on the background asks for the data again.
    void mouseDown(const juce::MouseEvent& e) override;
    // A zone's Mode answers the wheel as it answers a click: with the warning.
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Loads a received arpeggiator block: four leading bytes, then the
    // arpeggiator image. Missing bytes read as 0; nothing is sent.
    void Arrange_Arp(juce::MemoryBlock& block);
    // The dump request of the context: the channel program's arpeggiator
    // block or the setup zone; nothing for any other context.
    void AskForData();

    // The mode rules: Off (-1), Classic (0) and Step Sequencer (1).
    void Mode_0();
    void Mode_1();
    void Mode_2();
    // The strip shows when the grid is shown and holds more steps than fit.
    void SetScroll();
    // The zone context's Mode warning, for 2000 ms from the last call.
    void showWarning();

    VlmCont& control(int id) const { return *controls[static_cast<size_t>(id)]; }
    // The control that last asked for the value-entry overlay.
    VlmCont* AskingControl() const;
    bool zoneContext() const { return zone; }

    MidiCntrState& state;
    // Slot 0 holds no parameter.
    std::array<std::unique_ptr<VlmCont>, slots> controls;
    VlmCont presetField;
    ZoneKeyClass keyRange;
    SeqArp_Cont grid;
    LscrollClass scrollStrip;
    ZivBut closeButton;
    std::unique_ptr<juce::Label> warning;
    EventQueue events;
    int overlayIndex = 0;
    float scale = 1.0f;

private:
    void InitializeMe();
    void timerCallback() override;
    // A slot control's change message: its requests go up, then its own rule.
    void ControlChanged(int j);
    void ApplyRule(int j);
    void ApplyMode(int value);
    // Fraction is seen exactly when Tempo is above the system tempo (program context).
    void TempoRule();
    void ShiftModeRule(bool withPlayOrder);
    void VelocityRule();
    void DurationModeRule();
    void ShowKeyRange();
    void Show(std::initializer_list<int> ids, bool shown);
    void RepaintCaptions();

    // The context when built: the addresses never change afterwards.
    bool zone = false;
    juce::Image backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Arp_Cont)
};
