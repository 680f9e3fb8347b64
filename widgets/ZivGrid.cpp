#include "widgets/ZivGrid.h"

#include "base/EventCodes.h"
#include "base/MenuRunner.h"

#include <algorithm>

namespace
{
juce::Image load(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

juce::Font arial(int size, bool bold)
{
    return juce::Font("Arial", static_cast<float>(size), bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

ZivGrid::ZivGrid(DataMBHolderClass& h) : holder(h)
{
    SetPictures(load(bankBkgrnd_png, bankBkgrnd_pngSize), load(suvGridTmb_png, suvGridTmb_pngSize));
    setOpaque(true);
    setWantsKeyboardFocus(true);
}

ZivGrid::~ZivGrid()
{
    stopTimer();
}

void ZivGrid::SetPictures(const juce::Image& field, const juce::Image& thumbImage)
{
    background = field;
    thumb = thumbImage;
    MakeLayers();
}

void ZivGrid::Initialize(const juce::Array<int>& widths)
{
    columnWidths = widths;
    colCount = widths.size();
    selIndex = -1;
    topIndex = 0;
    scrollPos = 0;
}

void ZivGrid::InitializeProp(int rowCount, int rowPixels, int columns)
{
    rows = std::max(0, rowCount);
    // A row is at least one pixel high: the view's row count divides by it.
    rowHeight = std::max(1, rowPixels);
    colCount = columns;
    numberFontSize = 14;
    nameFontSize = 15;
    categoryFontSize = categoryFontDefault;
}

void ZivGrid::LoadColorSet(int set)
{
    if (set != 0) return;
    colours.rowFill = 0;
    colours.selectedFill = 0x22606060;
    colours.number = 0xffaaaaaa;
    colours.name = 0xffcccccc;
    colours.category = 0xffbbbbbb;
    colours.numberSelected = 0xffeeeeee;
    colours.nameSelected = 0xffffffff;
    colours.categorySelected = 0xffffffff;
}

void ZivGrid::setPosition(int x, int y, int w, int h)
{
    bounds = {x, y, w, h};
    setBounds(bounds);
}

void ZivGrid::MoveMe(int dx, int dy)
{
    setBounds(bounds.translated(dx, dy));
}

void ZivGrid::SetParams(int selType, int channel)
{
    listType = selType;
    listChannel = channel;
}

void ZivGrid::Populate(int mode, int value)
{
    PopulateArray(holder.PopulateBanks(mode, value));
}

void ZivGrid::PopulateArray(const juce::Array<int>& numbers)
{
    selIndex = -1;
    topIndex = 0;
    scrollPos = 0;
    rowItems = numbers;
    rows = rowItems.size();
    repaint();
}

void ZivGrid::SelectItem(int number, bool notify)
{
    for (int p = 0; p < rowItems.size(); ++p)
    {
        if (rowItems.getUnchecked(p) != number) continue;
        SetIndex(p);
        if (notify) Format_Message(EventCodes::selected);
    }
}

void ZivGrid::Increment(int n)
{
    SetIndex(selIndex + n);
    Format_Message(EventCodes::selected);
}

EventWord ZivGrid::MakeWord(int code) const
{
    return MakeEventWord(code, listType, listType, listChannel, selectedItem);
}

void ZivGrid::Format_Message(int code)
{
    events.add(MakeWord(code));
    sendChangeMessage();
}

int ZivGrid::CategoryPopUp_M(juce::LookAndFeel* look)
{
    juce::PopupMenu menu;
    for (int c = 1; c <= 20; ++c) menu.addItem(c + 1, DataMBHolderClass::CategoryPrg_M(c));
    const int chosen = MenuRunner::Show(menu, look);
    return chosen > 0 ? chosen - 1 : -999;
}

int ZivGrid::CategoryPopUp_S(int main, juce::LookAndFeel* look)
{
    juce::PopupMenu menu;
    for (int s = 1; s <= 20; ++s)
        if (const auto text = DataMBHolderClass::CategoryPrg_S(main, s); text.isNotEmpty())
            menu.addItem(s + 1, text);
    if (menu.getNumItems() == 0) return -999;
    const int chosen = MenuRunner::Show(menu, look);
    return chosen > 0 ? chosen - 1 : -999;
}

void ZivGrid::SetIndex(int p)
{
    if (rows <= 0 || p < 0 || p >= rows) return;
    selIndex = p;
    selectedItem = ItemAt(p);
    topIndex = std::max(0, std::min(p, MaxTop()));
    repaint();
    Format_Message(EventCodes::indexSet);
}

void ZivGrid::Value_Changed(int p, bool notify)
{
    if (p < 0 || p >= rows) return;
    selIndex = p;
    selectedItem = ItemAt(p);
    repaint();
    if (notify) Format_Message(EventCodes::selected);
}

void ZivGrid::SuV_Move(int n)
{
    scrollPos = n;
    // A repeated request is only stored: at an end of the list the wheel
    // keeps asking for the same position.
    if (n == lastScroll) return;
    lastScroll = n;
    const int maxTop = MaxTop();
    if (n > maxTop) n = scrollPos = maxTop;
    if (n < 0) n = scrollPos = 0;
    topIndex = std::max(0, std::min({n, rows - 1, maxTop}));
    repaint();
}

void ZivGrid::SuV_Drag(int y)
{
    const float travel = static_cast<float>(rowHeight * VisibleRows() - thumbHeight);
    // A view no taller than the thumb has no travel to map.
    if (travel <= 0.0f) return;
    const float f = static_cast<float>(rows - VisibleRows()) / travel;
    scrollRatio = f;
    int a = std::max(0, y - thumbHeight);
    if (static_cast<float>(a) > travel) a = static_cast<int>(travel + 1.0f);
    SuV_Move(static_cast<int>(static_cast<float>(a) * f));
}

juce::String ZivGrid::FormatBANK(int p) const
{
    if (p < 0 || p >= rowItems.size()) return "0000";
    return juce::String(rowItems.getUnchecked(p)).paddedLeft('0', 4);
}

juce::String ZivGrid::ThirdText(int n) const
{
    return holder.GetCategory_M(n);
}

void ZivGrid::PopBox(int column)
{
    Format_Message(column == 2 ? EventCodes::popUpThird : EventCodes::popUpOther);
}

int ZivGrid::ThumbTop() const
{
    const int visible = VisibleRows();
    const int travel = getHeight() - thumbHeight;
    if (rows <= visible || travel <= 0) return -1;
    const float ratio = static_cast<float>(rows - visible) / static_cast<float>(travel);
    // Kept on the strip: a repeated request past an end leaves scrollPos
    // one step outside the list until the next move.
    return juce::jlimit(0, travel, static_cast<int>(static_cast<float>(scrollPos) / ratio));
}

void ZivGrid::mouseDown(const juce::MouseEvent& e)
{
    const int x = e.x, y = e.y;
    rowDrag = false;
    thumbDrag = false;
    grabKeyboardFocus();

    if (x > 0 && x < scrollX - 30)
    {
        rowDrag = true;
        const int p = rows > 0 ? juce::jlimit(0, rows - 1, y / rowHeight + topIndex) : -1;
        selIndex = p;
        Value_Changed(p, true);
        repaint();

        if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
        {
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

void ZivGrid::timerCallback()
{
    SuV_Move(scrollDir == 1 ? scrollPos - 1 : scrollPos + 1);
}

void ZivGrid::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
}

void ZivGrid::mouseDrag(const juce::MouseEvent& e)
{
    const int y = e.y;
    if (thumbDrag) SuV_Drag(y + 20);
    if (!rowDrag) return;
    const int maxTop = MaxTop();
    if (y > getHeight())
    {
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

void ZivGrid::mouseDoubleClick(const juce::MouseEvent&)
{
    Format_Message(EventCodes::doubleClicked);
    Format_Message(EventCodes::close);
}

void ZivGrid::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0.0f)
        SuV_Move(scrollPos - 1);
    else if (wheel.deltaY < 0.0f)
        SuV_Move(scrollPos + 1);
    else
        SuV_Move(scrollPos);
}

void ZivGrid::resized()
{
    const int w = getWidth(), h = getHeight();
    offscreen = w > 0 && h > 0 ? juce::Image(juce::Image::RGB, w, h, true) : juce::Image();
    MakeLayers();
}

void ZivGrid::MakeLayers()
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
    {
        underlay = overlay = {};
        return;
    }
    underlay = juce::Image(juce::Image::RGB, w, h, true);
    {
        juce::Graphics g(underlay);
        g.fillAll(juce::Colours::black);
        g.setColour(juce::Colours::black.withAlpha(0.9f));
        g.drawImage(background, 0, 0, w, h, 0, 0, background.getWidth(), background.getHeight());
    }
    overlay = juce::Image(juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g(overlay);
        g.drawImage(background, 0, 0, w, h, 0, 0, background.getWidth(), background.getHeight());
    }
}

void ZivGrid::paint(juce::Graphics& g)
{
    if (!offscreen.isValid()) return;
    {
        juce::Graphics off(offscreen);
        Render(off);
    }
    g.drawImageAt(offscreen, 0, 0);
}

void ZivGrid::Render(juce::Graphics& g)
{
    g.drawImageAt(underlay, 0, 0);
    PaintRows(g);
    PaintStrip(g);
    g.setOpacity(0.2f);
    g.drawImageAt(overlay, 0, 0);
}

void ZivGrid::PaintRows(juce::Graphics& g)
{
    const int w0 = columnWidths[0], w1 = columnWidths[1], w2 = columnWidths[2];
    const int rowWidth = w0 + w1 + w2 + 4;
    const int drawn = std::min(VisibleRows(), rows);
    const juce::Font fonts[2][3] = {
        {arial(numberFontSize, false), arial(nameFontSize, false), arial(categoryFontSize, false)},
        {arial(numberFontSize, true), arial(nameFontSize, true), arial(categoryFontSize, true)}};

    for (int i = 0; i < drawn; ++i)
    {
        const int y = i * rowHeight;
        const int p = topIndex + i;
        const int n = ItemAt(p);
        const bool selected = p == selIndex;
        const auto& font = fonts[selected ? 1 : 0];

        g.setColour(juce::Colour(0xff555555));
        g.drawRect(0, y, rowWidth, 1, 1);
        if (selected)
        {
            g.setColour(juce::Colour(colours.selectedFill));
            g.fillRect(0, y, rowWidth, rowHeight + 3);
        }
        else if (colours.rowFill != 0)
        {
            g.setColour(juce::Colour(colours.rowFill));
            g.fillRect(0, y, rowWidth, rowHeight - 1);
        }

        // Positions beyond the list (before the first refill) stay blank.
        if (p >= rowItems.size()) continue;
        const int baseline = y + numberFontSize + 3;
        g.setColour(juce::Colour(selected ? colours.numberSelected : colours.number));
        g.setFont(font[0]);
        g.drawSingleLineText(FormatBANK(p), 7, baseline);

        g.setColour(juce::Colour(selected ? colours.nameSelected : colours.name));
        g.setFont(font[1]);
        g.drawSingleLineText(holder.GetObjName(n), w0 + 6, baseline);

        g.setColour(juce::Colour(selected ? colours.categorySelected : colours.category));
        g.setFont(font[2]);
        g.drawText(ThirdText(n), 0, y + numberFontSize - 3, scrollX - 8, 20, juce::Justification::bottomRight,
                   true);
    }
}

void ZivGrid::PaintStrip(juce::Graphics& g)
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
    if (colours.rowFill != 0)
    {
        g.setColour(juce::Colour(colours.rowFill));
        g.fillRect(scrollX, 0, thumbWidth - 2, visible * rowHeight);
    }
    const int top = ThumbTop();
    if (top < 0) return;
    thumbY = top;
    g.setOpacity(1.0f);
    g.drawImageAt(thumb, thumbX, thumbY);
}
