/*
 * Builds and runs the arpeggiator panel for a program or a setup zone. A table gives each control
 * its range, address and place; the context read at build picks between the two sets. Changes of a
 * control arrive in changeListenerCallback, pass through ControlChanged, which forwards requests
 * for an overlay to the panel's own listeners, and end in ApplyRule, which shows or hides the
 * controls that depend on the value. The mode decides the overall layout, and the smaller rules
 * refine it.
 */
#include "progedit/Arp_Cont.h"

#include "base/EventCodes.h"
#include "link/MidiCntrState.h"
#include "progedit/ArpContext.h"
#include "protocol/FIFO_Class.h"
#include "widgets/FeelAndLook.h"

namespace
{
struct Place
{
    int x, y, w, h;
};

// One control of the panel: its parameters, its param in the context's
// block, its place (in zone context where that differs) and its type.
struct Spec
{
    // Also the control's index in the controls array; the loops over that array start at 1.
    int id;
    const char* caption;
    int minimum, maximum, parDesCode, param;
    Place program, zone;
    // Below 0 for a control that is given no bounds and stays out of the layout.
    int type;
};

constexpr Place nowhere{0, 0, 0, 0};

// Places that lie outside the panel keep a control from being seen in one
// context: Sync Type in a program's, Tempo and Fraction in a zone's.
constexpr Spec arpSpecs[] = {
    {Arp_Cont::beats, "Beats", 1, 384, 504, 8, {700, 66, 110, 40}, {700, 66, 110, 40}, VlmValueBox},
    {Arp_Cont::duration, "Duration", 1, 100, 509, 9, {162, 226, 60, 40}, {162, 226, 60, 40}, VlmValueBox},
    {Arp_Cont::durationMode,
     "Duration Mode",
     0,
     1,
     507,
     26,
     {40, 226, 110, 40},
     {40, 226, 110, 40},
     VlmValueBox},
    {Arp_Cont::durationPattern,
     "Duration Pattern",
     -1,
     100,
     513,
     27,
     {162, 226, 130, 40},
     {162, 226, 130, 40},
     VlmValueBox},
    {Arp_Cont::keyZoneHigh,
     "Key Zone High",
     0,
     127,
     518,
     1,
     {605, 82, 60, 40},
     {605, 82, 60, 40},
     VlmTouchBox},
    {Arp_Cont::keyZoneLow, "Key Zone Low", 0, 127, 518, 0, {40, 82, 60, 40}, {40, 82, 60, 40}, VlmTouchBox},
    {Arp_Cont::latch, "Latch", 0, 9, 501, 3, {700, 16, 110, 40}, {700, 16, 110, 40}, VlmValueBox},
    {Arp_Cont::limitOption,
     "Limit Option",
     0,
     6,
     506,
     16,
     {840, 16, 110, 40},
     {840, 16, 110, 40},
     VlmValueBox},
    {Arp_Cont::mode, "Mode", -1, 1, 505, 28, {360, 16, 110, 40}, {360, 16, 110, 40}, VlmValueBox},
    {Arp_Cont::numberSteps,
     "Number Steps",
     1,
     48,
     0,
     33,
     {700, 66, 110, 40},
     {700, 66, 110, 40},
     VlmValueBox},
    {Arp_Cont::playOrder, "Play Order", 0, 8, 502, 4, {460, 226, 110, 40}, {460, 226, 110, 40}, VlmValueBox},
    {Arp_Cont::amount, "Amount", -88, 88, 512, 14, {162, 126, 60, 40}, {162, 126, 60, 40}, VlmValueBox},
    {Arp_Cont::shiftLimit,
     "Shift Limit",
     0,
     60,
     0,
     15,
     {460, 176, 110, 40},
     {460, 176, 110, 40},
     VlmValueBox},
    {Arp_Cont::shiftMode, "Shift Mode", 0, 1, 508, 18, {40, 126, 110, 40}, {40, 126, 110, 40}, VlmValueBox},
    {Arp_Cont::shiftPattern,
     "Shift Pattern",
     0,
     2560,
     2400,
     29,
     {162, 126, 130, 40},
     {162, 126, 130, 40},
     VlmValueBox},
    {Arp_Cont::arpState, "State", 0, 1, 500, 2, {74, 3, 80, 40}, {74, 3, 80, 40}, VlmLedRow},
    {Arp_Cont::tempo, "Tempo", 19, 320, 515, 24, {490, 16, 110, 40}, {460, -984, 110, 40}, VlmValueBox},
    {Arp_Cont::fraction, "Fraction", 0, 99, 516, 25, {600, 16, 70, 40}, {-540, 16, 110, 40}, VlmValueBox},
    {Arp_Cont::velocity, "Velocity", 0, 23, 511, 11, {40, 176, 110, 40}, {40, 176, 110, 40}, VlmValueBox},
    {Arp_Cont::fixedVelocity,
     "Fixed Velocity",
     1,
     127,
     0,
     12,
     {162, 176, 110, 40},
     {162, 176, 110, 40},
     VlmValueBox},
    {Arp_Cont::velocityPattern,
     "Velocity Pattern",
     0,
     2560,
     2500,
     7,
     {162, 176, 130, 40},
     {162, 176, 130, 40},
     VlmValueBox},
    {Arp_Cont::arpPreset, "Arp Preset", 1, 2047, 2900, 0, nowhere, nowhere, -1},
    {Arp_Cont::syncType, "Sync Type", 0, 2, 519, 19, {-500, 16, 110, 40}, {540, 16, 110, 40}, VlmValueBox},
};

// Arp Preset's own block and param in each context.
constexpr int presetBlockProgram = 10, presetParamProgram = 2;
constexpr int presetBlockZone = 0, presetParamZone = 37;
// The preset field's address: the context's, in block 0.
constexpr int presetFieldParam = 14;

constexpr juce::uint32 rackColour = 0x44000000;
constexpr juce::uint32 titleColour = 0xffdddddd;
// Only the strip's starting place is temporary: SetScroll moves it below the grid whenever it is
// needed.
constexpr Place gridBuilt{10, 100, 600, 100};
constexpr Place stripBuilt{10, 60, 600, 20};
constexpr int keyRangeWidth = 505;
constexpr int keyRangeHeight = 35;
} // namespace

