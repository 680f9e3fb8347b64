#include "app/AppFoot.h"

#include "base/BarCode.h"
#include "base/Notices.h"

namespace
{
constexpr juce::uint32 noticeColour = 0xffffaa66;
constexpr int noticeGap = 24;
} // namespace

AppFoot::AppFoot()
{
    Notices::Listen(*this);
}

AppFoot::~AppFoot()
{
    Notices::Unlisten(*this);
    cancelPendingUpdate();
}

void AppFoot::TakeNotices()
{
    const auto told = Notices::Take();
    if (told.isEmpty()) return;
    notices.addArray(told);
    notices.removeRange(0, notices.size() - noticesShown);
    repaint();
}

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
    const juce::Font font("Arial", static_cast<float>(fontSize + 1), juce::Font::plain);
    g.setFont(font);
    g.setColour(juce::Colours::white);
    g.drawText(statusText, textX, textY - 2, 500, fontSize + 4, juce::Justification::centredLeft, false);
    if (notices.isEmpty()) return;
    // The latest notice first: the one a narrow line must not lose.
    juce::StringArray latestFirst;
    for (int i = notices.size(); --i >= 0;) latestFirst.add(notices[i]);
    const int x =
        textX + (statusText.isEmpty() ? 0 : std::min(font.getStringWidth(statusText), 500) + noticeGap);
    g.setColour(juce::Colour(noticeColour));
    // The footer reaches past the window's right edge.
    const int right =
        getParentComponent() != nullptr ? std::min(getWidth(), getParentWidth() - getX()) : getWidth();
    g.drawFittedText(latestFirst.joinIntoString("   "), x, textY - 2, right - x - noticeGap, fontSize + 4,
                     juce::Justification::centredLeft, 1, 0.8f);
}

void AppFoot::statLabel_SetCaption(const juce::String& text)
{
    statusText = text;
    // The whole line: the notices after the text move with it.
    repaint();
}
