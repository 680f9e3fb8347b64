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
    for (const auto& text : told) subjects[text] = Notices::SubjectOf(text);
    std::erase_if(subjects, [this](const auto& entry) { return !notices.contains(entry.first); });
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
    g.drawText(ShownStatus(), textX, textY - 2, 500, fontSize + 4, juce::Justification::centredLeft, false);
    g.setColour(juce::Colour(noticeColour));
    for (const auto& p : placed)
        g.drawText(p.text, p.x, textY - 2, font.getStringWidth(p.text) + 2, fontSize + 4,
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

int AppFoot::AfterStatus(const juce::String& text) const
{
    return textX + (text.isEmpty() ? 0 : std::min(LineFont().getStringWidth(text), 500) + noticeGap);
}

juce::String AppFoot::ShownStatus() const
{
    const auto placed = PlaceNotices();
    const bool whole = stateText.isEmpty() || placed.empty() || placed.front().x >= AfterStatus(statusText);
    return whole ? statusText : stateText;
}

std::vector<AppFoot::Placed> AppFoot::PlaceNotices() const
{
    const auto font = LineFont();
    const int end = LineEnd();
    // The latest first, each whole at the status line's own size; an older
    // one that no longer fits gives way, and so do those before it.
    std::vector<Placed> placed;
    int x = AfterStatus(statusText);
    // The connection keeps its state beside a latest notice too long for
    // the room after its whole text.
    if (!notices.isEmpty() && stateText.isNotEmpty() &&
        x + font.getStringWidth(notices.getReference(notices.size() - 1)) > end)
        x = AfterStatus(stateText);
    for (int i = notices.size(); --i >= 0;)
    {
        const int width = font.getStringWidth(notices[i]);
        if (x + width > end)
        {
            // The latest always shows: cut to the line if the room is too
            // short for it.
            if (placed.empty())
            {
                const auto it = subjects.find(notices[i]);
                placed.push_back(
                    {i, x,
                     FitText(font, notices[i], it != subjects.end() ? it->second : juce::String(), end - x)});
            }
            break;
        }
        placed.push_back({i, x, notices[i]});
        x += width + noticeGap;
    }
    return placed;
}

juce::String AppFoot::FitText(const juce::Font& font, const juce::String& text, const juce::String& path,
                              int width)
{
    static const juce::String ellipsis("...");
    const auto fits = [&](const juce::String& t) { return font.getStringWidth(t) <= width; };
    if (fits(text)) return text;
    // The most characters up to `most` that `cut` may keep and still fit;
    // -1 when even none fits.
    const auto mostKept = [&](int most, const auto& cut)
    {
        int kept = -1;
        for (int low = 0, high = most; low <= high;)
        {
            const int mid = (low + high) / 2;
            if (fits(cut(mid)))
            {
                kept = mid;
                low = mid + 1;
            }
            else
                high = mid - 1;
        }
        return kept;
    };
    // A path keeps its start and its end, which say where it is and what it
    // is; the middle gives way.
    if (const int at = path.isEmpty() ? -1 : text.indexOf(path); at >= 0)
    {
        const auto before = text.substring(0, at), after = text.substring(at + path.length());
        const int n = path.length();
        const auto cut = [&](int kept) {
            return before + path.substring(0, (kept + 1) / 2) + ellipsis + path.substring(n - kept / 2) +
                   after;
        };
        if (const int kept = mostKept(n - 1, cut); kept >= 0) return cut(kept);
    }
    const auto cutEnd = [&](int kept) { return text.substring(0, kept) + ellipsis; };
    return cutEnd(std::max(0, mostKept(text.length() - 1, cutEnd)));
}

void AppFoot::statLabel_SetCaption(const juce::String& text, const juce::String& state)
{
    statusText = text;
    stateText = state.isEmpty() ? text : state;
    // The whole line: the notices after the text move with it.
    repaint();
}
