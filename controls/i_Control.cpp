/*
 * Changes one control at a time by rows: the list holds the target's values as shown, the slider
 * stands on a row index, and the keypad looks a typed number up in the list. ShowMe binds the
 * target, then fills the list, then sets the slider and labels from it. List picks, slider moves
 * and a positive answer from the instrument meet in changeValue, which turns the shown number back
 * into the stored one. Refusals go to the value line and leave the target as it was. ReleaseTarget
 * ends both the watch on the target and an open question.
 */
#include "i_Control.h"

#include "base/ObjType.h"
#include "base/WindowButtons.h"
#include "link/MidiCntrState.h"
#include "model/ParDes.h"

#include <algorithm>

namespace
{
// The event code that closes the overlay, after the value in the same word has been set.
constexpr int codeDoubleClick = 13;
// Paint draws the panel's left edge at the same 744, so the two must move together.
constexpr int panelLeft = 744;
constexpr juce::uint32 labelColour = 0xFFDADADA;
// The value-text codes of program and setup names.
constexpr int programNames = 2100, setupNames = 2800;

// The caller owns the label; the parent only shows it, so it must be kept for as long as it is to
// be seen.
std::unique_ptr<juce::Label> makeLabel(juce::Component& parent, juce::Rectangle<int> area)
{
    auto label = std::make_unique<juce::Label>();
    label->setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    label->setJustificationType(juce::Justification::centred);
    label->setEditable(false);
    label->setColour(juce::Label::textColourId, juce::Colour(labelColour));
    label->setBounds(area);
    parent.addAndMakeVisible(*label);
    return label;
}

// The code becomes the button's id, which changeListenerCallback hands to Key unchanged.
struct KeyDef
{
    const char* caption;
    int code;
    int x, y, w;
    float font;
};

// A digit's code is its own value, because Key appends the code to the entry. The other codes must
// equal the key constants in the header.
constexpr KeyDef keys[] = {
    {"1", 1, 774, 550, 40, 12.0f},     {"2", 2, 822, 550, 40, 12.0f},     {"3", 3, 870, 550, 40, 12.0f},
    {"4", 4, 774, 598, 40, 12.0f},     {"5", 5, 822, 598, 40, 12.0f},     {"6", 6, 870, 598, 40, 12.0f},
    {"7", 7, 774, 646, 40, 12.0f},     {"8", 8, 822, 646, 40, 12.0f},     {"9", 9, 870, 646, 40, 12.0f},
    {"-", -1, 774, 694, 40, 12.0f},    {"0", 0, 822, 694, 40, 12.0f},     {"C", 99, 870, 694, 40, 12.0f},
    {"INC", 201, 938, 598, 40, 15.0f}, {"DEC", 200, 938, 646, 40, 15.0f}, {"ENTER", 100, 928, 694, 60, 12.0f},
};

juce::String Noun(int type, int v)
{
    return (type == ObjType::setup ? "setup " : "program ") + juce::String(v);
}
} // namespace

i_Control::i_Control()
{
    setWantsKeyboardFocus(true);
    // Added first, so it lies behind the labels, list and buttons.
    frame = std::make_unique<ContainerClass>(false, true, 0xFF222222, false);
    addAndMakeVisible(*frame);
    frame->ShowMe(752, 14, 248, 730, 0, 0);

    captionLabel = makeLabel(*this, {754, 15, 240, 20});
    valueLabel = makeLabel(*this, {754, 35, 240, 20});
    entryLabel = makeLabel(*this, {746, 35, 50, 20});

    list = std::make_unique<i_Grid>();
    list->InitializeProp(128, 30, 2);
    list->LoadColorSet(0);
    list->setPosition(754, 60, 240, 480);
    addAndMakeVisible(*list);
    list->addChangeListener(this);

    // Starts hidden because sliderMode is 0 at first. The 1300 lasts until ListTarget sets the
    // last row's index.
    slider = std::make_unique<iScrollClass>();
    slider->maxValue = 1300;
    slider->InitBounds(844, 60, 80, 480);
    addChildComponent(*slider);
    slider->addChangeListener(this);

    modeButton = std::make_unique<ZivBut>("SLIDER", keyDec, ZivButFlatText, false, 13.0f);
    modeButton->setPosition(928, 550, 60, 25);
    // The keyboard focus stays with the overlay, so Return is ENTER whatever
    // was clicked: a focused button would click itself on Return.
    modeButton->textButton->setWantsKeyboardFocus(false);
    addAndMakeVisible(*modeButton);
    modeButton->addChangeListener(this);

    for (const auto& k : keys)
    {
        auto* b = keypad.add(new ZivBut(k.caption, k.code, ZivButFlatText, false, k.font));
        b->textColour = 0xFFFFFFFF;
        b->showLED = false;
        b->setPosition(k.x, k.y, k.w, 40);
        b->textButton->setWantsKeyboardFocus(false);
        addAndMakeVisible(*b);
        b->addChangeListener(this);
    }
    HideMe();
}

