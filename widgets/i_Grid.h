#pragma once

#include "base/EventQueue.h"
#include "resources/ArtData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The value list of the value-entry overlay: one row per value with its
// number and text, one selected row, and a scroll strip at the right.
// Reports through its event queue: 6 a row was chosen, 13 a double click;
// each word carries only the code and the chosen row's value.
class i_Grid : public juce::Component,
               private juce::Timer,
               public juce::ChangeListener,
               public juce::ChangeBroadcaster,
               public i_GridArt
{
public:
    i_Grid();
    ~i_Grid() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    void InitializeProp(int rows, int rowPixels, int columnCount);
    // Set 0 is the only set; any other number changes nothing.
    void LoadColorSet(int set);
    void setPosition(int x, int y, int w, int h);
    // Replaces the rows and selects the first holding current, without a report.
    void Populate(const juce::StringArray& rowTexts, const juce::Array<int>& rowValues, int current);
    // Selects a row and scrolls it into view; a row outside the list changes nothing.
    void SelectItem(int row, bool notify);
    // Selects the row n away from the selected one, when there is one.
    void Increment(int n, bool notify);
    // Selects the first row holding v; false when none does.
    bool EnterValue(int v, bool notify);
    int getRow() const { return selectedRow; }
    // The value of the selected row; 0 when none is selected.
    int SelectedValue() const;
    void Format_Message(int code);
    // The first row shown, limited so that the last page stays full.
    void setRow_Position(int top);
    int VisibleRows() const { return height / rowHeight; }

    int rowCount = 128;
    EventQueue events;
    juce::Array<int> values;
    juce::StringArray texts;
    int selectedRow = -1;
    int columns = 2;
    int lastValue = 0;
    int listWidth = 204;
    int repeatDirection = 0;
    int downY = 0, downX = 0;
    int thumbHeight = 43, stripWidth = 36;
    juce::Rectangle<int> bounds;
    int width = 0, height = 0;
    int topRow = 0;
    int dragStartTop = 0;
    struct ColourSet
    {
        juce::uint32 selectedFill = 0;
        juce::uint32 number = 0, text = 0, numberSelected = 0, textSelected = 0;
    };
    ColourSet colours;
    int rowHeight = 30;
    int numberFontSize = 10, textFontSize = 15;
    bool rowDrag = false, thumbDrag = false;
    juce::Image background, thumb;

private:
    void timerCallback() override;
    // Where the thumb is drawn; above the list (hidden) when every row fits.
    int ThumbTop() const;
    // Pixels of thumb travel per row of scrolling; 0 when there is no travel.
    float PixelsPerRow() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(i_Grid)
};
