/*
 * Runs the dialog that receives a range of objects, and holds the text tables and spooling used
 * around it. ShowMe fills in a default range, START leads to Start_Receive, and from then on the
 * reader drives the dialog through two callbacks: ValueChangedRec for progress and Stop_Receive at
 * the end of the range. Stop_Receive either starts the next type of an all-objects receive or
 * presses CANCEL, so a finished transfer and a cancelled one close the same way. The client's
 * running state is checked under stateLock, and outcome keeps the result in words.
 */
#include "ProgBar.h"

#include "base/IoiBytes.h"
#include "base/ObjType.h"
#include "base/WindowButtons.h"
#include "link/MidiCntrState.h"
#include "protocol/FIFO_Class.h"

namespace
{
// The all-objects chain: each type is followed by the next.
int nextInChain(int type)
{
    // Ten types are linked, from program to song. Song, and a type outside the chain such as
    // fxPreset, returns 0, which ends the receive.
    switch (type)
    {
    case ObjType::program:
        return ObjType::algorithm;
    case ObjType::algorithm:
        return ObjType::fxChain;
    case ObjType::fxChain:
        return ObjType::setup;
    case ObjType::setup:
        return ObjType::keyMap;
    case ObjType::keyMap:
        return ObjType::sample;
    case ObjType::sample:
        return ObjType::intonation;
    case ObjType::intonation:
        return ObjType::shiftPattern;
    case ObjType::shiftPattern:
        return ObjType::velocityPattern;
    case ObjType::velocityPattern:
        return ObjType::song;
    default:
        return 0;
    }
}

// These types are offered the range 1 to 2560 by ShowMe.
bool isSmallRangeType(int type)
{
    return type == ObjType::intonation || type == ObjType::song || type == ObjType::algorithm ||
           type == ObjType::sample || type == ObjType::shiftPattern || type == ObjType::velocityPattern;
}

// These types are offered the range 1025 to 2048 by ShowMe.
bool isUserRangeType(int type)
{
    return type == ObjType::keyMap || type == ObjType::program || type == ObjType::setup ||
           type == ObjType::fxChain;
}

// Start_Receive asks for programs in place of a type that fails this test.
bool isAskedType(int type)
{
    return isSmallRangeType(type) || isUserRangeType(type) || type == ObjType::fxPreset;
}

// The most digits an ID field takes: every ID the protocol carries has five.
constexpr int idDigits = 5;

// Why a field's text is no ID from 1 to last; empty when it is one.
juce::String IdRefusal(const juce::String& caption, const juce::String& text, int last)
{
    // The digit and length checks come before the conversion, so the number is at most 99999 and
    // cannot overflow an int. With last at 2048, "12a" is not a number, while "2049" is one but
    // lies outside 1 to 2048.
    const auto t = text.trim();
    if (t.isEmpty() || !t.containsOnly("0123456789") || t.length() > idDigits)
        return caption + " is not a number";
    const int id = t.getIntValue();
    if (id < 1 || id > last) return caption + " " + t + " lies outside 1 to " + juce::String(last);
    return {};
}

void styleLabel(juce::Label& l, float size, juce::Justification j)
{
    l.setFont(juce::Font("Arial", size, juce::Font::plain));
    l.setJustificationType(j);
    l.setColour(juce::Label::textColourId, juce::Colours::white);
}

void styleField(juce::TextEditor& f)
{
    f.setFont(juce::Font("Arial", 18.0f, juce::Font::plain));
    f.setMultiLine(false);
    f.setReadOnly(false);
    // What an ID cannot hold is not taken as it is typed or pasted.
    f.setInputRestrictions(idDigits, "0123456789");
    // Return and Escape reach the dialog.
    f.setEscapeAndReturnKeysConsumed(false);
}
} // namespace

