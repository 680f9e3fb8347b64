/*
 * Puts together a program browser's screen from the real widgets, paints it to an image and checks
 * regions of it for ink and brightness. A bank of made-up programs feeds both the list and the
 * display, which show program 46. The parent paints the rack, frames and button shadows, and the
 * children paint over them. The checks count pixels past a threshold instead of comparing
 * pictures, so small differences in text drawing do not matter.
 */
#include "WidgetTestSupport.h"
#include "model/BankImageBuilder.h"
#include "widgets/BigKnob.h"
#include "widgets/FeelAndLook.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivGrid.h"

#include <gtest/gtest.h>

namespace
{
// A program bank of 128 named programs across the categories.
void fillNamedBank(DataMBHolderClass& holder)
{
    struct Named
    {
        const char* name;
        int category, sub;
    };
    static const Named names[] = {
        {"Grand Concert", 1, 1},  {"Tine Suitcase", 2, 1}, {"Wurly Bark", 2, 3},    {"Funky Clav", 3, 1},
        {"Tonewheel Perc", 4, 1}, {"Saw Lead", 5, 0},      {"Glass Pad", 6, 0},     {"Poly Sweep", 7, 0},
        {"Sub Bass", 8, 0},       {"Warm Strings", 9, 1},  {"Analog Brass", 10, 0}, {"Breathy Flute", 11, 0},
        {"Film Tutti", 12, 0},    {"Nylon Guitar", 13, 1}, {"Fretless", 14, 1},     {"Dry Kit", 15, 0},
        {"Tabla Set", 16, 0},     {"Choir Aahs", 17, 1},   {"Vibraphone", 18, 0},   {"Morph Bells", 19, 0},
        {"Noise Sweep", 20, 0},   {"Stage Grand", 1, 2},   {"Pipe Organ", 4, 4},    {"Harpsichord", 3, 2},
    };
    std::map<int, std::string> contents;
    for (int n = 1; n <= 128; ++n)
    {
        // The 24 names repeat through the bank: program 46 takes entry 45 % 24 = 21, "Stage
        // Grand", category 1, sub-category 2.
        const auto& entry = names[(n - 1) % std::size(names)];
        std::string item = itemContent(entry.name, 200);
        item[30] = static_cast<char>(entry.category);
        item[31] = static_cast<char>(entry.sub);
        contents[n] = item;
    }
    // The range runs one slot past the 128 programs, because the slot after the last one bounds
    // it.
    holder.Set_Data(138, asBlock(bankImage(138, slotRange(1, 129), contents)), 1, 128, true);
}

// The program browser's face: the display with the knob and keypad on the
// left of a selector rack, the framed list on the right.
class BrowserFace : public juce::Component
{
public:
    // The bank must be filled before this runs, since the display's texts for program 46 are read
    // from it here.
    explicit BrowserFace(DataMBHolderClass& bank) : grid(bank)
    {
        setSize(620, 600);
        lcd.ScaleMe(30, 30, 1.0f);
        addAndMakeVisible(lcd);

        grid.Initialize({40, 170, 0, 0});
        grid.InitializeProp(128, 34, 2);
        grid.LoadColorSet(0);
        grid.scrollX = 218;
        // At 34 pixels a row, the height of 544 shows exactly 16 rows.
        grid.setPosition(346, 28, 248, 544);
        grid.SetParams(11, 0);
        grid.Populate(4, 0);
        grid.SelectItem(46, false);
        // With 43 rows scrolled away the first one shown is program 44, which puts the selected 46
        // in row 2, where the test looks for it.
        grid.SuV_Move(43);
        addAndMakeVisible(grid);

        lcd.Set_LCD(46, bank.GetObjCat_M(46), bank.GetObjCat_S(46), bank.GetObjName(46), "", "Ch. 1", "MORF");

        knob.setPosition(110, 220, 120, 120);
        knob.SetValue(12);
        addAndMakeVisible(knob);

        const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Clear", "0", "Enter"};
        for (int i = 0; i < 12; ++i)
        {
            auto* b = buttons.add(new ZivBut(keys[i], 100 + i, 7, false, 13.0f));
            b->showLED = false;
            // Three keys to a row, 82 apart across and 34 down: "0" is i = 10, so column 1, row 3,
            // at (132, 472).
            b->setPosition(50 + 82 * (i % 3), 370 + 34 * (i / 3), 74, 28);
            addAndMakeVisible(b);
        }
        for (int i = 0; i < 2; ++i)
        {
            auto* b = buttons.add(new ZivBut(i == 0 ? "EDIT" : "INFO", 200 + i, 9, false, 14.0f));
            b->setPosition(50 + 128 * i, 520, 118, 40);
            addAndMakeVisible(b);
        }
    }

