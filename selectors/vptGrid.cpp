#include "selectors/vptGrid.h"

#include "link/MidiCntrState.h"
#include "widgets/ZivGrid.h"

namespace
{
bool IsChannel(int ch)
{
    return ch >= 0 && ch < MidiCntrState::channels;
}

enum Column
{
    uniqueId,
    parameter,
    subSystem,
    assignedTo,
    controller,
    entryValue
};
} // namespace

vptGrid::vptGrid(MidiCntrState& s)
    : state(s),
      background(juce::ImageCache::getFromMemory(ZivGrid::bankBkgrnd_png, ZivGrid::bankBkgrnd_pngSize))
{
    int x = 0;
    for (int w : columnWidths)
    {
        columnX.add(x);
        x += w;
    }
    setOpaque(true);
}

void vptGrid::resized()
{
    width = getWidth();
    height = getHeight();
}

// The table is decoded from the buffer as it is now: a part imported since
// the last decode may have moved the blocks.
void vptGrid::SetMe(int ch)
{
    if (!IsChannel(ch)) return;
    channel = ch;
    state.road.Change([&] { state.qn8.editBuffers[ch]->DECODE_IPVP(); });
}

// ---- what the table shows -------------------------------------------------------

juce::String vptGrid::getCaption(int row, int column) const
{
    return state.road.Read(
        [&]() -> juce::String
        {
            const auto& decoded = *state.qn8.editBuffers[channel]->vpDecoder;
            // The decoded entries, not the count the image gives: bytes that
            // decode to no table show no row.
            if (row < 0 || row >= decoded.vpCount) return {};
            switch (column)
            {
            case uniqueId:
                return juce::String(decoded.vpControlIds[row]);
            case parameter:
                return decoded.Description_Info(row);
            case subSystem:
                return decoded.Get_SubSystem(row);
            case assignedTo:
                return decoded.Description(row);
            case controller:
                return "# " + juce::String(decoded.vpCCs[row]);
            case entryValue:
                return decoded.Description_Value(row);
            default:
                return {};
            }
        });
}

void vptGrid::paint(juce::Graphics& g)
{
    if (backdrop.getWidth() != width || backdrop.getHeight() != height) MakeBackdrop();
    g.drawImageAt(backdrop, 0, 0);
    PaintMe(g);
}

// The picture stretched over the table through black, the table's lines,
// and the picture again as a glaze over them: none of it changes with the
// entries, so it is drawn once per size. The glaze also lies over the texts:
// they are drawn in their colours as the glaze tints them.
void vptGrid::MakeBackdrop()
{
    const int w = juce::jmax(1, width), h = juce::jmax(1, height);
    juce::Image stretched(juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g(stretched);
        g.drawImage(background, 0, 0, w, h, 0, 0, background.getWidth(), background.getHeight());
    }
    backdrop = juce::Image(juce::Image::RGB, w, h, true);
    juce::Graphics g(backdrop);
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colours::black.withAlpha(0.9f));
    g.drawImageAt(stretched, 0, 0);
    PaintGrid(g);
    g.setColour(juce::Colours::black.withAlpha(glaze));
    g.drawImageAt(stretched, 0, 0);

    const auto tone = background.rescaled(1, 1).getPixelAt(0, 0).withAlpha(1.0f);
    glazedText = juce::Colour(textColour).interpolatedWith(tone, glaze);
    glazedSelectedText = juce::Colour(selectedTextColour).interpolatedWith(tone, glaze);
}

void vptGrid::PaintGrid(juce::Graphics& g) const
{
    g.setColour(juce::Colours::white);
    for (int x : columnX) g.drawVerticalLine(x, 0.0f, static_cast<float>(height));
    const float right = static_cast<float>(columnX[columnCount - 1]);
    for (int k = 0; k < rowCount; ++k) g.drawHorizontalLine(rowHeight * k, 0.0f, right);
}

