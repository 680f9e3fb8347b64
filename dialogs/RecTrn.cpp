/*
 * Builds a button panel from a table and runs one transfer dialog at a time over it. A press on a
 * type button hands its id and the direction kept by ShowMe to showProgressBar, which creates the
 * ProgBar, sets receiveToFifo and makes the dialog modal. Cancelling starts a short timer, and its
 * tick calls hideProgressBar to undo all that. The flag and the fifo belong to the shared
 * MidiCntrState, so they are touched only under stateLock.
 */
#include "RecTrn.h"

#include "base/ObjType.h"
#include "link/MidiCntrState.h"
#include "protocol/FIFO_Class.h"

namespace
{
struct ButtonSpec
{
    const char* caption;
    int id;
    juce::Rectangle<int> bounds;
    bool shown;
};

// CLOSE must stay first, since the code reaches it as buttons[0]. Every later id is passed on as
// an object type: Programs is buttons[2], so a press on it asks for ObjType::program.
const ButtonSpec buttonSpecs[] = {
    {"CLOSE", RecTrn::closeCode, {660, 240, 100, 30}, true},
    {"All Objects", ProgBar::allObjectTypes, {120, 40, 140, 30}, false},
    {"Programs", ObjType::program, {120, 90, 140, 30}, true},
    {"Multi", ObjType::setup, {120, 140, 140, 30}, true},
    {"FX Chains", ObjType::fxChain, {120, 190, 140, 30}, true},
    {"Key Maps", ObjType::keyMap, {120, 240, 140, 30}, true},
};
} // namespace

RecTrn::RecTrn(MidiCntrState& state) : midiState(&state)
{
    for (const auto& spec : buttonSpecs)
    {
        auto* b = buttons.add(new ZivBut(spec.caption, spec.id, ZivButFlatText, false, 16.0f));
        b->setPosition(spec.bounds.getX(), spec.bounds.getY(), spec.bounds.getWidth(),
                       spec.bounds.getHeight());
        addChildComponent(b);
        b->setVisible(spec.shown);
        b->addChangeListener(this);
    }
    statusLabel.setFont(juce::Font("Arial", 16.0f, juce::Font::plain));
    statusLabel.setJustificationType(juce::Justification::centredLeft);
    statusLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    statusLabel.setBounds(120, 300, 640, 24);
    addAndMakeVisible(statusLabel);
    setWantsKeyboardFocus(true);
    const juce::ScopedLock sl(midiState->stateLock);
    midiState->qn8.fifo->addChangeListener(this);
}

RecTrn::~RecTrn()
{
    stopTimer();
    {
        const juce::ScopedLock sl(midiState->stateLock);
        midiState->qn8.fifo->removeChangeListener(this);
    }
    // Clears receiveToFifo too, so the routing does not outlive the panel.
    if (progBar != nullptr) hideProgressBar();
    for (auto* b : buttons) b->removeChangeListener(this);
}

void RecTrn::ShowMe(int width, int height, int dir)
{
    direction = dir;
    setBounds(0, 64, width, height);
    setVisible(true);
    if (isShowing()) grabKeyboardFocus();
}

bool RecTrn::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey) return false;
    // With a dialog open, Escape is consumed but leaves the panel as it is.
    if (progBar == nullptr) buttons[0]->Action();
    return true;
}

void RecTrn::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff191919));
}

void RecTrn::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == buttons[0])
    {
        eventCode = closeCode;
        sendChangeMessage();
        return;
    }
    for (int i = 1; i < buttons.size(); ++i)
        if (source == buttons[i])
        {
            showProgressBar(true, buttons[i]->id, direction);
            return;
        }
    // The source is part of the dialog, so deleting the dialog here would destroy the button
    // during its own callback. The timer puts that off by 200 ms.
    if (progBar != nullptr && source == &progBar->cancelButton)
    {
        bool routed;
        {
            const juce::ScopedLock sl(midiState->stateLock);
            routed = midiState->receiveToFifo;
        }
        if (routed) startTimer(closeDelayMs);
    }
}

void RecTrn::showProgressBar(bool show, int objType, int dir, int)
{
    if (!show)
    {
        startTimer(closeDelayMs);
        return;
    }
    if (progBar == nullptr)
    {
        progBar = std::make_unique<ProgBar>(*midiState, getWidth(), getHeight());
        addChildComponent(*progBar);
    }
    {
        const juce::ScopedLock sl(midiState->stateLock);
        midiState->receiveToFifo = true;
    }
    // JUCE ignores setAlwaysOnTop when the flag is unchanged, so it is cleared first to make the
    // second call raise a reused dialog.
    progBar->setAlwaysOnTop(false);
    progBar->setAlwaysOnTop(true);
    progBar->cancelButton.addChangeListener(this);
    progBar->enterModalState(true);
    progBar->ShowMe(objType, dir, 1, 0);
    buttons[0]->setVisible(false);
    // What came of the last receive would lie under the dialog's bar.
    statusLabel.setVisible(false);
}

void RecTrn::timerCallback()
{
    // A JUCE timer repeats until stopped, and one tick is enough.
    stopTimer();
    hideProgressBar();
}

void RecTrn::hideProgressBar()
{
    {
        const juce::ScopedLock sl(midiState->stateLock);
        midiState->receiveToFifo = false;
    }
    buttons[0]->setVisible(true);
    statusLabel.setVisible(true);
    if (progBar != nullptr)
    {
        // The outcome is the dialog's own, so it is copied before reset() deletes it.
        statusLabel.setText(progBar->outcome, juce::dontSendNotification);
        progBar->cancelButton.removeChangeListener(this);
        progBar->exitModalState(0);
        progBar.reset();
    }
    if (isShowing()) grabKeyboardFocus();
}
