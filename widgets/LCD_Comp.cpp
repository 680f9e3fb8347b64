/*
 * Shows an object's number, name and texts over a picture, in one of two layouts chosen by
 * lcdType. The setters store their values and ask for a repaint, and painting works from the
 * stored state alone. A number being typed and a refusal notice are passing states: Set_LCD,
 * Set_Num, Set_Name and Set_Cat_M end both. Positions are mostly given in unscaled units and
 * multiplied by scale when drawn. Presses and releases leave a code in clickCode and send a change
 * message, which itself carries no data.
 */
#include "widgets/LCD_Comp.h"
#include "model/DataMBHolderClass.h"

namespace
{
constexpr int cellWidth = 212;
constexpr int cellHeight = 103;
constexpr int pictureRows = 5;

// Cuts towards zero, so a width of 216 at scale 0.7 becomes 151.
int truncated(float v)
{
    return static_cast<int>(v);
}
} // namespace

// LCD_NORM ignores the given size and uses 216 by 48; other types centre a 212 by 103 cell, so a
// width of 300 puts screenX at 44. baseWidth and baseHeight must be declared before screenX and
// screenY, because members are initialised in order of declaration.
LCD_Comp::LCD_Comp(int type, int width, int height)
    : lcdType(type), baseWidth(type == LCD_NORM ? 216 : width), baseHeight(type == LCD_NORM ? 48 : height),
      screenX(type == LCD_NORM ? 0 : (baseWidth - cellWidth) / 2),
      screenY(type == LCD_NORM ? 0 : (baseHeight - cellHeight) / 2)
{
    if (type == LCD_PRG || type == LCD_MLT || type == LCD_FXC)
        ShowCategoryPicture(0);
    else
        picture = juce::ImageCache::getFromMemory(ZivResorArt::lcd_pic_png, ZivResorArt::lcd_pic_pngSize);
    setSize(baseWidth, baseHeight);
}

// Loads a picture only when the column changes. pictureColumn must therefore start at something
// other than 0, or the constructor's call would load nothing. A column out of range is remembered
// with a null picture, and DrawCell then draws nothing.
void LCD_Comp::ShowCategoryPicture(int column)
{
    if (column == pictureColumn) return;
    pictureColumn = column;
    picture = column >= 0 && column < lcd_cat_count
                  ? juce::ImageCache::getFromMemory(lcd_cat_png[column], lcd_cat_pngSize[column])
                  : juce::Image();
}

void LCD_Comp::ScaleMe(int x, int y, float s)
{
    // The position is taken as given and only the size is scaled: 216 by 48 at scale 1.5 becomes
    // 324 by 72.
    stored = {x, y};
    setBounds(x, y, truncated(static_cast<float>(baseWidth) * s),
              truncated(static_cast<float>(baseHeight) * s));
    scale = s;
    repaint();
}

// Moves relative to the stored position without changing it, so MoveMe(0, 0) brings the display
// back.
void LCD_Comp::MoveMe(int dx, int dy)
{
    setBounds(stored.x + dx, stored.y + dy, truncated(static_cast<float>(baseWidth) * scale),
              truncated(static_cast<float>(baseHeight) * scale));
}

void LCD_Comp::setPosition(int x, int y)
{
    if (stored == juce::Point<int>(x, y)) return;
    stored = {x, y};
    setTopLeftPosition(x, y);
}

void LCD_Comp::Set_LCD(int n, int mainCategory, int subCategory, const juce::String& name,
                       const juce::String& text1, const juce::String& text2, const juce::String& text3)
{
    notice.clear();
    insertMode = false;
    insertNum = 0;
    number = n;
    // Numbers below 1 stand for no number and show as blank.
    numberText = n >= 1 ? juce::String(n) : juce::String();
    mainCat = mainCategory;
    subCat = subCategory;
    // Only LCD_PRG follows the category. The other two picture types must stay on column 0, which
    // PaintCategoryScreen asks for.
    if (lcdType == LCD_PRG) ShowCategoryPicture(mainCat);
    objName = name;
    line1 = text1;
    line2 = text2;
    line3 = text3;
    repaint();
}

void LCD_Comp::Set_Num(int n)
{
    notice.clear();
    insertMode = false;
    insertNum = 0;
    number = n;
    numberText = n >= 1 ? juce::String(n) : juce::String();
    repaint();
}

void LCD_Comp::Set_Name(const juce::String& name)
{
    notice.clear();
    insertMode = false;
    insertNum = 0;
    objName = name;
    repaint();
}