    void paint(juce::Graphics& g) override
    {
        look.MakeRackPanelSEL(g, 0, 0, getWidth(), getHeight(), 0xff161616);
        look.MakeLCDFrame(g, 24, 24, 292, 162, 280, 150);
        // The same box as the grid's bounds above; the two must change together or the frame
        // leaves the list.
        look.MakeRamka(g, 346, 28, 248, 544);
        // A button cannot paint outside its own bounds, so its parent draws the shadow beneath it.
        for (auto* b : buttons) b->DropShadow(g, 0, 0, 2, 3);
    }

    LCD_Comp lcd{LCD_PRG, 280, 150};
    ZivGrid grid;
    BigKnob knob;

private:
    FeelAndLook look;
    juce::OwnedArray<ZivBut> buttons;
};

TEST(GridScreenShot, ListBesideDisplayPaintsHeadless)
{
    // Declared before useLook, so it is still alive when useLook is destroyed.
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    DataMBHolderClass bank;
    fillNamedBank(bank);
    BrowserFace face(bank);
    const auto img = snapshot(face);

    // The display: the name in the band, amber category text below the
    // picture, the number at the band's left.
    auto amber = [](juce::Colour c) { return c.getRed() > 120 && c.getGreen() > 80 && c.getBlue() < 60; };
    auto bright = [](juce::Colour c) { return brightness(c) > 180.0f; };
    // Offsets add up as the display's position (30, 30), its picture's corner (34, 23) and a place
    // within the picture.
    EXPECT_GT(countPixels(img, {30 + 34 + 50, 30 + 23 + 26, 160, 24}, bright), 60);
    EXPECT_GT(countPixels(img, {30 + 34, 30 + 23 + 104, 150, 14}, amber), 40);
    EXPECT_GT(countPixels(img, {30 + 34 + 4, 30 + 23 + 26, 40, 24}, bright), 10);

    // The list: dark, every row with text, the selected one brightest, the
    // thumb a third of the way down its strip (43 of 112 first rows).
    EXPECT_LT(brightness(img.getPixelAt(346 + 200, 28 + 100)), 60.0f);
    for (int r = 0; r < 16; ++r)
        EXPECT_GT(countPixels(img, {346 + 4, 28 + r * 34 + 3, 200, 16},
                              [](juce::Colour c) { return brightness(c) > 110.0f; }),
                  15)
            << "row " << r;
    // The margin of 20 keeps a merely brighter glyph from passing for the selection.
    EXPECT_GT(brightest(img, {346, 28 + 2 * 34, 210, 34}),
              brightest(img, {346, 28 + 5 * 34, 210, 34}) + 20.0f);
    // This region starts 220 pixels into the list, just past the scrollX of 218.
    EXPECT_GT(
        countPixels(img, {346 + 220, 28 + 185, 25, 55}, [](juce::Colour c) { return brightness(c) > 80.0f; }),
        100);

    EXPECT_TRUE(keepPicture(img, "CQS_GRID_SHOT"));
}
} // namespace
