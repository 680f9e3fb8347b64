#include "widgets/LCD_Comp.h"
#include "WidgetTestSupport.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/TextProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The display's click code as its listener reads it, in the callback of
// each change message.
struct CodeReader : juce::ChangeListener
{
    std::vector<int> codes;
    void changeListenerCallback(juce::ChangeBroadcaster* s) override
    {
        codes.push_back(static_cast<LCD_Comp*>(s)->clickCode);
    }
};

TEST(LCD_CompLayout, SizesByType)
{
    LCD_Comp plain(LCD_NORM, 212, 103);
    EXPECT_EQ(plain.getWidth(), 216);
    EXPECT_EQ(plain.getHeight(), 48);
    EXPECT_EQ(plain.screenX, 0);

    LCD_Comp browser(LCD_PRG, 280, 150);
    EXPECT_EQ(browser.getBounds(), juce::Rectangle<int>(0, 0, 280, 150));
    EXPECT_EQ(browser.screenX, 34);
    EXPECT_EQ(browser.screenY, 23);

    plain.ScaleMe(30, 40, 1.5f);
    EXPECT_EQ(plain.getBounds(), juce::Rectangle<int>(30, 40, 324, 72));
    plain.MoveMe(5, 6);
    EXPECT_EQ(plain.getBounds(), juce::Rectangle<int>(35, 46, 324, 72));
    plain.MoveMe(5, 6);
    EXPECT_EQ(plain.getBounds(), juce::Rectangle<int>(35, 46, 324, 72)) << "moves do not add up";
    plain.setPosition(100, 10);
    EXPECT_EQ(plain.getBounds(), juce::Rectangle<int>(100, 10, 324, 72));
}

TEST(LCD_CompFields, NumbersNamesAndCategoryTexts)
{
    LCD_Comp lcd(LCD_PRG, 280, 150);
    lcd.Set_Num(0);
    EXPECT_EQ(lcd.ShownNumber(), "");
    lcd.Set_Num(12);
    EXPECT_EQ(lcd.ShownNumber(), "12");
    lcd.Set_LCD(-3, 2, 1, "Suitcase", "E. PIANO", "Ch. 4", "MORF");
    EXPECT_EQ(lcd.ShownNumber(), "");
    EXPECT_EQ(lcd.objName, "Suitcase");
    EXPECT_EQ(lcd.line2, "Ch. 4");

    struct Case
    {
        int main, sub, row;
        const char* text;
    };
    const Case cases[] = {
        {2, 1, 1, "E. PIANO: 77 Rhodes"},
        {9, 1, 1, "STRINGS"},
        {1, 1, 0, "PIANO: German"},
        {1, 3, 2, "PIANO: Triple"},
        {4, 4, 3, "ORGAN: Pipe"},
        {2, 4, 0, "E. PIANO"},
        {3, 2, 1, "CLAVIER: Harpsichord"},
        {13, 2, 1, "GUITAR: Electric"},
        {17, 1, 1, "VOICES"},
        {20, 3, 0, "MISC."},
        {0, 3, 3, "-----------"},
        {25, 2, 2, "25"},
        {-1, 0, 0, "-1"},
    };
    for (const auto& c : cases)
    {
        lcd.Set_Cat_M(c.main, "");
        lcd.Set_Cat_S(c.sub);
        EXPECT_EQ(LCD_Comp::PictureRow(c.main, c.sub), c.row) << c.main << "/" << c.sub;
        EXPECT_EQ(lcd.CategoryText(), c.text) << c.main << "/" << c.sub;
    }
}