// The text goes to line1, which the plain layout paints; the LCD_PRG screen builds its own from
// mainCat and subCat.
void LCD_Comp::Set_Cat_M(int mainCategory, const juce::String& text)
{
    notice.clear();
    insertMode = false;
    insertNum = 0;
    mainCat = mainCategory;
    if (lcdType == LCD_PRG) ShowCategoryPicture(mainCat);
    line1 = text;
    repaint();
}

// Leaves a notice or a half-typed number in place. No picture has to be loaded, since a
// subcategory only picks another row of the present one.
void LCD_Comp::Set_Cat_S(int subCategory)
{
    subCat = subCategory;
    repaint();
}

void LCD_Comp::Set_Insert_Num(int n)
{
    notice.clear();
    insertMode = true;
    insertNum = n;
    insertText = juce::String(n);
    repaint();
}

// Builds the number digit by digit: 1, 2, 3 gives 123. A leading zero is ignored, and so is a
// fifth digit, which keeps the number at 9999 or below.
void LCD_Comp::Insert_Digit(int d)
{
    if (d < 0 || d > 9) return;
    if (insertNum < 1)
    {
        if (d != 0) Set_Insert_Num(d);
        return;
    }
    const juce::String typed(insertNum);
    if (typed.length() <= 3) Set_Insert_Num((typed + juce::String(d)).getIntValue());
}

void LCD_Comp::Clear_Insert()
{
    notice.clear();
    insertNum = 0;
    insertMode = false;
    repaint();
}

// Drops the typed number and keeps the text until a later setter or a typed digit clears it.
void LCD_Comp::Refuse(const juce::String& text)
{
    insertMode = false;
    insertNum = 0;
    notice = text;
    repaint();
}

// Fills each line with as many words as fit before starting the next. Runs of spaces count as one,
// since empty tokens are skipped, and blank text gives no lines. The width must be in the same
// scaled pixels as the font.
juce::StringArray LCD_Comp::WrapText(const juce::String& text, const juce::Font& font, float width)
{
    juce::StringArray lines;
    juce::String line;
    const auto fits = [&](const juce::String& t) { return font.getStringWidthFloat(t) <= width; };
    for (auto word : juce::StringArray::fromTokens(text, " ", {}))
    {
        if (word.isEmpty()) continue;
        if (const auto joined = line.isEmpty() ? word : line + " " + word; fits(joined))
        {
            line = joined;
            continue;
        }
        if (line.isNotEmpty()) lines.add(line);
        // A word wider than the line is broken where it must.
        while (!fits(word))
        {
            int n = word.length() - 1;
            while (n > 1 && !fits(word.substring(0, n))) --n;
            lines.add(word.substring(0, n));
            word = word.substring(n);
        }
        line = word;
    }
    if (line.isNotEmpty()) lines.add(line);
    return lines;
}

// Tries sizes from 15 down to 9 until the lines fit the area's height. In an area 74 high, five
// lines need 80 at size 15 and 75 at 14, and fit at 13 with 70. At size 9 the text is taken as it
// is, even if it is too tall.
void LCD_Comp::PaintNotice(juce::Graphics& g, juce::Rectangle<float> area, bool band) const
{
    // The name row's size while the text fits the area so, smaller when it
    // would not.
    float size = 15.0f;
    juce::StringArray lines;
    for (;; size -= 1.0f)
    {
        // Wrapping uses a width 6 units below the area's but drawing only 2 below, so a line that
        // measures just right is not shortened with an ellipsis.
        lines = WrapText(notice, FontOf(fontName, size, true), (area.getWidth() - 6.0f) * scale);
        if (size <= 9.0f || static_cast<float>(lines.size()) * (size + 1.0f) <= area.getHeight()) break;
    }
    const float lineHeight = size + 1.0f;
    const auto font = FontOf(fontName, size, true);
    if (band)
    {
        // The band is as tall as the lines plus 3 units above and below, but never taller than the
        // area. Its rectangle is scaled here because fillRect, unlike Text, takes real pixels.
        g.setColour(juce::Colour(0xf01f1c26));
        g.fillRect(
            area.withHeight(juce::jmin(area.getHeight(), static_cast<float>(lines.size()) * lineHeight + 6))
                .transformedBy(juce::AffineTransform::scale(scale)));
    }
    for (int i = 0; i < lines.size(); ++i)
        Text(g, lines[i], 0xffeeeeee, font, area.getX() + 2,
             area.getY() + (band ? 3.0f : 0.0f) + static_cast<float>(i) * lineHeight, area.getWidth() - 2,
             lineHeight, juce::Justification::centredLeft);
}