ProgBar::ProgBar(MidiCntrState& state, int width, int height) : midiState(&state), reader(state)
{
    // The dialog itself holds the keyboard focus, so that neither field does
    // and Return and Escape reach it.
    setWantsKeyboardFocus(true);

    // The controls are all placed relative to this origin, the top left corner of the bar, so
    // changing originX or originY moves them together.
    const int x0 = originX, y0 = originY;
    styleLabel(titleLabel, 18.0f, juce::Justification::centredLeft);
    titleLabel.setBounds(x0, y0 - 130, 440, 24);
    addAndMakeVisible(titleLabel);
    styleLabel(statusLabel, 16.0f, juce::Justification::centredLeft);
    statusLabel.setBounds(x0, y0 - 100, 440, 24);
    addAndMakeVisible(statusLabel);
    styleLabel(fromLabel, 16.0f, juce::Justification::centred);
    fromLabel.setBounds(x0 + 8, y0 - 60, 80, 16);
    addAndMakeVisible(fromLabel);
    styleLabel(toLabel, 16.0f, juce::Justification::centred);
    toLabel.setBounds(x0 + 108, y0 - 60, 80, 16);
    addAndMakeVisible(toLabel);
    styleField(fromField);
    fromField.setBounds(x0 + 8, y0 - 40, 80, 24);
    addAndMakeVisible(fromField);
    styleField(toField);
    toField.setBounds(x0 + 108, y0 - 40, 80, 24);
    addAndMakeVisible(toField);

    barBackground.setColour(juce::TextButton::buttonColourId, juce::Colour(0xff767681));
    barBackground.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xff9b9ba6));
    barBackground.setBounds(x0, y0, barWidth, 24);
    addAndMakeVisible(barBackground);
    barFill.setConnectedEdges(juce::Button::ConnectedOnRight);
    barFill.setColour(juce::TextButton::buttonColourId, juce::Colour(0xff37a6c8));
    barFill.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xff113f48));
    // The fill lies over the background, added after it, and starts with no width; ValueChangedRec
    // widens it.
    barFill.setBounds(x0, y0, 0, 24);
    addAndMakeVisible(barFill);

    cancelButton.setPosition(x0 + 180, y0 + 40, 90, 30);
    addAndMakeVisible(cancelButton);
    startButton.setPosition(x0 + 290, y0 + 40, 90, 30);
    addAndMakeVisible(startButton);

    setBounds(0, 0, width, height);
    // Both callbacks capture this without a check, which holds because the reader is a member and
    // is destroyed with the dialog.
    reader.onNextId = [this] { ValueChangedRec(); };
    reader.onRangeEnd = [this] { Stop_Receive(); };
    cancelButton.addChangeListener(this);
    startButton.addChangeListener(this);
}

ProgBar::~ProgBar()
{
    startButton.removeChangeListener(this);
    cancelButton.removeChangeListener(this);
}

FIFO_Class& ProgBar::client() const
{
    return reader.client();
}

// A veil over the chooser; the bar has its own background.
void ProgBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x88000000));
}

void ProgBar::ShowMe(int type, int dir, int, int)
{
    reader.Reset(0);
    outcome.clear();
    if (type == allObjectTypes)
    {
        // An all-objects receive begins with programs, and Stop_Receive moves objType along the
        // chain.
        objType = ObjType::program;
        allObjects = true;
        for (juce::Component* c :
             {static_cast<juce::Component*>(&fromField), static_cast<juce::Component*>(&toField),
              static_cast<juce::Component*>(&fromLabel), static_cast<juce::Component*>(&toLabel)})
            c->setVisible(false);
        // The hidden fields still carry this range: Start_Receive reads them again for each type
        // in the chain.
        fromId = 1025;
        toId = 2048;
    }
    else
    {
        objType = type;
        allObjects = false;
        // These are only suggestions. START checks against 1 and ReceiveEnd instead, so a program
        // range of 1 to 1024 is accepted although 1025 to 2048 is offered.
        fromId = isSmallRangeType(type) ? 1 : (isUserRangeType(type) ? 1025 : 0);
        toId = isSmallRangeType(type) ? 2560 : (isUserRangeType(type) ? 2048 : 1025);
    }

    direction = dir;
    titleLabel.setText((direction == transmit ? "Transmit " : "Receive ") + Object_Name(objType),
                       juce::dontSendNotification);
    fromField.setText(juce::String(fromId), false);
    toField.setText(juce::String(toId), false);
    statusLabel.setText({}, juce::dontSendNotification);
    // JUCE expects a component to be on screen before it takes the keyboard focus.
    if (isShowing()) grabKeyboardFocus();
}

// Both keys are consumed even when their button is hidden. START is hidden once a receive has
// begun, so a second Return cannot start another one over it.
bool ProgBar::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        if (cancelButton.isVisible()) cancelButton.Action();
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        if (startButton.isVisible()) startButton.Action();
        return true;
    }
    return false;
}

bool ProgBar::canModalEventBeSentToComponent(const juce::Component* target)
{
    return WindowButtons::Contains(target);
}

void ProgBar::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &startButton)
    {
        if (direction == receive) Start_Receive();
        return;
    }
    bool stopped = false;
    {
        // The lock keeps the running check, the text for outcome and the stop together. If nothing
        // is running, outcome is left alone, which preserves the tally that Stop_Receive wrote
        // before pressing CANCEL.
        const juce::ScopedLock sl(midiState->stateLock);
        if (source == &cancelButton)
        {
            // Closing ends the transfer here and now: replies still in flight
            // then find the client idle.
            if (client().running)
            {
                // The ID is read before STOP_RECEIVE is called, so the text names the object that
                // was being asked for.
                outcome = "Cancelled at ID# " + juce::String(client().currentId) + " of " + Tally();
                client().STOP_RECEIVE();
                client().RepeatReqestCancel();
            }
        }
        stopped = !client().running;
    }
    // Changed banks are saved only when the client was seen idle, so also after a partial receive
    // that has just been cancelled.
    if (stopped) reader.SaveChangedBanks();
}

