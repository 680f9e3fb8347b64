/*
 * Builds the strip of program-wide settings from a table and keeps it in step with one channel's
 * edit buffer. The table, the getters and the header's enum share one order, and an index into one
 * is used for the others. UpdateMe binds the controls to a channel, loads them through the getters
 * and then lets setMonolitic decide which are shown. Later edits arrive in changeListenerCallback,
 * which refreshes that visibility and passes a control's request on to the panel's own listeners
 * through `events`.
 */
#include "progedit/ProgComm_CommonCont.h"

#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"

namespace
{
using PanelControls::commonDomain;

constexpr int commonGroup = 122;
constexpr int playGroup = 110;
constexpr int globalGroup = 100;

// Exception 6 negates the pitch-bend-down value on its way out; exception 3
// on Globals (param 2) keeps the flag byte 61 in the edit buffer and sends it
// whole. The switches' codes act only on param 2, so their own params go out
// as they are.
// clang-format off
const PanelControls::Spec specs[ProgComm_CommonCont::controlCount] = {
    {37, "Pitch Bend Range Up", -123, 123, 104, VlmValueBox, 0, 810, 27, 60, 20, commonDomain, commonGroup, 1, 0, 3, 0},
    {53, "Pitch Bend Range Dn", -123, 123, 104, VlmValueBox, 0, 810, 72, 60, 20, commonDomain, commonGroup, 1, 0, 19, 6},
    {38, "Rate", 0, 127, 103, VlmValueBox, 0, 664, 55, 90, 20, commonDomain, playGroup, 1, 0, 4, 0},
    {55, "Out Gain", -96, 24, 784, VlmKnob, 0, 310, 10, 60, 80, commonDomain, commonGroup, 1, 0, 20, 0},
    {57, "Out Pan Mode", 0, 1, 106, VlmValueBox, 0, 470, 27, 60, 20, commonDomain, commonGroup, 1, 0, 21, 0},
    {58, "Out Pan", -64, 64, 107, VlmKnob, 0, 390, 10, 60, 80, commonDomain, commonGroup, 1, 0, 22, 0},
    {100, "Globals", 0, 1, 778, VlmLedColumn, 0, -230, 41, 70, 34, commonDomain, globalGroup, 1, 0, 2, 3},
    {102, "Monophonic", 0, 1, 778, VlmLedRow, 0, 564, 7, 100, 20, commonDomain, playGroup, 1, 0, 24, 1},
    {103, "Legato Play", 0, 1, 778, VlmLedRow, 0, 664, 7, 100, 20, commonDomain, playGroup, 1, 0, 27, 5},
    {104, "Portamento", 0, 1, 778, VlmLedRow, 0, 564, 55, 100, 20, commonDomain, playGroup, 1, 0, 25, 2},
    {105, "Attack", 0, 1, 778, VlmLedRow, 0, 564, 76, 63, 20, commonDomain, playGroup, 1, 0, 26, 4},
    {40, "Drum Remap", 0, 2, 109, VlmValueBox, 0, 470, 72, 60, 20, commonDomain, playGroup, 1, 0, 6, 0},
    {8, "Song", 1, 2560, 2300, VlmObjLabel, 1, 570, 10, 170, 38, commonDomain, commonGroup, 0, 0, 2, 0},
    {103, "Mono Sample Xfade", 0, 1, 778, VlmLedRow, 0, 564, 31, 140, 20, commonDomain, playGroup, 1, 0, 28, 5},
};
// clang-format on

using Getter = int (ObjProgramEditClass::*)() const;
// Entry i reads the value for control i, so a new control needs its row, its getter and its enum
// name at the same position. A getter left out at the end would still compile, as a null member
// pointer that UpdateMe would then call through.
constexpr Getter getters[ProgComm_CommonCont::controlCount] = {
    &ObjProgramEditClass::Common_PitchBendUp,
    &ObjProgramEditClass::Common_PitchBendDown,
    &ObjProgramEditClass::Common_PortRate,
    &ObjProgramEditClass::Common_OutGain,
    &ObjProgramEditClass::Common_OutPanMode,
    &ObjProgramEditClass::Common_OutPan,
    &ObjProgramEditClass::Common_GlobalON,
    &ObjProgramEditClass::Common_MonoPhonic,
    &ObjProgramEditClass::Common_LegatoPlay,
    &ObjProgramEditClass::Common_Portamento,
    &ObjProgramEditClass::Common_PortamentoAttack,
    &ObjProgramEditClass::Common_DrumRemap,
    &ObjProgramEditClass::Common_Song,
    &ObjProgramEditClass::Common_MonoSampleXfade,
};

// Controls whose captions the panel paints on its backdrop instead.
constexpr int panelCaptions[] = {ProgComm_CommonCont::pitchBendUp, ProgComm_CommonCont::pitchBendDown,
                                 ProgComm_CommonCont::outPanMode, ProgComm_CommonCont::drumRemap};
// The caption box is 12 pixels high, so a control at y = 27 gets its caption from 11 to 23, four
// pixels clear of the box.
constexpr int captionsAbove = 16;
} // namespace