// The zones are compared in scaled units so that they grow with the display. Below 32 gives 502
// whatever x is; above it, x splits at 62 into 501 on the left and 503 on the right. In buttonMode
// the whole surface gives 507.
void LCD_Comp::mouseDown(const juce::MouseEvent& e)
{
    if (buttonMode)
        clickCode = 507;
    else if (static_cast<float>(e.y) > 32.0f * scale)
        clickCode = 502;
    else if (static_cast<float>(e.x) > 62.0f * scale)
        clickCode = 503;
    else
        clickCode = 501;
    sendChangeMessage();
}

void LCD_Comp::mouseUp(const juce::MouseEvent&)
{
    clickCode = 506;
    sendChangeMessage();
}

// The display's own texts are the bank's, but for its "MISC." with a point.
juce::String LCD_Comp::CategoryPrg_M(int m)
{
    return m == 20 ? juce::String("MISC.") : DataMBHolderClass::CategoryPrg_M(m);
}

juce::String LCD_Comp::CategoryPrg_S(int m, int u)
{
    return DataMBHolderClass::CategoryPrg_S(m, u);
}

// Maps a subcategory to its row in the category's picture; subcategories without a row of their
// own share row 0. Category 1 with subcategory 3 gives row 2, and category 2 with 3 gives row 3.
// Categories outside 1 to 20 return u itself, which DrawCell checks against the rows there are.
int LCD_Comp::PictureRow(int m, int u)
{
    switch (m)
    {
    case 1:
    case 4:
        return u >= 2 && u <= 4 ? u - 1 : 0;
    case 2:
        return u >= 1 && u <= 3 ? u : 0;
    case 3:
    case 13:
    case 14:
        return u == 2 ? 1 : 0;
    case 9:
    case 17:
        return u == 1 ? 1 : 0;
    default:
        return m >= 5 && m <= 20 ? 0 : u;
    }
}

juce::String LCD_Comp::CategoryText() const
{
    const juce::String sub = CategoryPrg_S(mainCat, subCat);
    // The colon appears only when there is a subcategory text to follow it.
    return sub.isEmpty() ? CategoryPrg_M(mainCat) : CategoryPrg_M(mainCat) + ": " + sub;
}

juce::Font LCD_Comp::FontOf(const juce::String& face, float size, bool bold) const
{
    return juce::Font(face, size * scale, bold ? juce::Font::bold : juce::Font::plain);
}

// Takes position and size in unscaled units, but a font already scaled by FontOf; a plain font
// would not grow with the box. Text too long for the box ends in an ellipsis.
void LCD_Comp::Text(juce::Graphics& g, const juce::String& text, juce::uint32 colour, const juce::Font& font,
                    float x, float y, float w, float h, juce::Justification j) const
{
    if (text.isEmpty()) return;
    g.setColour(juce::Colour(colour));
    g.setFont(font);
    g.drawText(text, truncated(x * scale), truncated(y * scale), truncated(w * scale), truncated(h * scale),
               j, true);
}

void LCD_Comp::paint(juce::Graphics& g)
{
    if (lcdType == LCD_PRG || lcdType == LCD_MLT || lcdType == LCD_FXC)
        PaintCategoryScreen(g);
    else
        PaintPlain(g);
}

void LCD_Comp::makeFrame(juce::Graphics& g) const
{
    g.fillAll(juce::Colour(0xff000000));
}

void LCD_Comp::makeBar(juce::Graphics& g) const
{
    // At scale 1 with screenY 0 the bar runs from 27 to 51, round the name row at 32, and its
    // outline adds a pixel above and below. The 5 pixels of lead are not scaled.
    const int y0 = truncated(static_cast<float>(screenY) + 32.0f * scale - 5.0f);
    const int w = truncated(static_cast<float>(cellWidth) * scale);
    const int h = truncated(24.0f * scale);
    g.setColour(juce::Colour(0xe51f1c26));
    g.fillRect(screenX, y0, w, h);
    g.setColour(juce::Colour(0x991f1c26));
    g.drawRect(screenX, y0 - 1, w, h + 2, 1);
}

void LCD_Comp::DrawCell(juce::Graphics& g, int column, int row) const
{
    // The loaded picture belongs to pictureColumn alone, so a request for another column is
    // dropped, not answered with the wrong image.
    if (column != pictureColumn || column < 0 || column >= lcd_cat_count || row < 0 || row >= pictureRows)
        return;
    g.setOpacity(1.0f);
    g.drawImage(picture, screenX, screenY, truncated(cellWidth * scale), truncated(cellHeight * scale), 0,
                row * cellHeight, cellWidth, cellHeight);
}