Arp_Cont::Arp_Cont(MidiCntrState& s)
    : state(s), presetField(s), keyRange(keyRangeWidth, 2), grid(s),
      closeButton("CLOSE", closeId, ZivButCentred, false, 12.0f)
{
    InitializeMe();
}

// The timer and the listener registrations end before the members go, so no callback can reach a
// panel being torn down.
Arp_Cont::~Arp_Cont()
{
    stopTimer();
    for (auto& c : controls)
        if (c != nullptr) c->removeChangeListener(this);
    keyRange.removeChangeListener(this);
    closeButton.removeChangeListener(this);
    scrollStrip.removeChangeListener(this);
}

void Arp_Cont::InitializeMe()
{
    setOpaque(true);
    // The controls are added hidden; the mode and the rules decide later which of them appear.
    for (int id = 1; id < slots; ++id)
    {
        controls[static_cast<size_t>(id)] = std::make_unique<VlmCont>(state);
        addChildComponent(*controls[static_cast<size_t>(id)]);
    }
    addChildComponent(presetField);

    const ArpContext c(state);
    // This flag stays as read at build and steers the layout and the mode lock, while AskForData
    // reads the context again at each request.
    zone = c.zone;
    for (const auto& spec : arpSpecs)
    {
        auto& control = this->control(spec.id);
        control.InitParams(spec.id, spec.caption, spec.minimum, spec.maximum, spec.parDesCode);
        // The preset control has its own block and param: 10 and 2 for a program, 0 and 37 for a
        // zone. The others share the context's block, so Latch is block 6, param 3 in a program
        // and block 5, param 3 in a zone.
        if (spec.id == arpPreset)
            control.setDomainQAR(c.domain(), arpGroup, c.channel(), c.part(),
                                 zone ? presetBlockZone : presetBlockProgram, 0,
                                 zone ? presetParamZone : presetParamProgram);
        else
            control.setDomainQAR(c.domain(), arpGroup, c.channel(), c.part(), c.block(), 0, spec.param);
    }
    // A zone's arpeggiator mode is set through its presets, not on this screen.
    if (zone)
    {
        control(mode).displayOnly = true;
        control(numberSteps).displayOnly = true;
    }
    for (int id = 1; id < slots; ++id)
    {
        // The panel paints the captions of these two itself, so RepaintCaptions has to follow when
        // their visibility changes.
        control(id).noCaption = id == keyZoneLow || id == keyZoneHigh;
        control(id).addChangeListener(this);
    }

    control(arpState).setVisible(true);
    for (const auto& spec : arpSpecs)
    {
        // Some places are shared on purpose, such as Beats with Number Steps and Duration with
        // Duration Pattern. The mode methods and rules must show only one of such a pair at a
        // time.
        if (spec.type < 0) continue;
        const auto& p = zone ? spec.zone : spec.program;
        control(spec.id).InitBounds(p.x, p.y, p.w, p.h, spec.type);
    }
    // The preset field only shows the preset last picked; its taps open the
    // chooser, and it sends nothing itself.
    presetField.InitParams(presetFieldId, "Arp Preset", 1, 2047, 2900);
    presetField.setDomainQAR(c.domain(), arpGroup, c.channel(), c.part(), 0, 0, presetFieldParam);
    presetField.displayOnly = true;
    presetField.InitBounds(160, 33, 170, 38, VlmObjLabel);
    presetField.SetTheme(1);
    control(mode).setVisible(true);

    // The bar fills the gap between the two key controls: the low one starts at 40 and is 60 wide,
    // so the bar runs from 100 over 505 pixels to 605, where the high one starts. The controls
    // must have their bounds by now.
    const auto& low = control(keyZoneLow);
    keyRange.ScaleMe(1.0f, low.getX() + 60, low.getY(), keyRangeWidth, keyRangeHeight);
    addChildComponent(keyRange);
    keyRange.addChangeListener(this);

    closeButton.textColour = 0xffffffff;
    closeButton.showLED = false;
    closeButton.setPosition(906, 603, 60, 36);
    addAndMakeVisible(closeButton);
    closeButton.addChangeListener(this);

    grid.SetPosition(gridBuilt.x, gridBuilt.y, gridBuilt.w, gridBuilt.h);
    addChildComponent(grid);
    presetField.setVisible(true);

    scrollStrip.InitBounds(stripBuilt.x, stripBuilt.y, stripBuilt.w, stripBuilt.h, TOUCH_STRIP, 0);
    scrollStrip.maximum = 1300;
    addChildComponent(scrollStrip);
    scrollStrip.addChangeListener(this);
}

