/*
 * Keeps a list of delays and a sync mode, and edits them through labels, menus and a slider. SetMe
 * loads the state and picks rateIndex, the slot of delays that the slider shows and writes: 0 to 5
 * for a sample rate, 6 in range mode. A range choice or a moved slider first updates this state
 * and then sends a change message, so a listener reads settled values.
 */
#include "MIDI_Sync.h"

#include "base/MenuRunner.h"

MIDI_Sync::MIDI_Sync()
{
    for (auto* label : {&rangeLabel, &rateLabel})
    {
        label->InitializeMe("", "Arial", 12.0f, 0xFFFFFFFF, 0, juce::Justification::centred);
        label->SetStyle(2, 0xFF282828, 0xFF575757);
        label->addChangeListener(this);
    }
    rangeLabel.setBounds(216, 30, 60, 14);
    rateLabel.setBounds(76, 30, 60, 14);
    addChildComponent(rangeLabel);
    addAndMakeVisible(rateLabel);

    delayLabel.setText("Delay:", juce::dontSendNotification);
    delayLabel.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    delayLabel.setColour(juce::Label::textColourId, juce::Colour(0xFFF3F3F3u));
    delayLabel.setEditable(false);
    delayLabel.setBounds(26, 48, 150, 24);
    addAndMakeVisible(delayLabel);

    delaySlider.setBounds(76, 50, 200, 18);
    delaySlider.addChangeListener(this);
    addAndMakeVisible(delaySlider);

    menuLook->setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xFF000000u));
    menuLook->setColour(juce::PopupMenu::textColourId, juce::Colours::white);
    menuLook->setColour(juce::PopupMenu::headerTextColourId, juce::Colours::white);
    menuLook->setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xFF808080u));
    menuLook->setColour(juce::PopupMenu::highlightedTextColourId, juce::Colours::white);

    setSize(400, 200);
}

MIDI_Sync::~MIDI_Sync()
{
    rangeLabel.removeChangeListener(this);
    rateLabel.removeChangeListener(this);
    delaySlider.removeChangeListener(this);
}

void MIDI_Sync::SetMe(int newMode, int newSyncMode, double rate, juce::Array<int> newDelays)
{
    mode = newMode;
    syncMode = newSyncMode;
    // The double carries an index, not a frequency: 2.0 selects slot 2, the delay for 88200 Hz.
    rateIndex = static_cast<int>(rate);
    delays = newDelays;
    rateLabel.Caption(RateSet(rateIndex));
    if (mode == rangeMode)
    {
        // Done after the rate caption is set: slot 6 has no rate name, so RateSet would return an
        // empty caption for it.
        rateIndex = rangeDelayIndex;
        rangeLabel.setVisible(true);
        delaySlider.setVisible(syncMode == userSync);
        delayLabel.setVisible(syncMode == userSync);
        rangeLabel.Caption(LogicSet(syncMode));
    }
    ShowDelay();
}

void MIDI_Sync::ShowDelay()
{
    // A slot beyond the end of the list shows as 0; the list itself grows only when a value is
    // stored.
    delaySlider.SetValue(juce::isPositiveAndBelow(rateIndex, delays.size()) ? delays[rateIndex] : 0);
}

void MIDI_Sync::ShowMe(int x, int y, int w, int h)
{
    setBounds(x, y, w, h);
    setVisible(true);
}

juce::String MIDI_Sync::RateSet(int index)
{
    static const char* const rates[] = {"44100 Hz", "48000 Hz",  "88200 Hz",
                                        "96000 Hz", "176400 Hz", "192000 Hz"};
    return juce::isPositiveAndBelow(index, 6) ? juce::String(rates[index]) : juce::String();
}

juce::String MIDI_Sync::LogicSet(int mode)
{
    static const char* const names[] = {"USER", "SMALL", "MEDIUM", "LARGE"};
    // The modes start at 400, so 402 - 400 = 2 gives MEDIUM; a mode outside 400 to 403 gives an
    // empty string.
    return juce::isPositiveAndBelow(mode - userSync, 4) ? juce::String(names[mode - userSync])
                                                        : juce::String();
}

void MIDI_Sync::PopLogic()
{
    juce::PopupMenu menu;
    // The item IDs are the sync modes themselves, so the choice reaches ApplyRange unconverted,
    // and 0 stays free for a menu closed without a choice.
    for (int m = userSync; m < userSync + 4; ++m) menu.addItem(m, LogicSet(m));
    MenuRunner::Show(std::move(menu), menuLook, *this,
                     [this](int choice)
                     {
                         if (choice != 0) ApplyRange(choice);
                     });
}

// Choosing USER starts the delay over at 0: with three entries and slot 6, the list grows to seven
// and slot 6 is set to 0. Another choice hides the slider and leaves the delays alone.
void MIDI_Sync::ApplyRange(int choice)
{
    const bool user = choice == userSync;
    delaySlider.setVisible(user);
    delayLabel.setVisible(user);
    // A list shorter than the entry gets it appended, so the choice is kept.
    if (user && rateIndex >= 0)
    {
        while (delays.size() <= rateIndex) delays.add(0);
        delays.set(rateIndex, 0);
        ShowDelay();
    }
    rangeLabel.Caption(LogicSet(choice));
    syncMode = choice;
    sendChangeMessage();
}

void MIDI_Sync::PopSampleRate()
{
    juce::PopupMenu menu;
    // Item IDs start at 1 because 0 means no choice; the callback takes the 1 off again, so item 3
    // becomes slot 2.
    for (int i = 0; i < 6; ++i) menu.addItem(i + 1, RateSet(i));
    MenuRunner::Show(std::move(menu), menuLook, *this,
                     [this](int choice)
                     {
                         if (choice == 0) return;
                         rateIndex = choice - 1;
                         rateLabel.Caption(RateSet(rateIndex));
                         ShowDelay();
                     });
}

void MIDI_Sync::paint(juce::Graphics& g)
{
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    g.setColour(juce::Colour(0xFFF3F3F3u));
    g.drawSingleLineText("Latency settings:", 20, 14);
    g.drawSingleLineText("S.Rate: ", 30, 41);
    if (mode == rangeMode) g.drawSingleLineText("Buffer Range: ", 145, 41);
}

void MIDI_Sync::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &rangeLabel)
    {
        PopLogic();
        return;
    }
    // A negative slot must stop here: the loop below only makes the list long enough for a high
    // one.
    if (source != &delaySlider || rateIndex < 0) return;
    while (delays.size() <= rateIndex) delays.add(0);
    delays.set(rateIndex, static_cast<int>(delaySlider.value));
    // In range mode a delay moved by hand counts as the user's own and replaces the range chosen
    // before.
    if (mode == rangeMode) syncMode = userSync;
    sendChangeMessage();
}