// The display's own painting against the category picture's cells.
class LCD_CompPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int c = 0; c < LCD_CompArt::lcd_cat_count; ++c)
            cells.push_back(juce::ImageCache::getFromMemory(LCD_CompArt::lcd_cat_png[c],
                                                            LCD_CompArt::lcd_cat_pngSize[c]));
    }

    // How far the display's picture area off the band strays from cell
    // (column, row), as the mean difference per channel.
    double distanceToCell(const juce::Image& shot, const LCD_Comp& lcd, int column, int row) const
    {
        double sum = 0.0;
        int n = 0;
        for (int y = 1; y < 102; ++y)
        {
            if (y >= 24 && y < 54) continue; // the band with the name and number
            for (int x = 1; x < 211; ++x)
            {
                const auto a = shot.getPixelAt(lcd.screenX + x, lcd.screenY + y);
                const auto b = cells[static_cast<size_t>(column)].getPixelAt(x, row * 103 + y);
                sum += std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
                       std::abs(a.getBlue() - b.getBlue());
                n += 3;
            }
        }
        return sum / n;
    }

    // The variant marker lit in a display's picture: the amber one of five
    // small squares at the cell's lower right; -1 when none is.
    static int litMarker(const juce::Image& shot, const LCD_Comp& lcd)
    {
        for (int k = 0; k < 5; ++k)
        {
            const auto c =
                shot.getPixelAt(lcd.screenX + 212 - 12 - 7 * (4 - k) + 2, lcd.screenY + 103 - 10 + 2);
            if (c.getRed() > 150 && c.getBlue() < 80) return k;
        }
        return -1;
    }

    // By main category, its five variants one over the other.
    std::vector<juce::Image> cells;
};

TEST_F(LCD_CompPicture, ProgramDisplayDrawsTheCategoryCell)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    LCD_Comp lcd(LCD_PRG, 280, 150);
    lcd.ScaleMe(0, 0, 1.0f);
    const struct
    {
        int main, sub, column, row;
    } cases[] = {{2, 1, 2, 1}, {9, 1, 9, 1}, {1, 1, 1, 0}, {4, 3, 4, 2}, {0, 4, 0, 4}};
    for (const auto& c : cases)
    {
        lcd.Set_LCD(17, c.main, c.sub, "Grand", "", "Ch. 1", "MORF");
        const auto shot = snapshot(lcd);
        const double right = distanceToCell(shot, lcd, c.column, c.row);
        EXPECT_LT(right, 0.001) << c.main << "/" << c.sub << ": the cell is copied pixel for pixel";
        EXPECT_GT(distanceToCell(shot, lcd, (c.column + 1) % 21, c.row), 0.01) << "another category";
        EXPECT_EQ(litMarker(shot, lcd), c.row) << c.main << "/" << c.sub;
    }

    // A category outside the picture draws no cell: the surround stays black
    // and the text shows the number.
    lcd.Set_LCD(17, 25, 0, "Odd", "", "", "");
    const auto shot = snapshot(lcd);
    EXPECT_EQ(countPixels(shot, {lcd.screenX, lcd.screenY, 212, 25},
                          [](juce::Colour c) { return brightness(c) > 8.0f; }),
              0);
    EXPECT_EQ(lcd.CategoryText(), "25");

    // The texts outside the picture: category and third line below it, the
    // second line above it; in amber.
    lcd.Set_LCD(17, 2, 1, "Grand", "", "Ch. 1", "MORF");
    const auto texts = snapshot(lcd);
    auto amber = [](juce::Colour c) { return c.getRed() > 120 && c.getGreen() > 80 && c.getBlue() < 60; };
    EXPECT_GT(countPixels(texts, {34, 127, 108, 13}, amber), 20);
    EXPECT_GT(countPixels(texts, {180, 127, 60, 14}, amber), 10);
    EXPECT_GT(countPixels(texts, {34, 9, 80, 14}, amber), 10);
}

