#include "app/AppFoot.h"

#include "base/BarCode.h"
#include "base/Notices.h"

namespace
{
constexpr juce::uint32 noticeColour = 0xffffaa66;
constexpr int noticeGap = 24;
// The wooden side over the window's right edge.
constexpr int sideWidth = 16;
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
    const auto withdrawn = Notices::TakeWithdrawn();
    const auto told = Notices::Take();
    if (told.isEmpty() && withdrawn.isEmpty()) return;
    for (const auto& text : withdrawn) notices.removeString(text);
    notices.addArray(told);
    notices.removeRange(0, notices.size() - noticesKept);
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

juce::Font AppFoot::LineFont() const
{
    return {"Arial", static_cast<float>(fontSize + 1), juce::Font::plain};
}

void AppFoot::paint(juce::Graphics& g)
{
    const auto font = LineFont();
    g.setFont(font);
    g.setColour(juce::Colours::white);
    const auto placed = PlaceNotices();
    if (placed.empty() || placed.front().x > textX)
        g.drawText(statusText, textX, textY - 2, 500, fontSize + 4, juce::Justification::centredLeft, false);
    g.setColour(juce::Colour(noticeColour));
    for (const auto& p : placed)
        g.drawText(notices[p.index], p.x, textY - 2, font.getStringWidth(notices[p.index]) + 2, fontSize + 4,
                   juce::Justification::centredLeft, false);
}

int AppFoot::LineEnd() const
{
    // The footer reaches past the window's right edge, under the wooden side.
    const int right = getParentComponent() != nullptr
                          ? std::min(getWidth(), getParentWidth() - getX() - sideWidth)
                          : getWidth();
    return right - noticeGap;
}

std::vector<AppFoot::Placed> AppFoot::PlaceNotices() const
{
    const auto font = LineFont();
    const int end = LineEnd();
    // The latest first, each whole at the status line's own size; an older
    // one that no longer fits gives way, and so do those before it.
    std::vector<Placed> placed;
    int x = textX + (statusText.isEmpty() ? 0 : std::min(font.getStringWidth(statusText), 500) + noticeGap);
    for (int i = notices.size(); --i >= 0;)
    {
        const int width = font.getStringWidth(notices[i]);
        if (x + width > end)
        {
            // The latest shows whole, in the connection text's place if it must.
            if (placed.empty()) placed.push_back({i, textX});
            break;
        }
        placed.push_back({i, x});
        x += width + noticeGap;
    }
    return placed;
}

void AppFoot::statLabel_SetCaption(const juce::String& text)
{
    statusText = text;
    // The whole line: the notices after the text move with it.
    repaint();
}