i_Control::~i_Control()
{
    // The target is not owned and may outlive the overlay, so it must not keep a pointer to this
    // listener.
    ReleaseTarget();
    for (auto* b : keypad) b->removeChangeListener(this);
    modeButton->removeChangeListener(this);
    slider->removeChangeListener(this);
    list->removeChangeListener(this);
}

void i_Control::ShowMe(int x, int y, int w, int h, VlmCont*& control)
{
    // Done even when the new control is null, so two controls are never watched at once.
    ReleaseTarget();
    if (control == nullptr)
    {
        HideMe();
        return;
    }
    setBounds(x, y, w, h);
    // Off and on again brings it in front of the panels kept on top.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    shown = true;
    setVisible(true);
    // JUCE expects a component to be showing when it grabs the focus.
    if (isShowing()) grabKeyboardFocus();

    // The order matters: ListTarget reads target, and SyncSlider needs the row and range that
    // ListTarget sets.
    target = control;
    control->addComponentListener(this);
    ListTarget();
    SyncSlider();
    captionLabel->setText(control->caption, juce::dontSendNotification);
    valueLabel->setText(control->ValCap(), juce::dontSendNotification);
    // Digits typed before the last closing belong to no value.
    entryLabel->setText({}, juce::dontSendNotification);
}

void i_Control::HideMe()
{
    ReleaseTarget();
    setBounds(-500, -500, 50, 50);
    shown = false;
    setVisible(false);
}

void i_Control::ReleaseTarget()
{
    // The question was about a number for this target, so it goes with it.
    ask.reset();
    if (target != nullptr) target->removeComponentListener(this);
    target = nullptr;
}

// The overlay listens to its target alone. While the target is being deleted
// the safe pointer already reads null, so the component is not compared.
void i_Control::componentBeingDeleted(juce::Component& component)
{
    // Removed here because target is null by the time HideMe calls ReleaseTarget, which then skips
    // the removal.
    component.removeComponentListener(this);
    target = nullptr;
    HideMe();
}

void i_Control::SyncSlider()
{
    // The slider counts rows from 0, not values: with rows valued 1 to 16, value 5 puts it at 4.
    slider->setValue(list->getRow(), false);
}

void i_Control::changeValue(int v)
{
    // A value set answers any question still asked.
    ask.reset();
    if (target == nullptr)
    {
        HideMe();
        return;
    }
    // With an offset of 1, a row numbered 16 stores 15.
    target->setValue(v - shownOffset, true, true);
    ShowTargetValue();
}

void i_Control::ShowTargetValue()
{
    // Tested again after changeValue's own test, because setting a value can rebuild the screen
    // and delete the control.
    if (target != nullptr) valueLabel->setText(target->ValCap(), juce::dontSendNotification);
}

void i_Control::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == list.get())
    {
        // One change message can stand for several events, so the queued words are worked off in
        // order. A double click closes the overlay, which clears target and ends the loop at the
        // next word.
        for (int i = 0; i < list->events.size(); ++i)
        {
            // Words left for a control that is gone apply to nothing.
            if (target == nullptr) break;
            const auto word = list->events[i];
            changeValue(EventValue(word));
            if (EventCode(word) == codeDoubleClick) HideMe();
        }
        list->events.clearQuick();
        return;
    }
    for (auto* b : keypad)
        if (source == b)
        {
            Key(b->id);
            return;
        }
    if (source == modeButton.get())
    {
        ChangeMode();
        return;
    }
    if (source == slider.get())
    {
        // A position without a row, as with an empty list, sets nothing.
        const int row = slider->getValue();
        if (row >= 0 && row < list->rowCount) changeValue(list->values[row]);
    }
}

