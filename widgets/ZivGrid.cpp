/*
 * Shows a scrolling list of numbered objects, reading their texts from the holder at every paint,
 * so a changed name appears with the next repaint. Filling the list replaces the row numbers and
 * resets the view; resizing remakes the image that paint renders into and fetches the stretched
 * background layers. A paint stacks the underlay, the rows, the scroll strip and a faint overlay
 * in that image, then copies it to the screen. Reads of the holder's lists and texts go through
 * one helper that takes the lock, if one was set.
 */
#include "widgets/ZivGrid.h"

#include "base/EventCodes.h"
#include "base/MenuRunner.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace
{
juce::Image loadGridArt(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

juce::Font arial(int size, bool bold)
{
    return juce::Font("Arial", static_cast<float>(size), bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

// The holder is kept by reference and must outlive the grid. The grid has no size yet, so
// SetPictures leaves the layers empty until resized makes them.
ZivGrid::ZivGrid(DataMBHolderClass& h) : ScrollingList(1, EventCodes::indexSet), holder(h)
{
    SetPictures(loadGridArt(bankBkgrnd_png, bankBkgrnd_pngSize),
                loadGridArt(suvGridTmb_png, suvGridTmb_pngSize));
}

void ZivGrid::SetPictures(const juce::Image& field, const juce::Image& thumbImage)
{
    background = field;
    thumb = thumbImage;
    MakeLayers();
}

void ZivGrid::LoadColorSet(int set)
{
    if (set != 0) return;
    // 0 means no fill at all: PaintRows skips it and the background shows through.
    colours.rowFill = 0;
    colours.selectedFill = 0x22606060;
    colours.number = 0xffaaaaaa;
    colours.name = 0xffcccccc;
    colours.category = 0xffbbbbbb;
    colours.numberSelected = 0xffeeeeee;
    colours.nameSelected = 0xffffffff;
    colours.categorySelected = 0xffffffff;
}

namespace
{
// The result is returned by value, so callers use their own copy once the lock is released.
// Without a lock the read simply runs.
template <typename Read> auto underLock(const juce::CriticalSection* lock, Read read)
{
    if (lock == nullptr) return read();
    const juce::ScopedLock sl(*lock);
    return read();
}
} // namespace

void ZivGrid::Populate(int mode, int value)
{
    PopulateArray(underLock(holderLock, [&] { return holder.PopulateBanks(mode, value); }));
}

void ZivGrid::PopulateArray(const juce::Array<int>& numbers)
{
    // A row position means nothing in a new list, where it may hold another object; SelectItem
    // finds the kept item again afterwards.
    selIndex = -1;
    topIndex = 0;
    scrollPos = 0;
    rowItems = numbers;
    rows = rowItems.size();
    repaint();
}

namespace
{
// A category menu's item id as the category, -999 for a dismissed menu.
MenuRunner::Chosen categoryOf(std::function<void(int)> picked)
{
    // A JUCE menu answers 0 when dismissed, so ids are one above the category: category 5 has id 6
    // and comes back as 5, while 0 becomes -999.
    return [picked = std::move(picked)](int chosen) { picked(chosen > 0 ? chosen - 1 : -999); };
}
} // namespace

void ZivGrid::CategoryPopUp_M(std::shared_ptr<juce::LookAndFeel> look, std::function<void(int)> picked)
{
    juce::PopupMenu menu;
    for (int c = 1; c <= 20; ++c) menu.addItem(c + 1, DataMBHolderClass::CategoryPrg_M(c));
    MenuRunner::Show(std::move(menu), std::move(look), *this, categoryOf(std::move(picked)));
}

void ZivGrid::CategoryPopUp_S(int main, std::shared_ptr<juce::LookAndFeel> look,
                              std::function<void(int)> picked)
{
    juce::PopupMenu menu;
    // Blank names are left out but the others keep their numbers: if 2 is blank, 1 and 3 still
    // have ids 2 and 4.
    for (int s = 1; s <= 20; ++s)
        if (const auto text = DataMBHolderClass::CategoryPrg_S(main, s); text.isNotEmpty())
            menu.addItem(s + 1, text);
    if (menu.getNumItems() == 0) return;
    MenuRunner::Show(std::move(menu), std::move(look), *this, categoryOf(std::move(picked)));
}

juce::String ZivGrid::FormatBANK(int p) const
{
    // The check also guards getUnchecked below. Item 37 gives "0037"; a number longer than four
    // digits is not cut.
    if (p < 0 || p >= rowItems.size()) return "0000";
    return juce::String(rowItems.getUnchecked(p)).paddedLeft('0', 4);
}

juce::String ZivGrid::NameText(int n) const
{
    return underLock(holderLock, [&] { return holder.GetObjName(n); });
}

juce::String ZivGrid::ThirdText(int n) const
{
    return underLock(holderLock, [&] { return holder.GetCategory_M(n); });
}

void ZivGrid::resized()
{
    const int w = getWidth(), h = getHeight();
    // A grid without area gets an invalid image, which paint takes as nothing to draw.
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
    // The layers are the background stretched over the grid: the same for
    // every grid of one picture and size, so each is made once. The cache
    // keeps the picture too, so that its address names it while cached.
    struct Layers
    {
        juce::Image background, underlay, overlay;
    };
    // Shared by all grids and not locked, so grids must be created and sized on one thread, the
    // message thread.
    static std::map<std::tuple<const juce::ImagePixelData*, int, int>, Layers> made;
    auto& layers = made[{background.getPixelData(), w, h}];
    if (!layers.underlay.isValid())
    {
        layers.background = background;
        layers.underlay = juce::Image(juce::Image::RGB, w, h, true);
        {
            juce::Graphics g(layers.underlay);
            g.fillAll(juce::Colours::black);
            // The alpha of this colour is the picture's opacity: 90 percent over black, which
            // darkens it slightly.
            g.setColour(juce::Colours::black.withAlpha(0.9f));
            g.drawImage(background, 0, 0, w, h, 0, 0, background.getWidth(), background.getHeight());
        }
        layers.overlay = juce::Image(juce::Image::ARGB, w, h, true);
        juce::Graphics g(layers.overlay);
        g.drawImage(background, 0, 0, w, h, 0, 0, background.getWidth(), background.getHeight());
    }
    // These are handles to the cached pixels, not copies; drawing into them would change every
    // grid using the same picture and size.
    underlay = layers.underlay;
    overlay = layers.overlay;
}

void ZivGrid::paint(juce::Graphics& g)
{
    if (!offscreen.isValid()) return;
    {
        // The block ends this context before the image it draws into is itself drawn.
        juce::Graphics off(offscreen);
        Render(off);
    }
    g.drawImageAt(offscreen, 0, 0);
}

void ZivGrid::Render(juce::Graphics& g)
{
    g.drawImageAt(underlay, 0, 0);
    PaintRows(g);
    PaintStrip(g, colours.rowFill);
    // The overlay comes last, so the background's texture also lies at 20 percent over the rows
    // and the strip.
    g.setOpacity(0.2f);
    g.drawImageAt(overlay, 0, 0);
}

void ZivGrid::PaintRows(juce::Graphics& g)
{
    const int w0 = columnWidths[0], w1 = columnWidths[1], w2 = columnWidths[2];
    const int rowWidth = w0 + w1 + w2 + 4;
    // Whole rows only: 350 pixels at 34 a row give 10, and the last 10 pixels show just the
    // background.
    const int drawn = std::min(VisibleRows(), rows);
    if (rows == 0 && emptyText.isNotEmpty())
    {
        g.setColour(juce::Colour(colours.name));
        g.setFont(arial(nameFontSize, false));
        g.drawFittedText(emptyText, 8, 8, scrollX - 16, 6 * rowHeight, juce::Justification::topLeft, 8, 1.0f);
    }
    // Made once per paint, indexed by selected or not and then by text, instead of anew for each
    // row.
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
            // Reaches 3 pixels into the next row, which is painted afterwards and draws its line
            // over it.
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
        g.drawSingleLineText(NameText(n), w0 + 6, baseline);

        g.setColour(juce::Colour(selected ? colours.categorySelected : colours.category));
        g.setFont(font[2]);
        // With number size 14 the box spans 11 to 31 pixels below the row's top, so the text sits
        // lower than the name, ending 8 pixels left of the strip.
        g.drawText(ThirdText(n), 0, y + numberFontSize - 3, scrollX - 8, 20, juce::Justification::bottomRight,
                   true);
    }
}
