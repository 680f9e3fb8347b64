/*
 * Builds the strip of effect settings from a table and loads it from one channel's edit buffer,
 * with table, getters and the header's enum sharing one order. Its special concern is the two
 * sends, whose range depends on a separate type switch. Both UpdateMe and a user's turn of the
 * switch therefore set the range first, through SetSendRange, and load the level afterwards.
 * Requests from the controls are copied into `events` and broadcast to the panel's listeners.
 */
#include "progedit/ProgComm_FXCont.h"

#include "link/MidiCntrState.h"
#include "progedit/PanelControls.h"

namespace
{
using PanelControls::commonDomain;

constexpr int fxGroup = 122;
// All rows address this block; the item that follows it in a row is 1 or 2 for an aux chain's own
// selector and output, and 0 for the rest.
constexpr int fxBlock = 5;

// The ids of the two send rows below, Aux 1 first; SetSendRange needs them because it initialises
// a send's parameters anew.
constexpr int sendId[] = {86, 87};
// A send's maximum and value text by its aux type: 0 a level, 1 a percentage.
constexpr int sendMaximum[] = {120, 100};
// Indexed together with sendMaximum, so a maximum of 100 goes with value text 782 and 120 with
// 119.
constexpr int sendParDes[] = {119, 782};

// Params 2 and 3 carry a send level with its pre/post flag, param 0 the flag
// byte with the Insert output and the two aux types: the exception codes make
// the central state keep the byte in the edit buffer and send it whole.
// The Insert output switch takes its bit by exception 1 as the types do.
// clang-format off
const PanelControls::Spec fxSpecs[ProgComm_FXCont::controlCount] = {
    {84, "Insert FX", 0, 8192, 2200, VlmObjLabel, 1, 60, 30, 160, 38, commonDomain, fxGroup, fxBlock, 0, 1, 0},
    {86, "Send", 0, 120, 119, VlmKnob, 0, 310, 10, 60, 80, commonDomain, fxGroup, fxBlock, 0, 2, 1},
    {87, "Send", 0, 120, 119, VlmKnob, 0, 620, 10, 60, 80, commonDomain, fxGroup, fxBlock, 0, 3, 1},
    {90, "Mod:", 0, 1000, 381, VlmValueBox, 0, 425, 50, 110, 38, commonDomain, fxGroup, fxBlock, 0, 6, 0},
    {91, "Mod:", 0, 1000, 381, VlmValueBox, 0, 735, 50, 110, 38, commonDomain, fxGroup, fxBlock, 0, 7, 0},
    {96, "Aux 1", 0, 8192, 2200, VlmObjLabel, 1, 375, 10, 160, 38, commonDomain, fxGroup, fxBlock, 1, 1, 0},
    {108, "Aux 2", 0, 8192, 2200, VlmObjLabel, 1, 685, 10, 160, 38, commonDomain, fxGroup, fxBlock, 2, 1, 0},
    {176, "Type", 0, 1, 126, VlmTouchBox, 0, 375, 50, 40, 38, commonDomain, fxGroup, fxBlock, 0, 0, 2},
    {177, "Type", 0, 1, 126, VlmTouchBox, 0, 685, 50, 40, 38, commonDomain, fxGroup, fxBlock, 0, 0, 3},
    {83, "Insert Output Main/Sec.", 0, 1, 121, VlmMainSec, 0, -990, 50, 34, 11, commonDomain, fxGroup, fxBlock, 0, 0, 1},
    {95, "Aux 1 Output Main/Sec.", 0, 1, 121, VlmMainSec, 0, -930, 30, 34, 11, commonDomain, fxGroup, fxBlock, 1, 0, 0},
    {107, "Aux 2 Output Main/Sec.", 0, 1, 121, VlmMainSec, 0, -620, 30, 34, 11, commonDomain, fxGroup, fxBlock, 2, 0, 0},
    {186, "Aux 1 Output Pre/Post", 0, 1, 120, VlmPrePost, 0, 545, 50, 34, 11, commonDomain, fxGroup, fxBlock, 0, 2, 2},
    {187, "Aux 2 Output Pre/Post", 0, 1, 120, VlmPrePost, 0, 855, 50, 34, 11, commonDomain, fxGroup, fxBlock, 0, 3, 2},
};
// clang-format on

using Getter = int (ObjProgramEditClass::*)() const;
// Entry i reads the value for control i; an order that differs from the table's would load one
// control with another's value.
constexpr Getter fxGetters[ProgComm_FXCont::controlCount] = {
    &ObjProgramEditClass::Common_Insert_FXC,    &ObjProgramEditClass::Common_Aux_1_Send,
    &ObjProgramEditClass::Common_Aux_2_Send,    &ObjProgramEditClass::Common_Aux_1_Mod,
    &ObjProgramEditClass::Common_Aux_2_Mod,     &ObjProgramEditClass::Common_Aux_1_FXC,
    &ObjProgramEditClass::Common_Aux_2_FXC,     &ObjProgramEditClass::Common_Aux_1_Type,
    &ObjProgramEditClass::Common_Aux_2_Type,    &ObjProgramEditClass::Common_Insert_Out,
    &ObjProgramEditClass::Common_Aux_1_Out,     &ObjProgramEditClass::Common_Aux_2_Out,
    &ObjProgramEditClass::Common_Aux_1_PrePost, &ObjProgramEditClass::Common_Aux_2_PrePost,
};

// The send that a type switch sets the range of, -1 for any other control.
int SendOfType(int index)
{
    if (index == ProgComm_FXCont::aux1Type) return ProgComm_FXCont::aux1Send;
    if (index == ProgComm_FXCont::aux2Type) return ProgComm_FXCont::aux2Send;
    // Lets the change handler below ignore a control that is not a type switch.
    return -1;
}
} // namespace