TEST_F(LCD_CompPicture, SetupAndChainDisplaysDrawTheSetupCell)
{
    LCD_Comp setup(LCD_MLT, 212, 103);
    setup.Set_LCD(3, 9, 1, "Split", "", "", "");
    const auto setupShot = snapshot(setup);
    EXPECT_LT(distanceToCell(setupShot, setup, 0, 1), 0.001) << "the category does not matter";
    EXPECT_EQ(litMarker(setupShot, setup), 1);

    // The chain display leaves its surround to the parent.
    LCD_Comp chain(LCD_FXC, 240, 120);
    const auto shot = snapshot(chain);
    EXPECT_LT(distanceToCell(shot, chain, 0, 1), 0.001);
    EXPECT_EQ(shot.getPixelAt(2, 2).getAlpha(), 0);
    LCD_Comp framed(LCD_MLT, 240, 120);
    EXPECT_EQ(snapshot(framed).getPixelAt(2, 2).getARGB(), 0xff000000);
}

TEST(LCD_CompPaint, PlainDisplayShowsNumberOnlyWhenSet)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    LCD_Comp lcd(LCD_NORM, 212, 103);
    auto numberInk = [&]
    {
        return countPixels(snapshot(lcd), {10, 3, 45, 14},
                           [](juce::Colour c) { return brightness(c) > 150.0f; });
    };
    lcd.Set_LCD(0, 0, 0, "Main Map", "", "", "");
    EXPECT_EQ(numberInk(), 0);
    lcd.Set_Num(12);
    EXPECT_GT(numberInk(), 10);
    const auto shot = snapshot(lcd);
    EXPECT_GT(countPixels(shot, {10, 32, 120, 14}, [](juce::Colour c) { return brightness(c) > 150.0f; }), 40)
        << "the name line";
}

