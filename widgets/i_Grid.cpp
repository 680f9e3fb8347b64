/*
 * Shows a scrolling list of numbered rows and reports choices to a listener. Populate fills the
 * rows, SelectItem moves the selection, and setRow_Position does the scrolling for the thumb, the
 * wheel and the repeat timer. Scrolling leaves the selection alone. Reports pass through
 * Format_Message, which queues a word and then sends a change message. Page size comes from the
 * component's height, so the list should be given its size before it is populated.
 */
#include "widgets/i_Grid.h"

namespace
{
constexpr int codeChosen = 6;
constexpr int codeDoubleClick = 13;
// Milliseconds between scroll steps while the strip is held beside the thumb.
constexpr int repeatMs = 200;
constexpr int up = 1;
constexpr int down = 0;
} // namespace

i_Grid::i_Grid()
{
    background = juce::ImageCache::getFromMemory(bankBkgrnd_png, bankBkgrnd_pngSize);
    thumb = juce::ImageCache::getFromMemory(suvGridTmb_png, suvGridTmb_pngSize);
    LoadColorSet(0);
}

i_Grid::~i_Grid()
{
    stopTimer();
}

// The row count given here lasts until Populate replaces it. Before that the rows have no data,
// and JUCE's range-checked lookups yield 0 and an empty text for them.
void i_Grid::InitializeProp(int rows, int rowPixels, int columnCount)
{
    rowCount = rows;
    // A row of no height would leave no row visible and nothing to scroll by.
    rowHeight = juce::jmax(1, rowPixels);
    columns = columnCount;
    numberFontSize = 10;
    textFontSize = 15;
}

void i_Grid::LoadColorSet(int set)
{
    if (set != 0) return;
    colours.selectedFill = 0x55606060;
    colours.number = 0xFFCCCCCC;
    colours.text = 0xFFFFFFFF;
    colours.numberSelected = 0xFFEEEEEE;
    colours.textSelected = 0xFFFFFFFF;
}

void i_Grid::setPosition(int x, int y, int w, int h)
{
    bounds = {x, y, w, h};
    // A change of size makes JUCE call resized, which updates the width and height used by the
    // scrolling and painting code.
    setBounds(bounds);
}

void i_Grid::resized()
{
    width = getWidth();
    height = getHeight();
}

void i_Grid::Populate(const juce::StringArray& rowTexts, const juce::Array<int>& rowValues, int current)
{
    selectedRow = -1;
    topRow = 0;
    texts = rowTexts;
    values = rowValues;
    // The shorter list sets the count, so each row has both a number and a text.
    rowCount = juce::jmin(texts.size(), values.size());
    const int row = values.indexOf(current);
    if (row >= 0 && row < rowCount)
        SelectItem(row, false);
    else
        repaint();
}

void i_Grid::setRow_Position(int top)
{
    // With 128 rows and 10 visible, the top row can be at most 118; the lower limit of 0 covers
    // lists that fit on one page.
    const int last = juce::jmax(0, rowCount - VisibleRows());
    topRow = juce::jlimit(0, last, top);
    repaint();
}

void i_Grid::SelectItem(int row, bool notify)
{
    if (row < 0 || row >= rowCount) return;
    selectedRow = row;
    const int visible = VisibleRows();
    // The scroll position is worked out afresh, not from the current one. With 128 rows and 10
    // visible, row 5 gives top 0, row 50 gives 50 and row 125 gives 118.
    topRow = rowCount <= visible || row < visible ? 0 : juce::jmin(row, rowCount - visible);
    repaint();
    if (notify) Format_Message(codeChosen);
}

void i_Grid::Increment(int n, bool notify)
{
    // With nothing selected the row is -1, so a step of 1 picks the first row. A step past either
    // end is ignored, not shortened.
    const int row = selectedRow + n;
    if (row >= 0 && row < rowCount) SelectItem(row, notify);
}

bool i_Grid::EnterValue(int v, bool notify)
{
    const int row = values.indexOf(v);
    if (row < 0 || row >= rowCount) return false;
    SelectItem(row, notify);
    return true;
}

int i_Grid::SelectedValue() const
{
    // A real row may also hold 0; getRow tells the two cases apart, being -1 when nothing is
    // selected.
    return selectedRow >= 0 && selectedRow < rowCount ? values[selectedRow] : 0;
}

void i_Grid::Format_Message(int code)
{
    lastValue = SelectedValue();
    // Queued before the message goes out, because change messages are delivered later and several
    // may merge into one callback. The queue keeps the separate reports.
    events.add(MakeEventWord(code, 0, 0, 0, lastValue));
    sendChangeMessage();
}

float i_Grid::PixelsPerRow() const
{
    const int hidden = rowCount - VisibleRows();
    if (hidden <= 0 || height <= thumbHeight) return 0.0f;
    // For height 300, a thumb of 43 and 118 hidden rows this is 257 / 118, about 2.18 pixels, so
    // top row 50 puts the thumb at 108.
    return static_cast<float>(height - thumbHeight) / static_cast<float>(hidden);
}