void vptGrid::PaintMe(juce::Graphics& g)
{
    g.setFont(juce::Font("Arial", static_cast<float>(fontSize), juce::Font::bold));
    const int rows = juce::jmin(rowCount, height / rowHeight);
    for (int c = 0; c < rows; ++c)
    {
        const int r = topRow + c, y = rowHeight * c;
        if (r == selectedRow)
        {
            g.setColour(juce::Colour(selectedFill));
            g.fillRect(0, y, totalWidth, rowHeight + 2);
        }
        g.setColour(r == selectedRow ? glazedSelectedText : glazedText);
        for (int k = 0; k < columnCount; ++k)
        {
            const int just = columnJustification[k];
            const int x = columnX[k] + (just == juce::Justification::left ? 7 : 0);
            g.drawText(getCaption(r, k), x, y, columnWidths[k], rowHeight, juce::Justification(just), true);
        }
    }
}

// ---- choosing -------------------------------------------------------------------

void vptGrid::Post(int word)
{
    events.add(static_cast<EventWord>(word));
    sendChangeMessage();
}

void vptGrid::mouseDown(const juce::MouseEvent& e)
{
    dragging = false;
    selectedColumn = 0;
    pressX = e.x;
    pressY = e.y;
    // A press on a column line matches no column.
    for (int c = 0; c < columnCount; ++c)
        if (columnX[c] < e.x && e.x < columnX[c] + columnWidths[c]) selectedColumn = c;
    if (e.x <= 0 || e.x >= totalWidth) return;
    dragging = true;
    const int row = juce::jlimit(0, rowCount - 1, e.y / rowHeight + topRow);
    Value_Changed(row, selectedColumn);
    repaint();
    if (e.mods.isPopupMenu()) Post(popUp);
}

// Entry values and controllers are edited; the parameter's INFO text is
// reported when the program has one.
void vptGrid::Value_Changed(int row, int column)
{
    selectedRow = row;
    selectedColumn = column;
    const bool editable = state.road.Read(
        [&]
        {
            const auto& buffer = *state.qn8.editBuffers[channel];
            return row < buffer.vpDecoder->vpCount &&
                   (column == controller || column == entryValue ||
                    (column == parameter && row < buffer.get_Item_Count_IP()));
        });
    if (editable) Post(cellChosen);
}

void vptGrid::mouseDoubleClick(const juce::MouseEvent&)
{
    Post(doubleClicked);
    Post(closed);
}

// ---- scrolling ------------------------------------------------------------------

// The target is held to the ends before it is compared, so a wheel turned
// past an end loses no step on the way back.
void vptGrid::SuV_Move(int t)
{
    t = juce::jlimit(0, MaxTop(), t);
    wheelTarget = t;
    if (t == lastMove) return;
    lastMove = t;
    topRow = juce::jmin(t, rowCount - 1);
    repaint();
}

void vptGrid::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0.0f)
        SuV_Move(wheelTarget - 1);
    else if (wheel.deltaY < 0.0f)
        SuV_Move(wheelTarget + 1);
    else
        SuV_Move(wheelTarget);
}

// A drag out of the table scrolls one row per move; the wheel and the strip
// go on from where it left the table.
void vptGrid::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    const int top = juce::jmin(rowCount - 1, MaxTop());
    if (e.y > height) topRow = juce::jmin(topRow + 1, top);
    if (e.y < 0 && topRow > 0) topRow = juce::jmin(topRow - 1, top);
    wheelTarget = lastMove = topRow;
    repaint();
}

void vptGrid::scroll_It(int p)
{
    SuV_Drag(p);
}

// Strip positions up to dragOffset show the top; the strip's last
// rowHeight x rows - dragOffset positions cover the rest.
void vptGrid::SuV_Drag(int p)
{
    const int visible = VisibleRows();
    const int range = rowHeight * visible - dragOffset;
    if (range <= 0) return;
    dragScale = static_cast<float>(rowCount - visible) / static_cast<float>(range);
    int d = juce::jmax(0, p - dragOffset);
    if (d > range) d = range + 1;
    SuV_Move(static_cast<int>(static_cast<float>(d) * dragScale));
}
