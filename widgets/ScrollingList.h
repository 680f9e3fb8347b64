#pragma once

#include "base/EventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the bank list grid and the library list share: rows of a fixed height
// over a list of item numbers, one selected row, and a scroll strip with a
// thumb along the right edge that scrolls by a press above or below the thumb
// (repeating every 200 ms until the release), by dragging the thumb and by the
// wheel; dragging from a row past an edge scrolls one row per drag event.
// Reports through its event queue: 7 a row was chosen by a click, 72 then 13
// a double click, 88 or 91 a pop-up click (right button or control key);
// every word carries the list's type (as id and group), its channel (sub) and
// the selected item (value). The derived lists paint the rows.
class ScrollingList : public juce::Component,
                      private juce::Timer,
                      public juce::ChangeListener,
                      public juce::ChangeBroadcaster
{
public:
    ~ScrollingList() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    // Keys go on to the parent panels.
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    void Initialize(const juce::Array<int>& widths);
    void InitializeProp(int rowCount, int rowPixels, int columns);
    void setPosition(int x, int y, int w, int h);
    void MoveMe(int dx, int dy);
    void SetParams(int type, int channel);

    // Selects every row showing item (posting the index-set word each), with 7
    // after each when notify is set. An item not listed changes nothing.
    void SelectItem(int item, bool notify);
    // Moves the selection by n rows and always posts 7.
    void Increment(int n);
    void Format_Message(int code);

    // Selects row p and brings it into view, scrolling there; posts the
    // index-set word.
    void SetIndex(int p);
    // Selects the first row showing item and brings it into view as SetIndex
    // does, posting nothing: the item is shown, not chosen. An item not listed
    // leaves no row selected.
    void ShowItem(int item);
    void Value_Changed(int p, bool notify);
    void SuV_Move(int n);
    void SuV_Drag(int y);

    // Item at row p; 0 outside the list.
    int ItemAt(int p) const { return rowItems[p]; }
    int VisibleRows() const { return rowHeight > 0 ? getHeight() / rowHeight : 0; }
    int MaxTop() const { return rows - VisibleRows(); }
    bool hasScroll() const { return rows > VisibleRows(); }

    EventQueue events;

    int listType = 0;
    int listChannel = 0;
    int scrollX = 242;
    int rows = 0;
    juce::Array<int> rowItems;
    int selIndex = -1;
    int selectedItem;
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
    bool rowDrag = false;
    bool thumbDrag = false;
    juce::Rectangle<int> bounds;

    juce::Image thumb;

protected:
    // noSelection: the item selectedItem holds before any choice;
    // indexSetCode: the code SetIndex posts.
    ScrollingList(int noSelection, int indexSetCode);

    virtual EventWord MakeWord(int code) const;
    // Posts the pop-up word for a click in column `column`.
    void PopBox(int column);
    // The strip: its track, the fill beside the rows (none when 0) and the
    // thumb at the scroll position.
    void PaintStrip(juce::Graphics& g, juce::uint32 stripFill);

    // The strip answers presses also when the whole list fits the view.
    bool stripAlways = false;
    // The wheel does nothing on a list that fits the view.
    bool wheelOnlyWhenScrolling = false;
    int categoryFontDefault = 11;

private:
    void timerCallback() override;
    // SetIndex without its word; false when p is no row.
    bool PlaceSelection(int p);
    // Where the thumb is drawn for the current scroll position; -1 when the
    // list fits the view or the strip is too short to carry a thumb.
    int ThumbTop() const;

    const int indexSetCode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ScrollingList)
};