int i_Grid::ThumbTop() const
{
    if (rowCount <= VisibleRows()) return -thumbHeight;
    return static_cast<int>(static_cast<float>(topRow) * PixelsPerRow());
}

void i_Grid::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    // The colour's alpha sets the opacity of the picture drawn next, here 90 percent over black.
    g.setColour(juce::Colours::black.withAlpha(0.9f));
    g.drawImage(background, 0, 0, width, height, 0, 0, background.getWidth(), background.getHeight());

    const int visible = VisibleRows();
    for (int i = 0; i < juce::jmin(rowCount, visible); ++i)
    {
        const int r = topRow + i;
        const int y = rowHeight * i;
        g.setColour(juce::Colour(0xFF555555));
        g.fillRect(0, y, listWidth, 1);
        const bool selected = r == selectedRow;
        if (selected)
        {
            g.setColour(juce::Colour(colours.selectedFill));
            // The highlight runs three pixels into the next row, whose dividing line is then drawn
            // over it.
            g.fillRect(0, y, listWidth, rowHeight + 3);
        }
        const int style = selected ? juce::Font::bold : juce::Font::plain;
        g.setFont(juce::Font("Arial", static_cast<float>(numberFontSize), style));
        g.setColour(juce::Colour(selected ? colours.numberSelected : colours.number));
        g.drawSingleLineText(juce::String(values[r]), 7, y + 10);
        g.setFont(juce::Font("Arial", static_cast<float>(textFontSize), style));
        g.setColour(juce::Colour(selected ? colours.textSelected : colours.text));
        g.drawSingleLineText(texts[r], 38, y + 20);
    }

    if (rowCount > visible)
    {
        const juce::Rectangle<float> strip(static_cast<float>(listWidth + stripWidth / 18 + 9), 0.0f,
                                           static_cast<float>(stripWidth - 12), static_cast<float>(height));
        g.setColour(juce::Colour(0x50323030));
        g.fillRoundedRectangle(strip, 3.0f);
        g.setColour(juce::Colour(0x5A4B4F57));
        g.drawRoundedRectangle(strip, 3.0f, 2.1f);
        // Restores full opacity, which the translucent strip colours would otherwise take from the
        // thumb.
        g.setColour(juce::Colours::black);
        g.drawImage(thumb, listWidth + 10, ThumbTop(), stripWidth, thumbHeight, 0, 0, stripWidth,
                    thumbHeight);
    }

    // A second, faint pass of the background tints the finished rows and strip, so it has to come
    // last.
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    g.drawImage(background, 0, 0, width, height, 0, 0, background.getWidth(), background.getHeight());
}

void i_Grid::mouseDown(const juce::MouseEvent& e)
{
    rowDrag = false;
    thumbDrag = false;
    grabKeyboardFocus();
    downX = e.x;
    downY = e.y;
    if (e.x > 0 && e.x < listWidth)
    {
        rowDrag = true;
        if (rowCount <= 0) return;
        // Sets the row directly, since SelectItem could scroll the list under the pointer. With
        // rows 30 high and top row 50, a press at y 95 picks 3 + 50 = 53; a press below the last
        // row picks the last.
        selectedRow = juce::jlimit(0, rowCount - 1, e.y / rowHeight + topRow);
        Format_Message(codeChosen);
        repaint();
        return;
    }
    if (e.x <= listWidth) return;
    const int top = ThumbTop();
    if (e.y > top && e.y < top + thumbHeight)
    {
        thumbDrag = true;
        dragStartTop = topRow;
        return;
    }
    repeatDirection = e.y < top ? up : down;
    // Makes the first step at once; the timer then repeats it until mouseUp, in the direction
    // fixed at the press.
    timerCallback();
    startTimer(repeatMs);
}

void i_Grid::mouseDrag(const juce::MouseEvent& e)
{
    if (thumbDrag)
    {
        const float perRow = PixelsPerRow();
        // Measures from the top row at the press, so rounding does not build up over many drag
        // events. At 2.18 pixels per row, 22 pixels down moves 10 rows.
        if (perRow > 0.0f)
            setRow_Position(static_cast<int>(static_cast<float>(dragStartTop) +
                                             static_cast<float>(e.y - downY) / perRow));
        return;
    }
    if (!rowDrag) return;
    // A row drag that leaves the list above or below scrolls one row per drag event and keeps the
    // selected row.
    if (e.y < 0)
        setRow_Position(topRow - 1);
    else if (e.y > height)
        setRow_Position(topRow + 1);
}

void i_Grid::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
}

void i_Grid::timerCallback()
{
    setRow_Position(repeatDirection == up ? topRow - 1 : topRow + 1);
}

void i_Grid::mouseDoubleClick(const juce::MouseEvent&)
{
    // mouseDown has already run for this click, so a double click on a row reports that row's
    // value.
    Format_Message(codeDoubleClick);
}

void i_Grid::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves one row whatever its size; a purely horizontal one moves nothing.
    if (wheel.deltaY > 0.0f)
        setRow_Position(topRow - 1);
    else if (wheel.deltaY < 0.0f)
        setRow_Position(topRow + 1);
}