// This is the limit for typed ranges, and it can exceed the offered one: FX chains are offered up
// to 2048 but may be asked for up to 8192.
int ProgBar::ReceiveEnd(int type)
{
    if (type == ObjType::program || type == ObjType::setup) return 2048;
    if (type == ObjType::fxChain) return 8192;
    // IDs travel as two 7-bit bytes.
    return IoiBytes::maxId;
}

juce::String ProgBar::RangeRefusal() const
{
    const int last = ReceiveEnd(objType);
    // From is judged before To, so with two bad fields the status line names the first.
    for (const auto& refusal :
         {IdRefusal("From ID#", fromField.getText(), last), IdRefusal("To ID#", toField.getText(), last)})
        if (refusal.isNotEmpty()) return refusal;
    // Compared only after both texts have passed as numbers. Equal IDs are allowed and receive a
    // single object.
    if (toField.getText().getIntValue() < fromField.getText().getIntValue())
        return "To ID# lies below From ID#";
    return {};
}

juce::String ProgBar::Tally() const
{
    // Uses the range stored by Start_Receive, not the text in the fields. In an all-objects
    // receive the name and range are those of the type reached so far.
    auto tally = Object_Name(objType) + " " + juce::String(fromId) + " to " + juce::String(toId) + ": " +
                 juce::String(reader.storedCount) + " received";
    if (reader.emptyCount > 0) tally << ", " << reader.emptyCount << " empty";
    if (reader.refusedCount > 0) tally << ", " << reader.refusedCount << " refused";
    return tally;
}

void ProgBar::Start_Receive()
{
    // Nothing has changed yet at this point, so after a refusal the fields and START stay ready
    // for another try.
    if (const auto refusal = RangeRefusal(); refusal.isNotEmpty())
    {
        statusLabel.setText(refusal, juce::dontSendNotification);
        return;
    }
    const int from = fromField.getText().getIntValue();
    const int to = toField.getText().getIntValue();

    // Writes the numbers back in plain form: "00012" becomes "12".
    fromField.setText(juce::String(from), false);
    toField.setText(juce::String(to), false);
    // The fields are locked from here on, so the range shown stays the one being received.
    fromField.setEnabled(false);
    toField.setEnabled(false);
    fromId = from;
    toId = to;

    const int type = isAskedType(objType) ? objType : ObjType::program;
    // CANCEL takes the place of START. In a chained receive this runs again without effect, as
    // START itself does not move.
    cancelButton.setPosition(startButton.getX(), startButton.getY(), 90, 30);
    startButton.setVisible(false);
    reader.IOI_REQUEST_ROM_BANK(type, from, to);
}

// The running transfer is stopped before anything else, so that the next type's request does not
// meet an active one. The lock stays held through the chained Start_Receive; JUCE's
// CriticalSection may be entered again by the same thread.
void ProgBar::Stop_Receive()
{
    const juce::ScopedLock sl(midiState->stateLock);
    if (client().running) client().STOP_RECEIVE();
    client().RepeatReqestCancel();

    if (allObjects)
    {
        if (const int next = nextInChain(objType); next != 0)
        {
            objType = next;
            titleLabel.setText("Receive " + Object_Name(objType), juce::dontSendNotification);
            Start_Receive();
            return;
        }
    }
    // Must be set before CANCEL is pressed: the handler for that button writes outcome only when
    // it interrupts a running client.
    outcome = Tally();
    cancelButton.Action();
}

void ProgBar::ValueChangedRec()
{
    const int id = client().currentId;
    const auto& objName = reader.objName;
    // An ID without a name yet is reported as being checked, and the bar keeps its width.
    if (objName.isEmpty())
    {
        statusLabel.setText("Checking...  ID#: " + juce::String(id), juce::dontSendNotification);
        return;
    }
    statusLabel.setText("Receiving ID#: " + juce::String(id) + " " + objName, juce::dontSendNotification);
    // Exact arithmetic, so that the bar is full at the last ID.
    int width = 0;
    // Multiplying before dividing matters, as the plain quotient would be 0 until the last ID. For
    // 1025 to 2048, ID 1536 gives 511 * 384 / 1023 = 191 pixels and ID 2048 gives the full 384. A
    // range of one ID has no span to divide by and leaves the bar empty.
    if (toId != fromId)
        width =
            std::max(0, static_cast<int>(static_cast<long long>(id - fromId) * barWidth / (toId - fromId)));
    barFill.setSize(width, 24);
}

