#pragma once

#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The looks of the emulated display.
enum LCD_Type
{
    LCD_NORM = -1, // plain screen picture, number, three text lines, name; always 216x48
    LCD_PRG = 0,   // category picture in a black surround, band, name and number, texts outside
    LCD_MLT = 1,   // the setup picture in a black surround, band, name and number
    LCD_FXC = 2    // the setup picture without the surround
};

// The instrument's own screen as the selectors and editors show it: the
// object number (or the number being typed on a keypad), its name, text
// lines and, for programs, the category picture and text. A press sends a
// plain change message; the listener reads clickCode in that callback:
// 501 number (upper left), 502 name row and below, 503 upper right,
// 507 any press in button mode, 506 every release.
class LCD_Comp : public juce::Component, public juce::ChangeBroadcaster, public LCD_CompArt
{
public:
    LCD_Comp(int type, int width, int height);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    void ScaleMe(int x, int y, float s);
    void MoveMe(int dx, int dy);
    void setPosition(int x, int y);

    // These leave keypad entry, except Set_Cat_S.
    void Set_LCD(int number, int mainCategory, int subCategory, const juce::String& name,
                 const juce::String& text1, const juce::String& text2, const juce::String& text3);
    void Set_Num(int n);
    void Set_Name(const juce::String& name);
    void Set_Cat_M(int mainCategory, const juce::String& text);
    void Set_Cat_S(int subCategory);
    void Set_Insert_Num(int n);

    // Keypad entry as the selectors drive it: a digit extends the typed
    // number (no leading zero, at most four digits); Clear shows the object
    // again.
    void Insert_Digit(int d);
    void Clear_Insert();
    // A typed number refused: the text shows whole from the name row down,
    // on as many lines as it takes, until the display next changes or a key
    // is typed, and keypad entry ends, so the next digit starts a new number.
    void Refuse(const juce::String& text);
    // The text broken into lines no wider than width in font: at the blanks,
    // and within a word only when the word alone is wider.
    static juce::StringArray WrapText(const juce::String& text, const juce::Font& font, float width);

    static juce::String CategoryPrg_M(int m);
    static juce::String CategoryPrg_S(int m, int u);
    // The variant row of the category picture for main m and sub u.
    static int PictureRow(int m, int u);
    // The category line of a program display: main text, and ": " sub text
    // when the pair has one.
    juce::String CategoryText() const;
    // What the number field shows: the typed number during keypad entry, and
    // nothing beside a refusal, where the number shown before would read as
    // the one refused.
    juce::String ShownNumber() const
    {
        if (insertMode) return insertText;
        return notice.isEmpty() ? numberText : juce::String();
    }
    // What the name row shows: a refusal while one stands.
    const juce::String& ShownName() const { return notice.isNotEmpty() ? notice : objName; }

    int lcdType;
    int baseWidth;
    int baseHeight;
    int screenX;
    int screenY;
    float scale = 1.0f;
    juce::Point<int> stored;

    int number = 0;
    juce::String numberText;
    bool insertMode = false;
    int insertNum = 0;
    juce::String insertText;
    juce::String objName, line1, line2, line3;
    juce::String notice;
    int mainCat = 0;
    int subCat = 0;
    int line2X = 180;
    juce::String fontName = "Arial";
    bool buttonMode = false;
    int clickCode = 0;

    // The plain screen picture, or the category picture of the column
    // shown: one main category's five variants, one over the other.
    juce::Image picture;
    int pictureColumn = -1;

private:
    void ShowCategoryPicture(int column);
    void makeFrame(juce::Graphics& g) const;
    void makeBar(juce::Graphics& g) const;
    void PaintPlain(juce::Graphics& g) const;
    void PaintCategoryScreen(juce::Graphics& g) const;
    // The refusal, in the area given in unscaled pixels; over a band of the
    // screen's own colour when `band`.
    void PaintNotice(juce::Graphics& g, juce::Rectangle<float> area, bool band) const;
    // The 212x103 cell (column, row) of the category pictures at the screen's
    // place; a cell outside them, or of another column than the one shown,
    // draws nothing.
    void DrawCell(juce::Graphics& g, int column, int row) const;
    void Text(juce::Graphics& g, const juce::String& text, juce::uint32 colour, const juce::Font& font,
              float x, float y, float w, float h, juce::Justification j) const;
    juce::Font FontOf(const juce::String& face, float size, bool bold) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LCD_Comp)
};
