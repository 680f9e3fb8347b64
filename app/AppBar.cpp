/*
 * Builds the top bar and funnels its input into one kind of message: changeListenerCallback or
 * mouseDrag sets barCode, then broadcasts, and the code tells the listener what happened. For
 * drags, mouseDown keeps the press point and mouseDrag the current one, both relative to the bar.
 */
#include "app/AppBar.h"

#include "base/BarCode.h"

namespace
{
struct BarButton
{
    const char* caption;
    int id;
    int x, width;
    bool led;
};

// Buttons in list order; the positions run left to right in another order.
constexpr BarButton barButtons[] = {
    {"PROGRAM", BarCode::program, 50, 96, true}, {"MULTI", BarCode::multi, 151, 96, true},
    {"MIDI", BarCode::midi, 494, 66, false},     {"KEYS", BarCode::keys, 565, 66, false},
    {"MIXER", BarCode::mixer, 272, 96, false},   {"CONTROLS", BarCode::controls, 373, 96, false},
    {"ABOUT", BarCode::about, 636, 66, false},
};
} // namespace

AppBar::AppBar()
{
    menuButton = std::make_unique<AppSetBarBut>();
    addAndMakeVisible(*menuButton);
    menuButton->setBounds(8, 18, 36, 36);
    menuButton->addChangeListener(this);

    // programIndex and multiIndex point into this list, so PROGRAM and MULTI must stay first in
    // the table.
    for (const auto& b : barButtons)
    {
        auto* but = buttons.add(new ZivBut(b.caption, b.id, ZivButLarge, true, 13.0f));
        but->textColour = 0xffeeeeee;
        but->showLED = false;
        addAndMakeVisible(but);
        but->addChangeListener(this);
        but->setPosition(b.x, 12, b.width, 44);
        but->showLED = b.led;
    }

    winButtons = std::make_unique<WinMovCan>();
    addAndMakeVisible(*winButtons);
    // Must come after winButtons is made: setting the size calls resized, which uses it.
    setSize(1024, 64);
}

AppBar::~AppBar()
{
    for (auto* b : buttons) b->removeChangeListener(this);
    menuButton->removeChangeListener(this);
}

void AppBar::mouseMove(const juce::MouseEvent&)
{
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
}

void AppBar::mouseDown(const juce::MouseEvent& e)
{
    downX = e.x;
    downY = e.y;
}

void AppBar::mouseDrag(const juce::MouseEvent& e)
{
    dragX = e.x;
    dragY = e.y;
    barCode = BarCode::moveWindow;
    // JUCE delivers change messages later and merges those still pending, so quick drags may
    // arrive as one, with the newest position.
    sendChangeMessage();
}

void AppBar::paint(juce::Graphics& g)
{
    // A parent paints before its children, so the shadows lie under the buttons.
    for (auto* b : buttons) b->DropShadow(g, 0, 0, 2, 3);
}

void AppBar::resized()
{
    winButtons->setBounds(2, 1, 54, 22);
}

void AppBar::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto* b : buttons)
        if (source == b)
        {
            barCode = b->id;
            sendChangeMessage();
            return;
        }
    if (source == menuButton.get())
    {
        barCode = menuButton->code;
        sendChangeMessage();
    }
}
