/*
 * Keeps the rows of the library list in step with its items and paints them. Refilling maps each
 * row to the item of the same index and resets selection and scrolling, so it has to follow a
 * change to the items. Painting then walks the visible rows from the top index and looks up each
 * row's item for its name.
 */
#include "ZivFile.h"

namespace
{
juce::Font arial(int size, bool bold)
{
    return juce::Font("Arial", static_cast<float>(size), bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

ZivFile::ZivFile(const juce::File& file) : ScrollingList(-1, indexSetWord), libraryFile(file)
{
    thumb = juce::ImageCache::getFromMemory(suvGridTmb_png, suvGridTmb_pngSize);
    wheelOnlyWhenScrolling = true;
}

void ZivFile::LoadColorSet(int set)
{
    // The colours start as zeros, which are fully transparent, so numbers and names stay invisible
    // until a set is loaded.
    if (set != 0) return;
    colours = {0,          0x22606060, 0x11303030, 0x11050505, 0xffaaaaaa,
               0xffcccccc, 0xffbbbbbb, 0xffeeeeee, 0xffffffff, 0xffffffff};
}

void ZivFile::setPosition(int x, int y, int w, int h)
{
    // The strip's position also sets the row width: at w = 300 it starts at 268 and rows are 264
    // wide.
    scrollX = w - 32;
    ScrollingList::setPosition(x, y, w, h);
}

void ZivFile::Populate()
{
    selIndex = -1;
    selectedItem = -1;
    topIndex = 0;
    scrollPos = 0;
    // The strip starts again from the top: a later request for the position
    // last asked for must move the list.
    lastScroll = 0;
    rowItems.clearQuick();
    for (int i = 0; i < items.size(); ++i) rowItems.add(i);
    rows = rowItems.size();
    repaint();
}

void ZivFile::removeItem()
{
    if (rows <= 0 || selectedItem < 0 || selectedItem >= rows) return;
    modified = true;
    // The array owns its items, so this deletes the object too; the refill then drops the stale
    // selection and row count.
    items.remove(selectedItem);
    Populate();
}

void ZivFile::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    const int drawn = std::min(VisibleRows(), rows);
    for (int j = 0; j < drawn; ++j)
    {
        const int r = topIndex + j;
        // Near the end fewer rows may remain than fit: with 12 rows, 10 visible and the top at 5,
        // only rows 5 to 11 are drawn.
        if (r < rows) ROW_box(g, r, j * rowHeight, r == selIndex);
    }
    if (hasScroll()) PaintStrip(g, colours[0]);
}

void ZivFile::ROW_box(juce::Graphics& g, int row, int y, bool selected) const
{
    const int width = scrollX - 4;
    const juce::Graphics::ScopedSaveState keep(g);
    // Cuts a long name off before the strip; the saved state lifts the clip again on return.
    g.reduceClipRegion(0, y, width, rowHeight);

    const juce::Rectangle<float> box(0.0f, static_cast<float>(y + 4), static_cast<float>(width),
                                     static_cast<float>(rowHeight - 8));
    g.setColour(juce::Colour(selected ? 0xff7b7f95 : 0xff3b3b43));
    g.fillRoundedRectangle(box, 4.0f);
    g.setColour(juce::Colours::black);
    g.drawRoundedRectangle(box, 4.0f, 2.0f);

    g.setColour(juce::Colour(selected ? colours[7] : colours[4]));
    g.setFont(arial(numberFontSize, selected));
    g.drawSingleLineText(juce::String(row + 1), 7, y + numberFontSize + 4);

    const int item = ItemAt(row);
    // A row without an item still shows its box and number.
    if (item < 0 || item >= items.size()) return;
    g.setColour(juce::Colour(selected ? colours[8] : colours[5]));
    g.setFont(arial(nameFontSize, selected));
    g.drawSingleLineText(items.getUnchecked(item)->NAME(), 44, y + numberFontSize + 8);
}