// Gives the control whose value entry was last passed on, or null while the index names no slot
// from 1 up.
VlmCont* Arp_Cont::AskingControl() const
{
    return overlayIndex > 0 && overlayIndex < slots ? controls[static_cast<size_t>(overlayIndex)].get()
                                                    : nullptr;
}

// A program source asks for the arpeggiator alone, a zone source for the whole zone. With any
// other source nothing is sent.
void Arp_Cont::AskForData()
{
    const ArpContext c(state);
    if (c.source == ArpContext::programSource)
        state.SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_ARP(0, c.index));
    else if (c.zone)
        state.SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_ZONE(0, c.index));
}

void Arp_Cont::mouseDown(const juce::MouseEvent& e)
{
    // An event that comes from a child through a mouse listener carries the child as its
    // eventComponent, so only a press on the bare panel asks for the data again.
    if (e.eventComponent == this) AskForData();
}

void Arp_Cont::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A wheel event passed up from a child has the panel as eventComponent, so the control it
    // began on is found in originalComponent. Returning here also keeps the event from going on to
    // the panel's parent.
    if (zone && e.originalComponent == &control(mode))
    {
        showWarning();
        return;
    }
    juce::Component::mouseWheelMove(e, wheel);
}

void Arp_Cont::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int j = 1; j < slots; ++j)
        if (source == controls[static_cast<size_t>(j)].get()) return ControlChanged(j);
    if (source == &keyRange)
    {
        // Both ends are written back whichever one moved, so the two controls and the bar hold the
        // same range.
        control(keyZoneLow).setValue(keyRange.low, true, true);
        control(keyZoneHigh).setValue(keyRange.high, true, true);
        return;
    }
    if (source == &closeButton) return setVisible(false);
    if (source == &scrollStrip) grid.setScroll(scrollStrip.position);
}

// Empties the control's event queue and then applies the rule for its value. An overlay request
// ends the handling early: the words behind it are dropped and no rule runs.
void Arp_Cont::ControlChanged(int j)
{
    auto& c = control(j);
    if (j == mode && zone)
    {
        // The queue is cleared here too, or the refused words would be handled again with the next
        // change.
        c.eventQueue.clearQuick();
        showWarning();
        return;
    }
    for (const auto word : c.eventQueue)
    {
        const int code = EventCode(word);
        // A new mode brings other fields into use, so the data is requested afresh before the
        // layout follows in ApplyRule.
        if (code == EventCodes::valueChanged && j == mode) AskForData();
        if (code == EventCodes::objectSelector || (code == EventCodes::valueEntry && !c.displayOnly))
        {
            events.add(word);
            // Only a value entry names the asking control; an object selector leaves the index as
            // it was.
            if (code == EventCodes::valueEntry) overlayIndex = j;
            // Clearing the queue inside the loop over it is sound only because the method returns
            // before the next step of the loop.
            c.eventQueue.clearQuick();
            sendChangeMessage();
            return;
        }
        // Reached only for a display-only control, whose value entry is swallowed without telling
        // the listeners.
        if (code == EventCodes::valueEntry)
        {
            c.eventQueue.clearQuick();
            return;
        }
    }
    // Reached also with an empty queue, so a change message without event words still brings the
    // layout in line with the value.
    c.eventQueue.clearQuick();
    ApplyRule(j);
}