bool ProgBar::Get_Spool(int type, int id)
{
    // The item is looked up in the bank that holds its type, and the lookup can fail in two ways:
    // no bank for the type, or an empty item. Both return before the spool is touched, so it may
    // still hold an earlier object.
    const auto* holder = midiState->qn8.StoreOfType(type);
    if (holder == nullptr) return false;
    const auto object = holder->GetItemNoName(id);
    if (object.isEmpty()) return false;
    FIFO_Class::SPOOL_OBJECT(object, holder->GetObjName(id), type, id, spool, spoolEnds);
    return Send_Object(0, 0);
}

bool ProgBar::Send_Object(int, int index)
{
    // The index only sets the position, 0 giving 1. The result depends on spoolEnds alone and is
    // true when it has exactly one entry.
    spoolPosition = index + 1;
    return spoolEnds.size() == 1;
}

// Supplies the wording for the title and the tally, so a change here shows in both. Some captions
// differ from the type's name: setup reads "Multi". An unknown type gives an empty string.
juce::String ProgBar::Object_Name(int type)
{
    switch (type)
    {
    case ObjType::intonation:
        return "Intonation Table";
    case ObjType::song:
        return "Songs";
    case ObjType::keyMap:
        return "Keymaps";
    case ObjType::program:
        return "Programs";
    case ObjType::algorithm:
        return "Algs";
    case ObjType::fxPreset:
        return "FX Presets";
    case ObjType::setup:
        return "Multi";
    case ObjType::fxChain:
        return "FX Chains";
    case ObjType::sample:
        return "Samples";
    case ObjType::shiftPattern:
        return "Shift Patterns";
    case ObjType::velocityPattern:
        return "Velocity Patterns";
    default:
        return {};
    }
}

// Turns a message code into a short label; a code without a case gives an empty string.
juce::String ProgBar::Object_Action(int code)
{
    switch (code)
    {
    case FIFO_Class::IOI_DUMP:
        return "Dump";
    case FIFO_Class::IOI_LOAD:
        return "Load";
    case FIFO_Class::IOI_DACK:
        return "Dack";
    case FIFO_Class::IOI_NACK:
        return "Nack";
    case FIFO_Class::IOI_DIR:
        return "Dir";
    case FIFO_Class::IOI_INFO:
        return "Info";
    case FIFO_Class::IOI_NEW:
        return "New";
    case FIFO_Class::IOI_DELETE:
        return "Delete";
    case FIFO_Class::IOI_OPEN:
        return "Open Object";
    case FIFO_Class::IOI_SAVE:
        return "Save";
    case FIFO_Class::IOI_SAVE_AS:
        return "Save As";
    case FIFO_Class::IOI_DISPOSE:
        return "Dispose";
    case FIFO_Class::GET_DELETED:
        return "Get Deleted";
    case FIFO_Class::GET_BANK_NAMES:
        return "Get Bank Names";
    case FIFO_Class::GET_CHUNK:
        return "Get Chunk";
    case FIFO_Class::GET_BANK:
        return "Get Bank";
    case FIFO_Class::GET_ONE:
        return "Get One";
    case FIFO_Class::GET_NAME:
        return "Get Name";
    default:
        return {};
    }
}

// Reasons 2 to 4 and 6 to 10 have a text. Others, such as 1 or 5, return an empty string, so a
// caller that wants to show something for them needs its own wording.
juce::String ProgBar::Resp_Nack_Text(int reason)
{
    switch (reason)
    {
    case 2:
        return "Nack_bad_checksum";
    case 3:
        return "Nack_bad_type_or_id";
    case 4:
        return "Nack_object_not_found";
    case 6:
        return "Nack_object_not_prepared";
    case 7:
        return "Nack_size_or_offset_bad";
    case 8:
        return "Nack_no_mem_to_process";
    case 9:
        return "Nack_object_being_edited";
    case 10:
        return "Nack_mismatched_type_id";
    default:
        return {};
    }
}

// The argument is ignored: the answer follows objType, so ShowMe must have set the type first.
int ProgBar::GetObjRange_Min(int) const
{
    return isSmallRangeType(objType) ? 1 : 1025;
}

int ProgBar::GetObjRange_Max(int) const
{
    // Also goes by objType: a sample gives 2560, a program 2048, and a type in neither group 0.
    return isSmallRangeType(objType) ? 2560 : (isUserRangeType(objType) ? 2048 : 0);
}
