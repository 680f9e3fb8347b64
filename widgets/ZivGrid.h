#pragma once

#include "base/EventQueue.h"
#include "model/DataMBHolderClass.h"
#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The scrolling list of one bank's stored objects: per row the four-digit
// number, the name and the main category, one selected row, and a scroll
// strip with a thumb along the right edge. Reports through its event queue:
// 14 a position was selected, 7 an item was chosen, 72 then 13 a double
// click, 88 or 91 a pop-up click; every word carries the grid's type (as id
// and group), its channel (sub) and the selected object number (value).
//
// Owners configure it in this order: Initialize, InitializeProp, LoadColorSet,
// setPosition, SetParams, Populate (or PopulateArray), SelectItem.
class ZivGrid : public juce::Component,
                private juce::Timer,
                public juce::ChangeListener,
                public juce::ChangeBroadcaster,
                public ZivGridArt
{
public:
    explicit ZivGrid(DataMBHolderClass& holder);
    ~ZivGrid() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    // Keys go on to the parent panels, whose step keys drive Increment.
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    void Initialize(const juce::Array<int>& widths);
    void InitializeProp(int rowCount, int rowPixels, int columns);
    // Set 0 is the only set; any other number changes nothing.
    void LoadColorSet(int set);
    void setPosition(int x, int y, int w, int h);
    void MoveMe(int dx, int dy);
    void SetParams(int selType, int channel);

    // Refills the rows with the numbers the holder lists for (mode, value);
    // clears the selected position, the first row and the scroll position
    // but keeps selectedItem. Posts nothing.
    void Populate(int mode, int value);
    void PopulateArray(const juce::Array<int>& numbers);

    // Selects every position holding number (posting 14 each), with 7 after
    // each when notify is set. A number not listed changes nothing.
    void SelectItem(int number, bool notify);
    // Moves the selection by n positions (14 when it moved) and always posts 7.
    void Increment(int n);
    void Format_Message(int code);

    // The main categories 1-20 (ids c + 1); the chosen category or -999.
    int CategoryPopUp_M(juce::LookAndFeel* look);
    // The non-empty sub-categories of main; -999 when dismissed or when there
    // are none (then nothing is shown).
    int CategoryPopUp_S(int main, juce::LookAndFeel* look);

    void SetIndex(int p);
    void Value_Changed(int p, bool notify);
    void SuV_Move(int n);
    void SuV_Drag(int y);
    juce::String FormatBANK(int p) const;

    // Object number at list position p; 0 outside the list.
    int ItemAt(int p) const { return rowItems[p]; }
    int VisibleRows() const { return rowHeight > 0 ? getHeight() / rowHeight : 0; }
    int MaxTop() const { return rows - VisibleRows(); }

    struct ColourSet
    {
        juce::uint32 rowFill = 0;
        juce::uint32 selectedFill = 0;
        juce::uint32 number = 0, name = 0, category = 0;
        juce::uint32 numberSelected = 0, nameSelected = 0, categorySelected = 0;
    };

    DataMBHolderClass& holder;
    EventQueue events;

    int listType = 0;
    int listChannel = 0;
    int scrollX = 242;
    int rows = 0;
    juce::Array<int> rowItems;
    int selIndex = -1;
    int selectedItem = 1;
    int topIndex = 0;
    int scrollPos = 0;
    int lastScroll = 0;
    float scrollRatio = 0.0f;
    int thumbY = 0;
    int scrollDir = 0;
    const int thumbHeight = 43;
    const int thumbWidth = 36;
    int rowHeight = 34;
    int colCount = 0;
    juce::Array<int> columnWidths;
    int numberFontSize = 14;
    int nameFontSize = 15;
    int categoryFontSize = 11;
    ColourSet colours;
    bool rowDrag = false;
    bool thumbDrag = false;
    juce::Rectangle<int> bounds;

    juce::Image background; // bankBkgrnd, stretched over the whole grid
    juce::Image thumb;      // suvGridTmb

protected:
    // The third text of a row: the main category (programs only).
    virtual juce::String ThirdText(int n) const;
    virtual EventWord MakeWord(int code) const;
    // Posts the pop-up word for a click in column `column`.
    void PopBox(int column);
    // Loads the grid's two pictures and drops the cached layers made of them.
    void SetPictures(const juce::Image& field, const juce::Image& thumbImage);

    // The strip answers presses also when the whole list fits the view.
    bool stripAlways = false;
    int categoryFontDefault = 11;

private:
    void timerCallback() override;
    void Render(juce::Graphics& g);
    void PaintRows(juce::Graphics& g);
    void PaintStrip(juce::Graphics& g);
    // Where the thumb is drawn for the current scroll position; -1 when the
    // list fits the view or the strip is too short to carry a thumb.
    int ThumbTop() const;
    void MakeLayers();

    // What a paint renders into, remade at each size; the stretched picture
    // layers under and over the rows are made once per size.
    juce::Image offscreen, underlay, overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZivGrid)
};
