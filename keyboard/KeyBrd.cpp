/*
 * Builds a two-octave keyboard panel that slides vertically like a drawer, and ties its controls
 * to the shared MidiCntrState. The octave strip, channel label and touch button report to
 * changeListenerCallback, which passes them on to SetOctave, PopChannel or the touch flag. The
 * panel in turn tells its own listeners of a chosen channel or a finished drag by setting
 * messageCode and then sending a change message. A drag lives from mouseDown to mouseUp in the
 * dragging flag, and the mouse handlers work in panel coordinates because they also hear the top
 * band's events.
 */
#include "KeyBrd.h"

#include "base/BarCode.h"
#include "base/MenuRunner.h"
#include "model/ParDes.h"

namespace
{
constexpr juce::uint32 keyboardPanelColour = 0xff17191c;
// The keys begin where the note labels end: the top band takes 51 pixels and the labels 10.
constexpr int keysY = 61;
constexpr int firstWhiteX = 130;
constexpr int whitePitch = 60;
} // namespace

// White keys stand 60 pixels apart; the second octave's black keys are the
// first octave's moved 420 pixels to the right.
const KeyBrd::KeySpec KeyBrd::keyTable[keyCount] = {
    {PianoKeyWhite, 130}, {PianoKeyBlack, 162}, {PianoKeyWhite, 190}, {PianoKeyBlack, 239},
    {PianoKeyWhite, 250}, {PianoKeyWhite, 310}, {PianoKeyBlack, 343}, {PianoKeyWhite, 370},
    {PianoKeyBlack, 411}, {PianoKeyWhite, 430}, {PianoKeyBlack, 477}, {PianoKeyWhite, 490},
    {PianoKeyWhite, 550}, {PianoKeyBlack, 582}, {PianoKeyWhite, 610}, {PianoKeyBlack, 659},
    {PianoKeyWhite, 670}, {PianoKeyWhite, 730}, {PianoKeyBlack, 763}, {PianoKeyWhite, 790},
    {PianoKeyBlack, 831}, {PianoKeyWhite, 850}, {PianoKeyBlack, 897}, {PianoKeyWhite, 910},
};

KeyBrd::KeyBrd(MidiCntrState& s) : state(s)
{
    topStrip = std::make_unique<i_Image>(i_Image::topBand);
    topStrip->Initialize(0, false, 0, 0, 0, 0);
    topStrip->Initialize(0, false, 357, 19, 0, 0);
    topStrip->setBounds(0, 0, 1024, 51);
    addAndMakeVisible(*topStrip);
    // Presses on the band start the drawer drag.
    topStrip->addMouseListener(this, false);

    sideStrip = std::make_unique<i_Image>(i_Image::sideBand);
    sideStrip->Initialize(0, false, 0, 0, 0, 0);
    sideStrip->setBounds(0, 51, 129, 400);
    addAndMakeVisible(*sideStrip);

    // The index i is also the key's distance in semitones from the panel's first C, which
    // SetOctave relies on when it adds 12 * octave.
    for (int i = 0; i < keyCount; ++i)
    {
        auto* key = keys.add(new PianoKey(state));
        key->InitializeMe(i, keyTable[i].type, keyTable[i].x, keysY);
        addAndMakeVisible(key);
        // The black keys lie over the white ones.
        if (keyTable[i].type == PianoKeyBlack) key->setAlwaysOnTop(true);
    }

    octaveStrip = std::make_unique<OctaveKeyClass>();
    octaveStrip->ScaleMe(1.2f, 300, 19, 269, 18);
    addAndMakeVisible(*octaveStrip);
    octaveStrip->addChangeListener(this);

    // The pitch wheel starts at 64, the middle of its range, and the modulation wheel at 0, the
    // bottom.
    pitchWheel = std::make_unique<WheelCnt>(0, 127, 64, true);
    pitchWheel->setPosition(12, 160, 44, 200);
    addAndMakeVisible(*pitchWheel);
    modWheel = std::make_unique<WheelCnt>(0, 127, 0, false);
    modWheel->setPosition(76, 160, 44, 200);
    addAndMakeVisible(*modWheel);

    // Label j spans the same 60 pixels as white key j: label 3 starts at 130 + 180 = 310, the x of
    // the fourth white key in keyTable.
    for (int j = 0; j < labelCount; ++j)
    {
        auto* label = noteLabels.add(new ZivLabel());
        label->InitializeMe({}, "Arial", 9.0f, 0xffbbbbbb, juce::Font::bold, juce::Justification::centred);
        label->SetStyle(1, 0xff000000, 0);
        label->setOpaque(true);
        label->setBounds(firstWhiteX + whitePitch * j, 51, whitePitch, 10);
        addAndMakeVisible(label);
        label->setAlwaysOnTop(true);
    }

    channelLabel = std::make_unique<ZivLabel>();
    channelLabel->InitializeMe({}, "Arial", 14.0f, 0xffffffff, juce::Font::plain,
                               juce::Justification::centred);
    channelLabel->SetStyle(2, 0xff000000, 0xff9f9f9f);
    CaptionChannel();
    channelLabel->setBounds(878, 20, 84, 24);
    addAndMakeVisible(*channelLabel);
    channelLabel->addChangeListener(this);

    // The caption comes from the shared state, so the button is right even when touch mode was
    // already on. changeListenerCallback sets the same two texts.
    touchButton = std::make_unique<ZivBut>(state.touchMode ? "Touch Mode ON" : "Touch Mode OFF", 1,
                                           ZivButStandard, false, 12.0f);
    touchButton->showLED = false;
    touchButton->setPosition(8, 70, 106, 22);
    addAndMakeVisible(*touchButton);
    touchButton->addChangeListener(this);

    setOpaque(true);
    setSize(width, height);
    // Comes last because SetOctave writes to the octave strip and to the note labels, which must
    // exist by now.
    SetOctave(3);
}

