#pragma once

#include "model/DataMBHolderClass.h"
#include "resources/ArtData.h"
#include "widgets/ScrollingList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The scrolling list of one bank's stored objects: per row the four-digit
// number, the name and the main category. Scrolling, selection and reporting
// are the ScrollingList's; SetIndex posts 14 (a position was selected) and
// the value of every word is the selected object number.
//
// Owners configure it in this order: Initialize, InitializeProp, LoadColorSet,
// setPosition, SetParams, Populate (or PopulateArray), SelectItem.
class ZivGrid : public ScrollingList, public ZivGridArt
{
public:
    explicit ZivGrid(DataMBHolderClass& holder);

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Set 0 is the only set; any other number changes nothing.
    void LoadColorSet(int set);

    // Refills the rows with the numbers the holder lists for (mode, value);
    // clears the selected position, the first row and the scroll position
    // but keeps selectedItem. Posts nothing.
    void Populate(int mode, int value);
    void PopulateArray(const juce::Array<int>& numbers);

    // The menu of the main categories 1-20 (ids c + 1): picked gets the
    // chosen category, -999 when the menu was dismissed.
    void CategoryPopUp_M(std::shared_ptr<juce::LookAndFeel> look, std::function<void(int)> picked);
    // The menu of the non-empty sub-categories of main, the same way; with
    // none, nothing is shown and picked hears nothing.
    void CategoryPopUp_S(int main, std::shared_ptr<juce::LookAndFeel> look, std::function<void(int)> picked);

    juce::String FormatBANK(int p) const;

    struct ColourSet
    {
        juce::uint32 rowFill = 0;
        juce::uint32 selectedFill = 0;
        juce::uint32 number = 0, name = 0, category = 0;
        juce::uint32 numberSelected = 0, nameSelected = 0, categorySelected = 0;
    };

    DataMBHolderClass& holder;
    // The lock under which another thread changes the holder: its names and
    // lists are read under it.
    void ReadUnder(const juce::CriticalSection& lock) { holderLock = &lock; }
    ColourSet colours;
    // What the list says in its rows' place while it lists nothing; nothing
    // when empty.
    juce::String emptyText;

    juce::Image background; // bankBkgrnd, stretched over the whole grid

    // The name a row shows: the holder's.
    virtual juce::String NameText(int n) const;

protected:
    const juce::CriticalSection* holderLock = nullptr;

    // The third text of a row: the main category (programs only).
    virtual juce::String ThirdText(int n) const;
    // Loads the grid's two pictures and drops the cached layers made of them.
    void SetPictures(const juce::Image& field, const juce::Image& thumbImage);

private:
    void Render(juce::Graphics& g);
    void PaintRows(juce::Graphics& g);
    void MakeLayers();

    // What a paint renders into, remade at each size; the stretched picture
    // layers under and over the rows are made once per size.
    juce::Image offscreen, underlay, overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZivGrid)
};
