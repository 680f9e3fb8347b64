/*
 * Lays a modal question over a component and hands the yes or no to a callback. The buttons'
 * change messages meet in changeListenerCallback, and Return and Escape run the same buttons'
 * Action instead of answering by themselves. A yes must also pass the check in presses, a no goes
 * straight to Answer, which ends the modal state before it calls back.
 */
#include "app/ReplaceQuestion.h"

#include "base/WindowButtons.h"

#include <utility>

ReplaceQuestion::ReplaceQuestion(juce::Component& over, const juce::File& file,
                                 std::function<void(bool)> whenAnswered)
    : answered(std::move(whenAnswered))
{
    prompt.setText(file.getFileName() + " exists in " + file.getParentDirectory().getFullPathName() +
                       ": REPLACE it?",
                   juce::dontSendNotification);
    prompt.setFont(juce::Font(16.0f, juce::Font::bold));
    prompt.setJustificationType(juce::Justification::centred);
    prompt.setColour(juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible(prompt);
    for (auto* b : {&replaceButton, &cancelButton})
    {
        b->showLED = false;
        b->addChangeListener(this);
        addAndMakeVisible(*b);
    }
    replaceButton.addMouseListener(&presses, false);
    setWantsKeyboardFocus(true);
    setBounds(over.getLocalBounds());
    over.addAndMakeVisible(this);
    // The press that saved raised the question: what follows it at once is
    // of its run.
    presses.Asked(juce::Time::currentTimeMillis());
    enterModalState(true);
}

ReplaceQuestion::~ReplaceQuestion()
{
    for (auto* b : {&replaceButton, &cancelButton}) b->removeChangeListener(this);
    replaceButton.removeMouseListener(&presses);
}

juce::Rectangle<int> ReplaceQuestion::Box() const
{
    // Centred whatever the size: over 1024 by 768 the box starts at 252, 299.
    return getLocalBounds().withSizeKeepingCentre(520, 170);
}

void ReplaceQuestion::resized()
{
    const auto box = Box();
    prompt.setBounds(box.getX() + 20, box.getY() + 16, box.getWidth() - 40, 70);
    // Two buttons of 100 with 60 between them make 260, so starting 130 left of the centre centres
    // the pair.
    const int x = box.getCentreX() - 130;
    replaceButton.setPosition(x, box.getY() + 104, 100, 36);
    cancelButton.setPosition(x + 160, box.getY() + 104, 100, 36);
}

void ReplaceQuestion::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xcc221e1f));
    g.setColour(juce::Colour(0xff191919));
    g.fillRect(Box());
    g.setColour(juce::Colour(0xff5a6163));
    g.drawRect(Box(), 2);
}

bool ReplaceQuestion::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
        replaceButton.Action();
    else if (key == juce::KeyPress::escapeKey)
        cancelButton.Action();
    else
        return false;
    return true;
}

bool ReplaceQuestion::hitTest(int x, int y)
{
    // A point over the window's buttons counts as outside this component, so the click falls
    // through to them; canModalEventBeSentToComponent must admit them too, or the modal state
    // would block it.
    return !WindowButtons::Over(*this, {x, y});
}

bool ReplaceQuestion::canModalEventBeSentToComponent(const juce::Component* target)
{
    return WindowButtons::Contains(target);
}

void ReplaceQuestion::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &cancelButton)
        Answer(false);
    else if (source == &replaceButton && presses.Pressed(juce::Time::currentTimeMillis()))
        Answer(true);
}

void ReplaceQuestion::Answer(bool replace)
{
    if (answered == nullptr) return;
    exitModalState(0);
    // The member is emptied before the call, so a second answer stops at the check above, and no
    // member is touched after the callback.
    std::exchange(answered, nullptr)(replace);
}