KeyBrd::~KeyBrd()
{
    // Members are destroyed after this body, so topStrip still exists here.
    topStrip->removeMouseListener(this);
}

// ---- octave, notes and channel ---------------------------------------------

void KeyBrd::SetOctave(int octave)
{
    state.keyboardOctave = octave;
    octaveStrip->PutValue(12 * octave);
    // Each label names the note of the white key under it as every other
    // screen names notes (60 is C4).
    int label = 0;
    // The label index advances on white keys alone, so labelCount must cover the white keys of
    // keyTable. With octave 3 the first key is note 36 (C2) and the last is 23 + 36 = 59 (B3).
    for (int i = 0; i < keyCount; ++i)
        if (keyTable[i].type != PianoKeyBlack)
            noteLabels[label++]->Caption(ParDes::KeyListCol(i + 12 * octave));
}

void KeyBrd::NotesAllOff()
{
    // Covers the whole note range, not just the 24 keys shown: after a move from octave 3 to 5 the
    // keys span 60 to 83, while notes started before lie in 36 to 59.
    for (int note = 0; note < MidiCntrState::notes; ++note)
        state.Send_NoteOff_Message(state.midiChannel, note, true, false);
}

void KeyBrd::CaptionChannel()
{
    channelLabel->Caption("Channel  " + juce::String(state.midiChannel.load()));
}

void KeyBrd::PopChannel()
{
    juce::PopupMenu menu;
    for (int n = 1; n <= MidiCntrState::channels; ++n) menu.addItem(n, "Channel " + juce::String(n));
    MenuRunner::Show(
        std::move(menu), ParDes::setLAF(), *this,
        [this](int chosen)
        {
            // JUCE returns 0 when the menu is dismissed, which is why the item ids start at 1.
            // ChangeChannelsOnQN8 gets the channel counted from 0, so channel 1 is passed as 0.
            if (chosen < 1 || chosen > MidiCntrState::channels) return;
            state.ChangeChannelsOnQN8(chosen - 1);
            CaptionChannel();
            // Set before the message is sent, since a change message carries only its sender and
            // listeners have to read the code from the panel.
            messageCode = BarCode::keyboardChannel;
            sendChangeMessage();
        },
        channelLabel.get());
}

void KeyBrd::ShowMe()
{
    CaptionChannel();
    // Off and on again brings the panel in front of its siblings.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setVisible(true);
}

void KeyBrd::moved()
{
    // The channel may have been changed elsewhere, so the caption is read afresh from the state
    // whenever the panel slides.
    CaptionChannel();
}

void KeyBrd::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == octaveStrip.get())
    {
        // The octave is stored before the notes are silenced, and SetOctave also sets the strip
        // back to 12 * octave.
        SetOctave(octaveStrip->octave);
        NotesAllOff();
    }
    else if (source == channelLabel.get())
        PopChannel();
    else if (source == touchButton.get())
    {
        state.touchMode = !state.touchMode;
        touchButton->caption = state.touchMode ? "Touch Mode ON" : "Touch Mode OFF";
        touchButton->repaint();
    }
}

// ---- the drawer drag -------------------------------------------------------

bool KeyBrd::InDragBand(juce::Point<int> p) const
{
    // The octave strip's columns are excluded at every height, so pressing the strip, or the band
    // above or below it, never starts a drag.
    const int left = octaveStrip->getX(), right = left + octaveStrip->getWidth();
    const bool overStrip = p.x > left && p.x < right;
    return !overStrip && p.y <= dragBandBottom;
}

void KeyBrd::mouseMove(const juce::MouseEvent& e)
{
    // Only the top band reaches up to the drag area.
    const bool grab = InDragBand(e.getEventRelativeTo(this).getPosition());
    topStrip->setMouseCursor(grab ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown(const juce::MouseEvent& e)
{
    // Cleared first, so that a press outside the band cannot carry on an earlier drag.
    dragging = false;
    const auto p = e.getEventRelativeTo(this).getPosition();
    if (!InDragBand(p)) return;
    dragStartY = p.y;
    dragging = true;
}

void KeyBrd::mouseDrag(const juce::MouseEvent& e)
{
    // The pointer is measured against the panel, which moves with it, so the difference from
    // dragStartY is just the step still to go. Pressed at y 10 and now at 25, the panel moves 15
    // and the pointer is at 10 again.
    if (!dragging) return;
    // Only vertical: the drawer slides.
    setTopLeftPosition(getX(), getY() + e.getEventRelativeTo(this).y - dragStartY);
}

void KeyBrd::mouseUp(const juce::MouseEvent&)
{
    // A press in the band that never moved is reported as well, because mouseDown alone sets
    // dragging.
    if (!dragging) return;
    messageCode = dragReleased;
    sendChangeMessage();
    dragging = false;
}

void KeyBrd::paint(juce::Graphics& g)
{
    // The constructor calls setOpaque(true), which obliges paint to cover the whole area, as JUCE
    // then draws nothing behind the panel.
    g.fillAll(juce::Colour(keyboardPanelColour));
}
