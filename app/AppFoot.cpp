#include "app/AppFoot.h"

#include "base/BarCode.h"

void AppFoot::mouseMove(const juce::MouseEvent&)
{
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
}

void AppFoot::mouseDown(const juce::MouseEvent&)
{
    code = BarCode::drawerPress;
    sendChangeMessage();
}

void AppFoot::mouseDrag(const juce::MouseEvent& e)
{
    dragX = e.x;
    dragY = e.y;
    code = BarCode::drawerDrag;
    sendChangeMessage();
}

void AppFoot::mouseUp(const juce::MouseEvent&)
{
    code = BarCode::drawerRelease;
    sendChangeMessage();
}

void AppFoot::paint(juce::Graphics& g)
{
    if (statusText.isEmpty()) return;
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", static_cast<float>(fontSize + 1), juce::Font::plain));
    g.drawText(statusText, textX, textY - 2, 500, fontSize + 4, juce::Justification::centredLeft, false);
}

void AppFoot::statLabel_SetCaption(const juce::String& text)
{
    statusText = text;
    // The whole height: the text box reaches below the strip's upper half.
    repaint(textX, 0, 800, getHeight());
}