void i_Control::Key(int code)
{
    // A refusal answers the entry it refused: the next key starts anew.
    if (code != keyEnter) ShowTargetValue();
    // The keys edit a copy that is written back at the end. INC and DEC leave it as typed; ENTER
    // empties it, whether the number was taken or refused.
    auto entry = entryLabel->getText();
    switch (code)
    {
    // The sign is kept apart from the digits, so one typed before them stays.
    case keyMinus:
        // A second press takes the sign off again: 12 becomes -12, then 12.
        entry = entry.startsWithChar('-') ? entry.substring(1) : "-" + entry;
        break;
    case keyClear:
        entry.clear();
        break;
    case keyEnter:
        EnterTyped(entry);
        SyncSlider();
        entry.clear();
        break;
    case keyInc:
    case keyDec:
        list->Increment(code == keyInc ? 1 : -1, true);
        SyncSlider();
        break;
    default:
    {
        const bool negative = entry.startsWithChar('-');
        auto digits = negative ? entry.substring(1) : entry;
        // A leading 0 gives way to the next digit.
        if (digits.getIntValue() == 0) digits.clear();
        // The length is tested before the digit is added: with 128 rows, a fourth digit still fits
        // and a fifth is ignored.
        if (digits.length() <= juce::String(list->rowCount).length()) digits << code;
        entry = (negative ? "-" : "") + digits;
        break;
    }
    }
    entryLabel->setText(entry, juce::dontSendNotification);
}

void i_Control::ListTarget()
{
    juce::StringArray texts;
    juce::Array<int> values;
    target->getDecriptions(texts, values);
    // A field whose texts are words only keeps its stored numbers.
    const bool showsNumbers = std::any_of(
        texts.begin(), texts.end(), [](const juce::String& t) { return t.containsAnyOf("0123456789"); });
    // For stored 0 to 15 shown as 1 to 16 the offset is 1: stored 4 gets a row valued 5, and a
    // typed 5 finds it.
    shownOffset = showsNumbers ? ParDes::ShownOffset(target->parDesCode) : 0;
    for (auto& v : values) v += shownOffset;
    list->Populate(texts, values, target->value + shownOffset);
    slider->maxValue = list->rowCount - 1;
}

void i_Control::EnterTyped(const juce::String& entry)
{
    // An empty entry or a bare minus sign sets nothing and leaves an open question running.
    if (!entry.containsAnyOf("0123456789")) return;
    ask.reset();
    const int v = entry.getIntValue();
    const int type = AskedType();
    // A user's number the run has not seen stored is asked first, listed or
    // not: the bank's note of it may be of one the instrument emptied since.
    const auto unseen = [&]
    {
        auto& state = target->state;
        return state.road.Read(
            [&]
            {
                return state.ReadsFromInstrument() &&
                       state.seenSlots.At(type, v - shownOffset).holds != InstrumentSlots::Holds::object;
            });
    };
    // Stands before EnterValue, which would take a listed number without asking. The slot checks
    // use stored numbers, so the offset comes off first.
    if (type != 0 && StoredObjectAsk::IsUserId(v - shownOffset) && unseen())
    {
        AskInstrument(type, v);
        return;
    }
    if (list->EnterValue(v, true)) return;
    // The list of a program or setup field holds what the bank files name;
    // the field's range is the instrument's, whose objects start at 1 (a
    // favourite's 0 stands for none).
    int lowest = list->values.getFirst(), highest = list->values.getLast();
    // With a minimum of 0 and no offset, an unlisted 0 is refused as below 1, while a listed 0 was
    // already taken by EnterValue.
    if (type != 0)
    {
        lowest = std::max(1, target->minimum + shownOffset);
        highest = target->maximum + shownOffset;
    }
    // Tested before the range, because an empty list yields 0 for both ends and the message would
    // read 0 to 0.
    if (list->values.isEmpty() && type == 0)
        valueLabel->setText("No values to choose", juce::dontSendNotification);
    else if (v < lowest || v > highest)
        valueLabel->setText(juce::String(v) + " is out of range " + juce::String(lowest) + " to " +
                                juce::String(highest),
                            juce::dontSendNotification);
    else if (type != 0 && StoredObjectAsk::IsUserId(v - shownOffset))
        AskInstrument(type, v);
    else
        valueLabel->setText("No value " + juce::String(v), juce::dontSendNotification);
}

