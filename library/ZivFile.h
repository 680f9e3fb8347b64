#pragma once

#include "LibObj.h"
#include "app/FileMan.h"
#include "resources/ArtData.h"
#include "widgets/ScrollingList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

// The library panel's list: one row per library item, the row number and the
// item's name in a rounded box. It owns the items and reads and writes the
// library file (LibraryFile). Scrolling, selection and reporting are the
// ScrollingList's; SetIndex posts 1215, the value of every word is the
// selected item's index and the wheel turns only a list that scrolls.
//
// `modified` tells whether the items differ from the file they were last
// loaded from or saved to; it is cleared only by a load or save that worked.
class ZivFile : public ScrollingList, public ZivFileArt
{
public:
    static constexpr int indexSetWord = 1215;

    explicit ZivFile(const juce::File& libraryFile);

    void paint(juce::Graphics& g) override;

    // Set 0 is the only set; any other number changes nothing.
    void LoadColorSet(int set);
    // Also starts the strip 32 pixels from the right edge.
    void setPosition(int x, int y, int w, int h);

    // One row per item, in order; nothing selected, the first row on top.
    // Posts nothing.
    void Populate();
    // Removes the selected item and refills the rows; posts nothing.
    void removeItem();

    // Appends an item made of the payload under the name; the selection and
    // the first row on show stay.
    void addItem(const juce::String& name, const juce::MemoryBlock& payload);

    // Takes the items a file image still holds into the list: replaces the
    // items, or appends to them. An image that holds none changes nothing and
    // gives false.
    bool DistributeData(const juce::MemoryBlock& data, bool append);
    juce::MemoryBlock CollectData() const;
    // A damaged file gives the items it still holds and is first kept aside
    // (AppFiles::KeepAside). A missing or unreadable file, or one that holds
    // no items, changes nothing and gives false.
    bool Load_File(const juce::File& file, bool append);
    // The file is replaced whole; false when it could not be written, and
    // saveError then says which file and why (the panel tells it). An empty
    // list that was not changed writes nothing (there is nothing to keep); an
    // emptied one writes a library of no items. Into the library file, what
    // another instance saved there since this list read it is taken in first
    // (LibraryFile::Merge), and the list shows the result.
    bool Save_sFile(const juce::File& file);
    // Through the file dialogs, laid over `over` (the panel): once the dialog
    // closes, `done` hears whether the chosen file was loaded or written,
    // false when the dialog was cancelled or nothing could be read or
    // written; never once the list or `over` is gone.
    void LoadFileAs(bool append, juce::Component& over, std::function<void(bool)> done);
    void SaveFileAs(juce::Component& over, std::function<void(bool)> done);
    // Why the last save wrote nothing; empty when it wrote or was cancelled.
    juce::String saveError;

    const juce::File libraryFile;
    juce::uint32 background = 0xff000000;
    juce::OwnedArray<LibObj> items;
    bool modified = false;
    // Whether the items, unless `modified`, are kept in a file other than the
    // library file: the one last loaded or saved through a dialog. Items the
    // library file alone keeps are lost once DONE writes another list there.
    bool inOtherFile = false;
    // Colour set: 0 the strip's fill (none when 0), 4 and 5 the number and
    // name, 7 and 8 the same when selected; the others are not drawn with.
    std::array<juce::uint32, 10> colours{};

private:
    // Writes the items as the whole file; saveError says why it could not.
    bool WriteItems(const juce::File& file, const std::vector<juce::MemoryBlock>& list);

    // The library file's items as this list last read or wrote them.
    std::vector<juce::MemoryBlock> libraryItems;
    // The load or save dialog, open until it answers.
    FileMan dialog;

    // Row `row` with its top at y.
    void ROW_box(juce::Graphics& g, int row, int y, bool selected) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZivFile)
};