void Arp_Cont::ApplyRule(int j)
{
    const int v = control(j).value;
    switch (j)
    {
    case durationMode:
        return DurationModeRule();
    case velocity:
        return VelocityRule();
    case shiftMode:
        return ShiftModeRule(false);
    case mode:
        return ApplyMode(v);
    case numberSteps:
        // The grid takes the count before SetScroll, which reads it back to decide whether the
        // strip is needed.
        grid.SetStepNum(v);
        SetScroll();
        return AskForData();
    case keyZoneLow:
    case keyZoneHigh:
        return ShowKeyRange();
    case tempo:
        return TempoRule();
    default:
        return;
    }
}

// The method names run one ahead of the values: -1 gives Mode_0, 0 gives Mode_1 and 1 gives
// Mode_2. Another value leaves the layout as it is.
void Arp_Cont::ApplyMode(int value)
{
    if (value == 1)
        Mode_2();
    else if (value == 0)
        Mode_1();
    else if (value == -1)
        Mode_0();
}

void Arp_Cont::Show(std::initializer_list<int> ids, bool shown)
{
    for (int id : ids) control(id).setVisible(shown);
}

void Arp_Cont::ShowKeyRange()
{
    keyRange.PutZoneValue(control(keyZoneLow).value, control(keyZoneHigh).value);
}

// In a program the fraction is shown only for a tempo above systemTempo. In a zone both controls
// lie outside the panel, so there is nothing to decide.
void Arp_Cont::TempoRule()
{
    if (!zone) control(fraction).setVisible(control(tempo).value > systemTempo);
}

// Shows the amount for value 0 and the pattern for 1, which share a corner of the panel; another
// value changes nothing. Play Order follows only when the caller asks for it, as Mode_1 does.
void Arp_Cont::ShiftModeRule(bool withPlayOrder)
{
    const bool pattern = control(shiftMode).value == 1;
    if (!pattern && control(shiftMode).value != 0) return;
    if (withPlayOrder) control(playOrder).setVisible(!pattern);
    control(amount).setVisible(!pattern);
    control(shiftPattern).setVisible(pattern);
}

// Value 5 shows the fixed velocity and 6 the pattern; every other value hides both.
void Arp_Cont::VelocityRule()
{
    const int v = control(velocity).value;
    control(fixedVelocity).setVisible(v == 5);
    control(velocityPattern).setVisible(v == 6);
}

void Arp_Cont::DurationModeRule()
{
    const bool pattern = control(durationMode).value == 1;
    if (!pattern && control(durationMode).value != 0) return;
    control(duration).setVisible(!pattern);
    control(durationPattern).setVisible(pattern);
}

// Leaves only the mode control and, as it is not in the controls array, the preset field with its
// caption. The close button stays too.
void Arp_Cont::Mode_0()
{
    keyRange.setVisible(false);
    grid.setVisible(false);
    for (int id = 1; id < slots; ++id)
        if (id != mode) control(id).setVisible(false);
    SetScroll();
    RepaintCaptions();
}

void Arp_Cont::Mode_1()
{
    grid.setVisible(false);
    control(numberSteps).setVisible(false);
    // The dependent controls are left out here and set by the rules below. The fraction is shown
    // first and may be hidden again by TempoRule, so that rule has to run after this call.
    Show({keyZoneLow, keyZoneHigh, arpState, latch, tempo, fraction, limitOption, beats, shiftLimit,
          shiftMode, velocity, durationMode, syncType},
         true);
    ShowKeyRange();
    keyRange.setVisible(true);
    ShiftModeRule(true);
    VelocityRule();
    DurationModeRule();
    TempoRule();
    SetScroll();
    RepaintCaptions();
}

