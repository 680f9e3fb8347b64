/*
 * Keeps the selection and scroll position of a list of equally high rows and turns clicks, drags
 * and the wheel into changes of them. Selections go through PlaceSelection, which also scrolls, or
 * Value_Changed, which does not; strip and wheel scrolling goes through SuV_Move. Events are
 * queued as words before a change message is sent. The rows and columns have to be set up before
 * the mouse code can find a row.
 */
#include "widgets/ScrollingList.h"

#include "base/EventCodes.h"

#include <algorithm>

ScrollingList::ScrollingList(int noSelection, int indexSet)
    : selectedItem(noSelection), indexSetCode(indexSet)
{
    setOpaque(true);
    setWantsKeyboardFocus(true);
}

ScrollingList::~ScrollingList()
{
    stopTimer();
}

void ScrollingList::Initialize(const juce::Array<int>& widths)
{
    columnWidths = widths;
    colCount = widths.size();
    selIndex = -1;
    topIndex = 0;
    scrollPos = 0;
}

void ScrollingList::InitializeProp(int rowCount, int rowPixels, int columns)
{
    rows = std::max(0, rowCount);
    // A row is at least one pixel high: the view's row count divides by it.
    rowHeight = std::max(1, rowPixels);
    colCount = columns;
    numberFontSize = 14;
    nameFontSize = 15;
    categoryFontSize = categoryFontDefault;
}

void ScrollingList::setPosition(int x, int y, int w, int h)
{
    bounds = {x, y, w, h};
    setBounds(bounds);
}

void ScrollingList::MoveMe(int dx, int dy)
{
    setBounds(bounds.translated(dx, dy));
}

void ScrollingList::SetParams(int type, int channel)
{
    listType = type;
    listChannel = channel;
}

// Goes through all rows without stopping, so when an item occurs twice the later row ends up
// selected. SetIndex sends its own event even when notify is false.
void ScrollingList::SelectItem(int item, bool notify)
{
    for (int p = 0; p < rowItems.size(); ++p)
    {
        if (rowItems.getUnchecked(p) != item) continue;
        SetIndex(p);
        if (notify) Format_Message(EventCodes::selected);
    }
}

// A step past either end leaves the selection as it is, but the selected event is still sent.
void ScrollingList::Increment(int n)
{
    SetIndex(selIndex + n);
    Format_Message(EventCodes::selected);
}

EventWord ScrollingList::MakeWord(int code) const
{
    return MakeEventWord(code, listType, listType, listChannel, selectedItem);
}

// Change messages arrive later and several may merge into one callback, so each event is queued as
// its own word and none is lost.
void ScrollingList::Format_Message(int code)
{
    events.add(MakeWord(code));
    sendChangeMessage();
}

void ScrollingList::SetIndex(int p)
{
    if (PlaceSelection(p)) Format_Message(indexSetCode);
}

// Shows the first row that holds the item and queues no event, unlike SelectItem.
void ScrollingList::ShowItem(int item)
{
    if (const int p = rowItems.indexOf(item); p >= 0)
    {
        PlaceSelection(p);
        return;
    }
    // An item the list does not hold (a program the bank lacks): no row is
    // marked as if it stood for it.
    selIndex = -1;
    selectedItem = item;
    repaint();
}

bool ScrollingList::PlaceSelection(int p)
{
    if (rows <= 0 || p < 0 || p >= rows) return false;
    selIndex = p;
    selectedItem = ItemAt(p);
    // The chosen row goes to the top unless that would scroll too far: if MaxTop() is 15, choosing
    // row 18 puts row 15 on top.
    topIndex = std::max(0, std::min(p, MaxTop()));
    // The strip, the thumb and the wheel go on from the row now on top.
    scrollPos = lastScroll = topIndex;
    repaint();
    return true;
}

// Leaves topIndex alone, so a clicked row stays under the pointer.
void ScrollingList::Value_Changed(int p, bool notify)
{
    if (p < 0 || p >= rows) return;
    selIndex = p;
    selectedItem = ItemAt(p);
    repaint();
    if (notify) Format_Message(EventCodes::selected);
}

void ScrollingList::SuV_Move(int n)
{
    scrollPos = n;
    // A repeated request is only stored: at an end of the list the wheel
    // keeps asking for the same position.
    if (n == lastScroll) return;
    // Holds the request before it is limited: with maxTop 15, a request for 16 leaves 16 here
    // while scrollPos and topIndex become 15.
    lastScroll = n;
    const int maxTop = MaxTop();
    if (n > maxTop) n = scrollPos = maxTop;
    if (n < 0) n = scrollPos = 0;
    topIndex = std::max(0, std::min({n, rows - 1, maxTop}));
    repaint();
}

void ScrollingList::SuV_Drag(int y)
{
    const float travel = static_cast<float>(rowHeight * VisibleRows() - thumbHeight);
    // A view no taller than the thumb has no travel to map.
    if (travel <= 0.0f) return;
    // Rows per pixel of thumb travel. With 50 rows, 10 visible at 20 pixels and a thumb of 40,
    // travel is 160 and f is 40 / 160 = 0.25, so a = 80 scrolls to row 20.
    const float f = static_cast<float>(rows - VisibleRows()) / travel;
    scrollRatio = f;
    int a = std::max(0, y - thumbHeight);
    // One pixel past the travel, so that cutting the product to a whole number still reaches the
    // last top row.
    if (static_cast<float>(a) > travel) a = static_cast<int>(travel + 1.0f);
    SuV_Move(static_cast<int>(static_cast<float>(a) * f));
}