// Paints from back to front: background, cell, bar, then texts. LCD_FXC skips the background, so
// what lies behind it stays visible round the cell.
void LCD_Comp::PaintCategoryScreen(juce::Graphics& g) const
{
    if (lcdType != LCD_FXC) makeFrame(g);
    if (lcdType == LCD_PRG)
        DrawCell(g, mainCat, PictureRow(mainCat, subCat));
    else
        DrawCell(g, 0, 1);
    makeBar(g);

    const float sx = static_cast<float>(screenX), sy = static_cast<float>(screenY);
    const auto left = juce::Justification::left;
    const juce::Font big = FontOf(fontName, 17.0f, true);
    if (lcdType == LCD_PRG)
    {
        const juce::Font small = FontOf("Arial", 12.0f, false);
        // These rows lie outside the cell, from 14 units above it to 118 below its top, so at
        // scale 1 the display must be at least 132 high to show them whole.
        Text(g, CategoryText(), 0xffd0a304, small, sx + 4, sy + 104, 108, 13, left);
        Text(g, line2, 0xffd0a304, small, sx + 4, sy - 14, 130, 14, left);
        Text(g, line3, 0xffd0a304, small, sx, sy + 104, 204, 14, juce::Justification::right);
    }
    if (notice.isNotEmpty())
        PaintNotice(g, {sx + 4, sy + 27, cellWidth - 8.0f, cellHeight - 29.0f}, true);
    else if (lcdType == LCD_FXC)
    {
        // Its name box sits at an offset that is only partly scaled.
        if (ShownName().isNotEmpty())
        {
            g.setColour(juce::Colour(0xffeeeeee));
            g.setFont(big);
            // At scale 1 this comes to sx + 50, the same place as on the other screens.
            g.drawText(ShownName(), truncated(sx + 10.0f + 40.0f * scale), truncated((sy + 32.0f) * scale),
                       truncated(200.0f * scale), truncated(12.0f * scale), left, true);
        }
    }
    else
        Text(g, ShownName(), 0xffeeeeee, big, sx + 50, sy + 32, 200, 12, left);
    Text(g, ShownNumber(), 0xffe0e0e0, big, sx + 4, sy + 32, 130, 12, left);
}

void LCD_Comp::PaintPlain(juce::Graphics& g) const
{
    g.fillAll(juce::Colours::white);
    if (lcdType == LCD_NORM)
        g.drawImage(picture, 0, 0, truncated(216.0f * scale), truncated(48.0f * scale), 0, 0,
                    picture.getWidth(), picture.getHeight());
    else
    {
        // A region of the plain picture picked by the category; only the part
        // inside the picture is drawn.
        const juce::int64 sx = juce::int64(subCat) * 117, sy = juce::int64(mainCat) * 213;
        const bool overlaps =
            sx > -cellWidth && sx < picture.getWidth() && sy > -cellHeight && sy < picture.getHeight();
        const juce::Rectangle<int> source(static_cast<int>(sx), static_cast<int>(sy), cellWidth, cellHeight);
        const auto inside = overlaps ? source.getIntersection(picture.getBounds()) : juce::Rectangle<int>();
        // The visible part keeps its place within the cell: subCat -1 with mainCat 0 starts at
        // -117, so at most 95 columns are drawn, beginning 117 units from the left.
        if (!inside.isEmpty())
            g.drawImage(picture, truncated(static_cast<float>(inside.getX() - source.getX()) * scale),
                        truncated(static_cast<float>(inside.getY() - source.getY()) * scale),
                        truncated(static_cast<float>(inside.getWidth()) * scale),
                        truncated(static_cast<float>(inside.getHeight()) * scale), inside.getX(),
                        inside.getY(), inside.getWidth(), inside.getHeight());
    }

    // A refusal takes the whole screen, so short is it.
    if (notice.isNotEmpty())
        PaintNotice(g, {4, 2, 208, 44}, false);
    else
    {
        const auto left = juce::Justification::left;
        const juce::Font small = FontOf("Arial", 12.0f, false);
        // The number turns bold while it is being typed.
        Text(g, ShownNumber(), 0xffe0e0e0, FontOf("Arial", 14.0f, insertMode), 10, 3, 130, 14, left);
        Text(g, line1, 0xffe0e0e0, small, 62, 3, 108, 13, left);
        Text(g, line2, 0xffe0e0e0, small, static_cast<float>(line2X), 2, 130, 14, left);
        Text(g, line3, 0xffe0e0e0, small, 0, 30, 200, 14, juce::Justification::right);
        Text(g, ShownName(), 0xffeeeeee, FontOf(fontName, 17.0f, true), 10, 32, 200, 12, left);
    }

    // The edge lines come last so that neither the picture nor a notice covers them.
    const float w = static_cast<float>(baseWidth) * scale, h = static_cast<float>(baseHeight) * scale;
    g.setColour(juce::Colour(0xff1d1d1d));
    g.drawLine(0.0f, h, w, h);
    g.drawLine(w, 0.0f, w, h);
}