// A result of 0 marks a plain field, for which EnterTyped never asks the instrument.
int i_Control::AskedType() const
{
    if (target == nullptr) return 0;
    switch (target->parDesCode)
    {
    case programNames:
        return ObjType::program;
    case setupNames:
        return ObjType::setup;
    default:
        return 0;
    }
}

void i_Control::AskInstrument(int type, int v)
{
    valueLabel->setText("Asking the instrument for " + Noun(type, v) + " ...", juce::dontSendNotification);
    // The question carries the stored number, while the words and the callback keep the shown one.
    // Assigning here drops an earlier question.
    ask =
        std::make_unique<StoredObjectAsk>(target->state, type, v - shownOffset,
                                          [this, type, v](StoredObjectAsk::Answer answer, const juce::String&)
                                          { InstrumentAnswered(type, v, answer); });
    ask->Start();
}

void i_Control::InstrumentAnswered(int type, int v, StoredObjectAsk::Answer answer)
{
    switch (answer)
    {
    case StoredObjectAsk::Answer::object:
        changeValue(v);
        break;
    case StoredObjectAsk::Answer::nothing:
        // Its note is gone from the bank: the list no longer names it.
        ListTarget();
        // Row indexes can shift when the list is refilled, so the slider is set anew.
        SyncSlider();
        valueLabel->setText("No " + Noun(type, v) + " on the instrument", juce::dontSendNotification);
        break;
    case StoredObjectAsk::Answer::none:
        // Silence proves nothing about the number, so the list and the target stay as they are.
        valueLabel->setText("No answer from the instrument about " + Noun(type, v),
                            juce::dontSendNotification);
        break;
    }
}

bool i_Control::keyPressed(const juce::KeyPress& key)
{
    if (!shown) return false;
    if (key == juce::KeyPress::escapeKey)
        HideMe();
    else if (key == juce::KeyPress::returnKey)
        Key(keyEnter);
    else
        return false;
    return true;
}

bool i_Control::hitTest(int x, int y)
{
    return !WindowButtons::Over(*this, {x, y}) && juce::Component::hitTest(x, y);
}

// The caption names the mode a press leads to, not the current one. Neither ShowMe nor HideMe
// resets sliderMode, so the overlay reopens in the mode last used.
void i_Control::ChangeMode()
{
    if (sliderMode == 0)
    {
        sliderMode = 1;
        modeButton->caption = "LIST";
        modeButton->repaint();
        SyncSlider();
        slider->setVisible(true);
        list->setVisible(false);
        return;
    }
    sliderMode = 0;
    modeButton->caption = "SLIDER";
    modeButton->repaint();
    slider->setVisible(false);
    list->setVisible(true);
    // Slider moves set the target without moving the list's row, so the row is carried over here.
    list->SelectItem(slider->getValue(), false);
}

void i_Control::mouseDown(const juce::MouseEvent& e)
{
    // A child's press would count x from the child's own left edge, so only presses on the overlay
    // itself are compared.
    if (e.eventComponent == this && e.x < panelLeft) HideMe();
}

void i_Control::paint(juce::Graphics& g)
{
    if (!shown) return;
    // The veil is 40 percent black (0x66 is 102 of 255), so the screen beneath stays visible.
    g.fillAll(juce::Colour(0x66000000));
    const juce::Rectangle<float> panel(744.0f, 10.0f, 280.0f, 748.0f);
    g.setColour(juce::Colour(0xFF222222));
    g.fillRoundedRectangle(panel, 10.0f);
    g.setColour(juce::Colour(0xDD457089));
    g.drawRoundedRectangle(panel, 10.0f, 3.0f);
}