ProgComm_FXCont::ProgComm_FXCont(MidiCntrState& s) : state(s)
{
    setOpaque(true);
    setSize(width, height);
    for (const auto& spec : fxSpecs)
    {
        auto* control = controls.add(PanelControls::Make(state, spec).release());
        addChildComponent(control);
        // The controls paint their own captions here, so the backdrop carries just the title.
        control->noCaption = false;
        control->addChangeListener(this);
        // The three output switches have a negative x and end left of the strip's edge (-990 + 34
        // is still below 0), so JUCE clips them away although they are visible, bound and loaded.
        control->setVisible(true);
    }
    background = PanelControls::RackBackground(state, width, height, "Program FX", 42);
    for (auto* control : controls) control->SetBackground(background);
}

ProgComm_FXCont::~ProgComm_FXCont()
{
    for (auto* control : controls) control->removeChangeListener(this);
}

void ProgComm_FXCont::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}

int ProgComm_FXCont::Read(int index) const
{
    // The lock covers both the buffer lookup and the getter call. Without a buffer the value is 0;
    // the index must be below controlCount, as it is not checked here.
    const juce::ScopedLock sl(state.stateLock);
    const auto* buffer = state.qn8.editBuffers[channel];
    return buffer != nullptr ? (buffer->*fxGetters[index])() : 0;
}

void ProgComm_FXCont::SetSendRange(int send, int type)
{
    // Folds the type into a valid table index: 1 stays 1, and 0, 2 or -1 become 0.
    const int kind = type == 1 ? 1 : 0;
    const int aux = send == aux1Send ? 0 : 1;
    auto& control = *controls[send];
    // For Aux 1 with type 1 this amounts to id 86, range 0 to 100 and value text 782.
    control.InitParams(sendId[aux], "Send", 0, sendMaximum[kind], sendParDes[kind]);
    control.setMinMax(0, sendMaximum[kind]);
}

void ProgComm_FXCont::LoadSend(int send)
{
    auto& control = *controls[send];
    // Takes the level from the edit buffer rather than from the control, whose range has just been
    // set anew.
    control.ValueChanged(Read(send));
    control.repaint();
}

void ProgComm_FXCont::UpdateMe(int ch)
{
    channel = juce::jlimit(0, MidiCntrState::channels - 1, ch);
    for (auto* control : controls) PanelControls::Bind(*control, channel, 0);
    // The types come from the edit buffer because the switches themselves are not loaded until the
    // loop below. The ranges must be right before the levels arrive: a level of 110 fits a send of
    // type 0 but not one of type 1.
    SetSendRange(aux1Send, Read(aux1Type));
    SetSendRange(aux2Send, Read(aux2Type));
    // A re-ranged send starts again from its minimum: it is redrawn whatever
    // level it shows.
    for (int i = 0; i < controls.size(); ++i) controls[i]->ValueChanged(Read(i));
    controls[aux1Send]->repaint();
    controls[aux2Send]->repaint();
}

void ProgComm_FXCont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < controls.size(); ++i)
    {
        auto* control = controls[i];
        if (source != control) continue;
        const int send = SendOfType(i);
        // Runs inside RelayRequest for each value-change word, before the switch's queue is
        // emptied.
        const auto onChange = [&](EventWord)
        {
            if (send < 0) return;
            // The switch already holds its new value, so the range can follow it at once; the
            // level is then loaded into that range.
            SetSendRange(send, control->value);
            LoadSend(send);
        };
        const int relayed = PanelControls::RelayRequest(control->eventQueue, events, onChange);
        // Value changes, those of a type switch included, are dealt with by now and are not
        // broadcast.
        if (relayed == 0) return;
        // Kept for the listener, which finds the control by this index; it is set for value entry
        // only.
        if (relayed == EventCodes::valueEntry) askingControl = i;
        sendChangeMessage();
        return;
    }
}