ProgComm_CommonCont::ProgComm_CommonCont(MidiCntrState& s) : state(s)
{
    setOpaque(true);
    setSize(width, height);
    for (int i = 0; i < controlCount; ++i)
    {
        // The array takes ownership from the unique_ptr; the component tree only refers to the
        // control.
        auto* control = controls.add(PanelControls::Make(state, specs[i]).release());
        addChildComponent(control);
        // The value boxes of the strip go without captions of their own; the
        // rate box goes without any.
        control->noCaption = specs[i].type == VlmValueBox;
        control->addChangeListener(this);
        control->setVisible(true);
    }
    // The order matters from here: the captions are placed by the finished controls, and they are
    // painted into the image before the controls receive it as their background.
    background = PanelControls::RackBackground(state, width, height, "Common", 32);
    {
        juce::Graphics g(background);
        // One control's font size serves all four captions, so they match.
        const auto& reference = *controls[pitchBendUp];
        for (int i : panelCaptions)
            PanelControls::PaintCaption(g, *controls[i], reference.captionFontSize, captionsAbove);
    }
    for (auto* control : controls) control->SetBackground(background);
    // Undoes the loop's setVisible(true) for this one control; setMonolitic does not touch it.
    controls[song]->setVisible(false);
}

ProgComm_CommonCont::~ProgComm_CommonCont()
{
    for (auto* control : controls) control->removeChangeListener(this);
}

void ProgComm_CommonCont::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}

void ProgComm_CommonCont::UpdateMe(int ch)
{
    // Keeps the index within the edit buffers: -1 becomes 0 and 16 becomes 15.
    channel = juce::jlimit(0, MidiCntrState::channels - 1, ch);
    for (auto* control : controls) PanelControls::Bind(*control, channel, 0);
    state.road.Read(
        [&]
        {
            // With no buffer for the channel the controls keep the values they had.
            if (const auto* buffer = state.qn8.editBuffers[channel])
                for (int i = 0; i < controls.size(); ++i) controls[i]->ValueChanged((buffer->*getters[i])());
        });
    // Comes after the loading because it looks at the controls' values, not at the edit buffer.
    setMonolitic();
}

void ProgComm_CommonCont::setMonolitic()
{
    const bool mono = controls[monophonic]->value == 1;
    // Portamento counts only in a mono program: with monophonic 0 and portamento 1 this is false,
    // and the rate and attack stay hidden along with the switch.
    const bool glide = mono && controls[portamento]->value == 1;
    for (int i : {portamento, legatoPlay, monoSampleXfade}) controls[i]->setVisible(mono);
    for (int i : {portamentoRate, portamentoAttack}) controls[i]->setVisible(glide);
}

void ProgComm_CommonCont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < controls.size(); ++i)
    {
        auto* control = controls[i];
        if (source != control) continue;
        // The change is only noted during the walk; visibility is updated once the control's queue
        // has been read and emptied, however many changes it held.
        bool changed = false;
        const int relayed =
            PanelControls::RelayRequest(control->eventQueue, events, [&](EventWord) { changed = true; });
        if (changed && (i == monophonic || i == portamento)) setMonolitic();
        // A plain value change ends here, since the control has already sent it; only a copied
        // request is broadcast.
        if (relayed == 0) return;
        // Stored before the broadcast, so that the listener can look up the asking control. An
        // object-selector request leaves the index as it was.
        if (relayed == EventCodes::valueEntry) askingControl = i;
        sendChangeMessage();
        return;
    }
}