TEST(LCD_CompPaint, OtherTypesShowARegionOfThePlainPictureByCategory)
{
    LCD_Comp odd(7, 212, 103);
    EXPECT_EQ(odd.getWidth(), 212);
    odd.Set_LCD(3, 0, 0, "Odd", "", "", "");
    const auto shot = snapshot(odd);
    EXPECT_LT(brightness(shot.getPixelAt(100, 20)), 60.0f) << "the plain picture's dark glass";
    EXPECT_GT(brightness(shot.getPixelAt(100, 80)), 250.0f) << "white below the 48-pixel picture";

    // A category far outside the picture draws only the white ground.
    for (int c : {-5, 9, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
    {
        odd.Set_LCD(3, c, c, "", "", "", "");
        EXPECT_GT(brightness(snapshot(odd).getPixelAt(100, 20)), 250.0f) << c;
    }
}

TEST(LCD_CompKeypad, DigitsBuildTheTypedNumberAndClearShowsTheObject)
{
    LCD_Comp lcd(LCD_PRG, 280, 150);
    lcd.Set_Num(77);
    for (int d : {0, 1, 2, 3, 4, 5}) lcd.Insert_Digit(d);
    EXPECT_TRUE(lcd.insertMode);
    EXPECT_EQ(lcd.insertNum, 1234);
    EXPECT_EQ(lcd.ShownNumber(), "1234");
    lcd.Clear_Insert();
    EXPECT_FALSE(lcd.insertMode);
    EXPECT_EQ(lcd.insertNum, 0);
    EXPECT_EQ(lcd.ShownNumber(), "77");

    // Zeros after the first digit count; the sub-category keeps the typing,
    // the other setters leave it.
    for (int d : {2, 0, 0}) lcd.Insert_Digit(d);
    EXPECT_EQ(lcd.ShownNumber(), "200");
    lcd.Set_Cat_S(2);
    EXPECT_TRUE(lcd.insertMode);
    lcd.Set_Name("Other");
    EXPECT_FALSE(lcd.insertMode);
    EXPECT_EQ(lcd.insertNum, 0);
    lcd.Set_Insert_Num(9);
    lcd.Set_Cat_M(3, "CLAVIER");
    EXPECT_FALSE(lcd.insertMode);
    lcd.Set_Insert_Num(9);
    lcd.Set_LCD(5, 0, 0, "", "", "", "");
    EXPECT_FALSE(lcd.insertMode);
    EXPECT_EQ(lcd.ShownNumber(), "5");
}

TEST(LCD_CompClicks, PressRegionsAndRelease)
{
    LCD_Comp lcd(LCD_PRG, 280, 150);
    CodeReader reader;
    lcd.addChangeListener(&reader);
    struct Case
    {
        int x, y, code;
    } cases[] = {{30, 40, 502}, {100, 10, 503}, {30, 10, 501}, {62, 32, 501}, {63, 32, 503}, {10, 33, 502}};
    for (const auto& c : cases)
    {
        lcd.mouseDown(mouseAt(lcd, c.x, c.y));
        settle();
        lcd.mouseUp(mouseAt(lcd, c.x, c.y));
        settle();
        EXPECT_EQ(reader.codes, (std::vector<int>{c.code, 506})) << c.x << "," << c.y;
        reader.codes.clear();
    }

    lcd.buttonMode = true;
    for (auto [x, y] : {std::pair{30, 40}, std::pair{100, 10}, std::pair{5, 5}})
    {
        lcd.mouseDown(mouseAt(lcd, x, y));
        settle();
        lcd.mouseUp(mouseAt(lcd, x, y));
        settle();
    }
    EXPECT_EQ(reader.codes, (std::vector<int>{507, 506, 507, 506, 507, 506}));
    lcd.removeChangeListener(&reader);

    // Regions scale with the display.
    LCD_Comp big(LCD_NORM, 0, 0);
    big.ScaleMe(0, 0, 2.0f);
    big.mouseDown(mouseAt(big, 100, 60));
    EXPECT_EQ(big.clickCode, 501);
    big.mouseDown(mouseAt(big, 130, 60));
    EXPECT_EQ(big.clickCode, 503);
    big.mouseDown(mouseAt(big, 10, 65));
    EXPECT_EQ(big.clickCode, 502);
}
} // namespace

namespace
{
// The longest refusals the browsers and the keypads say, and a name of the
// user's own wider than the screen.
const char* const refusals[] = {
    "No setup 1027 on the instrument",
    "No program 1040 on the instrument",
    "No program known before 0001",
    "No FX chain known after 0512",
    "No answer from the instrument about program 1026",
    "Asking the instrument for setup 1025 ...",
    "No program 2049",
};

struct RefusingDisplay
{
    const char* what;
    int type, width, height;
};

// Each display a refusal shows on, at the size its panel gives it.
const RefusingDisplay refusingDisplays[] = {
    {"a browser's program display", LCD_PRG, 280, 150},
    {"a favourite's display", LCD_PRG, 212, 103},
    {"the setup browser's display", LCD_MLT, 280, 150},
    {"the FX chain browser's display", LCD_FXC, 212, 103},
    {"a plain display", LCD_NORM, 212, 103},
};
} // namespace

// A refusal reads whole on every display, on as many lines as it takes,
// every glyph inside the display: none cut at the screen's edge or shortened
// with an ellipsis.
TEST(LCD_CompPaint, EveryRefusalReadsWholeOnEveryDisplay)
{
    for (const auto& d : refusingDisplays)
        for (const auto* text : refusals)
        {
            SCOPED_TRACE(juce::String(d.what) + ": " + text);
            LCD_Comp lcd(d.type, d.width, d.height);
            lcd.ScaleMe(0, 0, 1.0f);
            lcd.Set_LCD(1040, 1, 0, "Grand Piano", {}, {}, {});
            lcd.Refuse(text);
            const TextProbe probe(lcd);
            EXPECT_TRUE(probe.ShowsWhole(text));
            const auto bounds = lcd.getLocalBounds().toFloat().expanded(0.5f);
            for (const auto& glyph : probe.Glyphs())
                EXPECT_TRUE(bounds.contains(glyph.ink)) << "a glyph outside the display";
            EXPECT_TRUE(probe.Cut().empty());
            EXPECT_FALSE(probe.Find("Grand")) << "the name gave way";
        }
}
