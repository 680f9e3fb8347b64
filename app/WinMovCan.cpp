/*
 * Turns the pointer's x into one of three zones, which decides both the button lit and the code
 * reported. A press stores its zone for the release to compare. While a modal component blocks the
 * widget, a desktop-wide listener reports through the same `code` and broadcast, without that
 * comparison.
 */
#include "app/WinMovCan.h"

#include "base/BarCode.h"
#include "base/WindowButtons.h"

WinMovCan::WinMovCan()
    : offImage(juce::ImageCache::getFromMemory(buttonsOff_mac_png, buttonsOff_mac_pngSize)),
      onImage(juce::ImageCache::getFromMemory(buttonsOn_mac_png, buttonsOn_mac_pngSize))
{
    setSize(70, 22);
    WindowButtons::Mark(*this);
}

// With edges at 18 and 34, x 17 is quit, 18 to 34 minimise and 35 full screen. An x outside the
// widget gets a code too, so mouseUp checks the bounds first.
int WinMovCan::ZoneCode(int x) const
{
    if (x < minimiseX) return BarCode::quit;
    if (x > fullScreenX) return BarCode::fullScreen;
    return BarCode::minimise;
}

void WinMovCan::mouseMove(const juce::MouseEvent& e)
{
    const int zone = ZoneCode(e.x);
    const bool already = (zone == BarCode::quit && quitHover) ||
                         (zone == BarCode::minimise && minimiseHover) ||
                         (zone == BarCode::fullScreen && fullScreenHover);
    // Moves within the lit zone cost no repaint.
    if (already) return;
    quitHover = zone == BarCode::quit;
    minimiseHover = zone == BarCode::minimise;
    fullScreenHover = zone == BarCode::fullScreen;
    repaint();
}

void WinMovCan::mouseExit(const juce::MouseEvent&)
{
    quitHover = minimiseHover = fullScreenHover = false;
    repaint();
}

void WinMovCan::mouseDown(const juce::MouseEvent& e)
{
    pressedCode = ZoneCode(e.x);
}

void WinMovCan::mouseUp(const juce::MouseEvent& e)
{
    // The component pressed also gets the release when the pointer has left it, so dragging off
    // cancels the click.
    if (e.x < 0 || e.x > getWidth() || e.y < 0 || e.y > getHeight()) return;
    code = ZoneCode(e.x);
    if (code == pressedCode) sendChangeMessage();
}

void WinMovCan::paint(juce::Graphics& g)
{
    if (!WindowButtons::Covered(*this)) PaintButtons(g);
}

void WinMovCan::PaintButtons(juce::Graphics& g) const
{
    g.setColour(juce::Colours::black);
    // Source and target sizes match, so nothing is scaled, and each lit piece lands exactly over
    // its unlit one.
    g.drawImage(offImage, 0, 2, 54, 17, 0, 0, 54, 17);
    if (quitHover) g.drawImage(onImage, 0, 2, 16, 17, 0, 0, 16, 17);
    if (minimiseHover) g.drawImage(onImage, 18, 2, 16, 17, 18, 0, 16, 17);
    if (fullScreenHover) g.drawImage(onImage, 34, 2, 16, 17, 34, 0, 16, 17);
}

WinMovCan::HeldBack::HeldBack(WinMovCan& owner) : buttons(owner)
{
    juce::Desktop::getInstance().addGlobalMouseListener(this);
}

WinMovCan::HeldBack::~HeldBack()
{
    // The desktop keeps a plain pointer, which must not outlive this object.
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
}

void WinMovCan::HeldBack::mouseDown(const juce::MouseEvent& e)
{
    // A press the buttons took themselves waits for its release.
    if (e.originalComponent != &buttons || !buttons.isCurrentlyBlockedByAnotherModalComponent()) return;
    buttons.code = buttons.ZoneCode(e.getEventRelativeTo(&buttons).x);
    buttons.sendChangeMessage();
}