void ScrollingList::PopBox(int column)
{
    Format_Message(column == 2 ? EventCodes::popUpThird : EventCodes::popUpOther);
}

// The reverse of the mapping in SuV_Drag, with -1 when there is no thumb to show. At height 200
// with a thumb of 40, 50 rows and 10 visible, scrollPos 20 gives pixel 80.
int ScrollingList::ThumbTop() const
{
    const int visible = VisibleRows();
    const int travel = getHeight() - thumbHeight;
    if (rows <= visible || travel <= 0) return -1;
    const float ratio = static_cast<float>(rows - visible) / static_cast<float>(travel);
    // Kept on the strip: a repeated request past an end leaves scrollPos
    // one step outside the list until the next move.
    return juce::jlimit(0, travel, static_cast<int>(static_cast<float>(scrollPos) / ratio));
}

void ScrollingList::mouseDown(const juce::MouseEvent& e)
{
    const int x = e.x, y = e.y;
    rowDrag = false;
    thumbDrag = false;
    grabKeyboardFocus();

    if (x > 0 && x < scrollX - 30)
    {
        rowDrag = true;
        // With rows of 20 pixels and topIndex 5, a press at 47 is row 2 + 5 = 7. A press below the
        // last row takes the last row; an empty list gives -1, which Value_Changed ignores.
        const int p = rows > 0 ? juce::jlimit(0, rows - 1, y / rowHeight + topIndex) : -1;
        selIndex = p;
        Value_Changed(p, true);
        repaint();

        // The row was selected just above, so the pop-up event carries the item of the row
        // pressed.
        if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        {
            // Stays at colCount when x lies in no column. With widths 50 and 80, x = 60 is in
            // column 1.
            int column = colCount;
            int s = 0;
            for (int k = 0; k < colCount; ++k)
            {
                const int width = columnWidths[k];
                if (s < x && x < s + width)
                {
                    column = k;
                    break;
                }
                s += width;
            }
            PopBox(column);
        }
    }

    if (x > scrollX - 30 && (stripAlways || rows * rowHeight > getHeight()))
    {
        const int top = ThumbTop();
        if (top >= 0) thumbY = top;
        if (thumbY < y && y < thumbY + thumbHeight)
            thumbDrag = true;
        else if (y < thumbY)
        {
            // Direction 1 is up. One step is made at once, then the timer repeats it every 200 ms
            // until mouseUp.
            scrollDir = 1;
            SuV_Move(scrollPos - 1);
            startTimer(200);
        }
        else if (y > thumbY + thumbHeight)
        {
            scrollDir = 0;
            SuV_Move(scrollPos + 1);
            startTimer(200);
        }
    }
}

void ScrollingList::timerCallback()
{
    SuV_Move(scrollDir == 1 ? scrollPos - 1 : scrollPos + 1);
}

void ScrollingList::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
}

void ScrollingList::mouseDrag(const juce::MouseEvent& e)
{
    const int y = e.y;
    // SuV_Drag takes thumbHeight off again, so the pointer holds the thumb 20 pixels above its
    // lower edge.
    if (thumbDrag) SuV_Drag(y + 20);
    if (!rowDrag) return;
    const int maxTop = MaxTop();
    if (y > getHeight())
    {
        // Dragging past an edge scrolls one row for each drag event and leaves the selection
        // alone.
        const int next = std::max(0, std::min({topIndex + 1, rows - 1, maxTop}));
        if (next != topIndex)
        {
            topIndex = next;
            repaint();
        }
    }
    if (y < 0 && topIndex > 0)
    {
        topIndex = std::max(0, std::min({topIndex - 1, rows - 1, maxTop}));
        repaint();
    }
}

void ScrollingList::mouseDoubleClick(const juce::MouseEvent&)
{
    Format_Message(EventCodes::doubleClicked);
    Format_Message(EventCodes::close);
}

void ScrollingList::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheelOnlyWhenScrolling && !hasScroll()) return;
    if (wheel.deltaY > 0.0f)
        SuV_Move(scrollPos - 1);
    else if (wheel.deltaY < 0.0f)
        SuV_Move(scrollPos + 1);
    else
        SuV_Move(scrollPos);
}

void ScrollingList::PaintStrip(juce::Graphics& g, juce::uint32 stripFill)
{
    const int h = getHeight();
    const int visible = VisibleRows();
    const int thumbX = scrollX + thumbWidth / 18;
    const juce::Rectangle<float> box(static_cast<float>(thumbX + 1), 0.0f,
                                     static_cast<float>(thumbWidth - 12), static_cast<float>(h));
    g.setColour(juce::Colour(0x50323030));
    g.fillRoundedRectangle(box, 3.0f);
    g.setColour(juce::Colour(0x5a4b4f57));
    g.drawRoundedRectangle(box, 3.0f, 2.1f);

    if (h > thumbHeight)
        scrollRatio = static_cast<float>(rows - visible) / static_cast<float>(h - thumbHeight);
    if (stripFill != 0)
    {
        g.setColour(juce::Colour(stripFill));
        g.fillRect(scrollX, 0, thumbWidth - 2, visible * rowHeight);
    }
    const int top = ThumbTop();
    if (top < 0) return;
    // Kept for mouseDown, which tests presses against the thumb as last drawn when ThumbTop()
    // gives none.
    thumbY = top;
    // Images are drawn with the current opacity, which the translucent colours above have lowered.
    g.setOpacity(1.0f);
    g.drawImageAt(thumb, thumbX, thumbY);
}