void Arp_Cont::Mode_2()
{
    // The grid must be visible before SetScroll runs, because SetScroll hides the strip for a
    // hidden grid.
    grid.setVisible(true);
    ShowKeyRange();
    keyRange.setVisible(true);
    Show({keyZoneLow, keyZoneHigh, arpState, latch, numberSteps, tempo, fraction, limitOption, syncType},
         true);
    // Besides the fields the grid replaces, this hides Beats, whose place Number Steps takes in
    // this mode.
    Show({beats, duration, durationMode, durationPattern, playOrder, amount, shiftLimit, shiftMode,
          shiftPattern, velocity, fixedVelocity, velocityPattern},
         false);
    TempoRule();
    SetScroll();
    RepaintCaptions();
}

void Arp_Cont::SetScroll()
{
    if (grid.steps() > stepsShown && grid.isVisible())
    {
        scrollStrip.InitBounds(14, grid.getBottom() + 10, stepsShown * SeqArp_Cont::stepWidth, 30,
                               TOUCH_STRIP, 1);
        // The furthest position is the first step of the last full view: with stepsShown steps in
        // view, one step more gives a maximum of 1.
        scrollStrip.maximum = grid.steps() - stepsShown;
        scrollStrip.setVisible(true);
    }
    else
        scrollStrip.setVisible(false);
}

// Showing or hiding a control does not redraw the panel above it, where these captions lie. For a
// control at y 82 the strip from 62 to 82 is repainted, and the caption occupies 66 to 78.
void Arp_Cont::RepaintCaptions()
{
    for (int id : {keyZoneLow, keyZoneHigh})
    {
        const auto& c = control(id);
        repaint(c.getX() - 20, c.getY() - 20, 100, 20);
    }
}

void Arp_Cont::showWarning()
{
    const auto& low = control(keyZoneLow);
    // Assigning a new label deletes the one still showing, which takes itself off the panel.
    // Starting the timer again then gives the new label its full time.
    warning = std::make_unique<juce::Label>("new label", warningText);
    warning->setFont(juce::Font(15.0f));
    warning->setJustificationType(juce::Justification::centred);
    warning->setEditable(false, false, false);
    warning->setColour(juce::Label::textColourId, juce::Colours::yellow);
    warning->setBounds(low.getX() + 70, low.getY() - 25, 447, 24);
    addAndMakeVisible(*warning);
    warning->toFront(false);
    startTimer(warningMs);
}

void Arp_Cont::timerCallback()
{
    // The timer would repeat, so it is stopped to make the warning a single shot.
    stopTimer();
    warning.reset();
}

void Arp_Cont::resized()
{
    // The button keeps its distance from the lower right corner; the place given at build, 906 and
    // 603, is what a panel of 973 by 649 gets here.
    closeButton.setPosition(getWidth() - 67, getHeight() - 46, 60, 36);
    backdrop = {};
}

void Arp_Cont::paint(juce::Graphics& g)
{
    // The rack panel and the title change only with the size: drawn once.
    if (backdrop.isNull() || backdrop.getWidth() != getWidth() || backdrop.getHeight() != getHeight())
    {
        backdrop = juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), true);
        juce::Graphics b(backdrop);
        state.feelAndLook.MakeRackPanelCNTallum(b, 0, 0, getWidth(), getHeight(), rackColour);
        b.setColour(juce::Colour(titleColour));
        b.setFont(juce::Font("Arial", 14.0f * scale, juce::Font::bold));
        b.drawText("Arp", 44, 16, 90, 14, juce::Justification::centredLeft, false);
    }
    g.drawImageAt(backdrop, 0, 0);

    // Captions the panel paints for its controls, centred over each one.
    const auto caption = [&g, this](const VlmCont& c, juce::Colour colour)
    {
        g.setColour(colour);
        g.setFont(juce::Font("Arial", c.captionFontSize * scale, juce::Font::plain));
        // The text box is 200 wide whatever the control's width: for one at x 40 and 60 wide it
        // starts at -30, which centres the text on 70.
        const int x = static_cast<int>(c.bounds.getX() + c.bounds.getWidth() / 2.0f) - 100;
        g.drawText(c.caption, x, static_cast<int>(c.bounds.getY()) - 16, 200, 12,
                   juce::Justification::centred, false);
    };
    // Hidden controls are skipped, so the key captions vanish with their controls in Mode_0.
    for (int id = 1; id < slots; ++id)
        if (control(id).isVisible() && control(id).noCaption) caption(control(id), juce::Colours::white);
    caption(presetField, juce::Colour(presetField.captionColour));
}
