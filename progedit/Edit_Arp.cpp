/*
 * Hosts the arpeggiator panel and lays a preset chooser over it when the panel's preset field
 * reports a change. Messages from the field, the chooser and the chooser's list all arrive in
 * changeListenerCallback, which tells them apart by source. A picked preset goes through
 * DisplayPreset, and each way of closing the chooser ends in CloseChooser.
 */
#include "progedit/Edit_Arp.h"

#include "base/EventCodes.h"

Edit_Arp::Edit_Arp(MidiCntrState& s) : state(s), arpCont(std::make_unique<Arp_Cont>(s))
{
    setWantsKeyboardFocus(true);
    addAndMakeVisible(*arpCont);
    arpCont->presetField.addChangeListener(this);
    arpCont->AskForData();
}

Edit_Arp::~Edit_Arp()
{
    // The destructor body runs before the members are destroyed, so the panel and its field still
    // exist here.
    arpCont->presetField.removeChangeListener(this);
}

void Edit_Arp::SetPosition(float, int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
    arpCont->setBounds(0, 0, w, h);
}

void Edit_Arp::visibilityChanged()
{
    // Escape reaches it, whatever the click that opened it left the focus on.
    if (isShowing() && (chooser == nullptr || !chooser->isVisible())) grabKeyboardFocus();
}

void Edit_Arp::Show_Select()
{
    CloseChooser();
    chooser = std::make_unique<APC_Container>(state);
    addChildComponent(*chooser);
    chooser->setBounds(getLocalBounds());
    chooser->grid->addChangeListener(this);
    chooser->addChangeListener(this);
    chooser->setVisible(true);
    // JUCE gives the focus only to a component that is on screen, hence the test after setVisible.
    if (chooser->isShowing()) chooser->grabKeyboardFocus();
}

void Edit_Arp::DisplayPreset(int preset)
{
    arpCont->control(Arp_Cont::arpPreset).setValue(preset, false, true);
    arpCont->presetField.ValueChanged(preset);
    arpCont->AskForData();
}

void Edit_Arp::CloseChooser()
{
    // Lets Show_Select call this whether or not a chooser is open.
    if (chooser == nullptr) return;
    // The listeners come off while chooser still points at the object; after Retire it is no
    // longer this editor's to use.
    chooser->grid->removeChangeListener(this);
    chooser->removeChangeListener(this);
    retired.Retire(chooser);
}

bool Edit_Arp::keyPressed(const juce::KeyPress& key)
{
    // Returning false passes other keys on to the parent components.
    if (key != juce::KeyPress::escapeKey) return false;
    arpCont->closeButton.Action();
    return true;
}

void Edit_Arp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &arpCont->presetField)
    {
        // The field's own words ask for nothing beyond the chooser.
        arpCont->presetField.eventQueue.clearQuick();
        return Show_Select();
    }
    if (chooser == nullptr) return;
    if (source == chooser.get()) return CloseChooser();
    if (source != chooser->grid.get()) return;

    auto& words = chooser->grid->events;
    for (const auto word : words)
    {
        const int code = EventCode(word);
        if (code == EventCodes::selected) DisplayPreset(EventValue(word));
        // A close word ends the walk at once, with no broadcast and the queue left as it is: for a
        // selected word with value 12 followed by close, preset 12 is loaded and then the chooser
        // goes.
        if (code == EventCodes::close) return CloseChooser();
    }
    words.clearQuick();
    sendChangeMessage();
}
