/*
 * Exercises the library list as a widget and as the owner of a file. Mouse input changes the
 * selection or the scroll position and queues events, which the tests read back as codes and
 * values. Adding and removing items sets the modified flag, while saving and loading clear it. The
 * file tests go through Save_sFile and Load_File on a scratch folder and check what happens to the
 * list, the flag and the file when the image is damaged, empty, missing or cannot be written.
 */
#include "library/ZivFile.h"
#include "ByteHelpers.h"
#include "TempAppFolder.h"
#include "Waits.h"
#include "app/FileMan.h"
#include "library/LibraryFile.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace
{
using cqstest::bytesOf;
using cqstest::patternBytes;
using cqstest::readAll;

// Events stay in the list until they are cleared, so a test sees everything since its last
// clearQuick, in order.
std::vector<int> codes(ZivFile& list)
{
    std::vector<int> c;
    for (int i = 0; i < list.events.size(); ++i) c.push_back(EventCode(list.events[i]));
    return c;
}

std::vector<int> values(ZivFile& list)
{
    std::vector<int> v;
    for (int i = 0; i < list.events.size(); ++i) v.push_back(EventValue(list.events[i]));
    return v;
}

juce::StringArray names(const ZivFile& list)
{
    juce::StringArray n;
    for (const auto* item : list.items) n.add(item->NAME());
    return n;
}

// The library panel's list: 334 wide, 14 rows of 34 pixels visible, on a
// library file in a scratch application folder.
class LibraryList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The widths 50 and 180 put the column boundaries at x = 50 and x = 230, which the pop-up
        // test relies on.
        list.Initialize({50, 180, 0, 0});
        list.InitializeProp(0, 34, 2);
        list.LoadColorSet(0);
        list.background = 0xff373535;
        list.setPosition(20, 56, 334, 14 * 34);
    }

    // Names are numbered from the list's current size, not from the loop, so an item added to a
    // list of three ends in 4 whatever its prefix.
    void add(int count, const char* prefix = "Item ")
    {
        for (int i = 0; i < count; ++i)
            list.addItem(prefix + juce::String(list.items.size() + 1), patternBytes(329, i));
    }

    // Declaration order matters: the folder has to exist before ObjectLib is asked for the path,
    // and the list is built from that path.
    cqstest::TempAppFolder folder{"cqs_ziv_file"};
    const juce::File file = AppFiles::ObjectLib();
    ZivFile list{file};
};

TEST_F(LibraryList, ClicksSelectItemsByTheirIndex)
{
    add(5);
    // The strip takes the last 32 of the 334 pixels.
    EXPECT_EQ(list.scrollX, 302);
    EXPECT_EQ(list.selectedItem, -1);

    list.mouseDown(mouseAt(list, 100, 2 * 34 + 5));
    EXPECT_EQ(list.selectedItem, 2);
    // y = 442 is row 13, but the list has five items, so the selection is held to index 4.
    list.mouseDown(mouseAt(list, 100, 13 * 34)); // below the last row: the last row
    EXPECT_EQ(list.selectedItem, 4);
    EXPECT_EQ(codes(list), (std::vector<int>{7, 7}));
    EXPECT_EQ(values(list), (std::vector<int>{2, 4}));
    list.events.clearQuick();

    // Increment counts from the index just set, not from the earlier selection of 4: 1 + 2 gives
    // 3. The two calls together queue two index-set events and a single 7.
    list.SetIndex(1);
    list.Increment(2);
    EXPECT_EQ(codes(list), (std::vector<int>{ZivFile::indexSetWord, ZivFile::indexSetWord, 7}));
    EXPECT_EQ(list.selectedItem, 3);
    list.events.clearQuick();

    // The strip and the 30 pixels left of it do nothing on a list that fits.
    list.mouseDown(mouseAt(list, list.scrollX - 30, 40));
    list.mouseDown(mouseAt(list, list.scrollX + 5, 40));
    EXPECT_TRUE(list.events.isEmpty());
    EXPECT_EQ(list.selectedItem, 3);
}

TEST_F(LibraryList, PopUpClicksReportTheirColumn)
{
    add(3);
    // A point exactly on a boundary, x = 50 or 230, reports 88 like the space right of the
    // columns; points inside either column report 91.
    const struct
    {
        int x;
        int code;
    } cases[] = {{1, 91}, {49, 91}, {50, 88}, {51, 91}, {229, 91}, {230, 88}, {260, 88}};
    for (const auto& c : cases)
    {
        list.events.clearQuick();
        list.mouseDown(mouseWith(list, c.x, 5, juce::ModifierKeys::ctrlModifier));
        // The last event is the one compared, so events queued ahead of the pop-up code do not
        // matter.
        EXPECT_EQ(codes(list).back(), c.code) << c.x;
    }

    // On an empty list a pop-up click still reports, with no item.
    ZivFile empty{file};
    empty.Initialize({50, 180, 0, 0});
    empty.InitializeProp(0, 34, 2);
    empty.setPosition(20, 56, 334, 476);
    // An ordinary click has no item to select here and queues nothing, unlike the pop-up click
    // after it.
    empty.mouseDown(mouseAt(empty, 100, 5));
    EXPECT_TRUE(empty.events.isEmpty());
    empty.mouseDown(mouseWith(empty, 100, 5, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(codes(empty), (std::vector<int>{91}));
    EXPECT_EQ(values(empty), (std::vector<int>{-1}));
}

TEST_F(LibraryList, AddingKeepsTheSelectionAndRemovingClearsIt)
{
    add(3);
    list.Populate();
    // The flag is reset by hand before each step, so that the next check shows what this step
    // alone did to it.
    list.modified = false;
    list.mouseDown(mouseAt(list, 100, 34 + 5));
    add(1, "Added ");
    EXPECT_EQ(list.rows, 4);
    EXPECT_EQ(list.selectedItem, 1);
    EXPECT_TRUE(list.modified);
    EXPECT_EQ(list.rowItems, juce::Array<int>({0, 1, 2, 3}));

    list.modified = false;
    list.removeItem();
    // The click had selected row 1, so Item 2 is the one that goes; the other names keep their
    // numbers.
    EXPECT_EQ(names(list), juce::StringArray({"Item 1", "Item 3", "Added 4"}));
    EXPECT_EQ(list.selectedItem, -1);
    EXPECT_EQ(list.selIndex, -1);
    EXPECT_TRUE(list.modified);

    list.modified = false;
    list.removeItem(); // nothing selected
    EXPECT_EQ(list.rows, 3);
    EXPECT_FALSE(list.modified);
}

TEST_F(LibraryList, TheThumbTravelsTheHeightLessItsOwnForTheRowsThatDoNotFit)
{
    add(20);
    list.Populate();
    ASSERT_EQ(list.VisibleRows(), 14);
    // 20 rows with 14 visible leave 6 to scroll through, so topIndex runs from 0 to 6.
    const int stripX = list.scrollX + 10;
    const int travel = list.getHeight() - 43;
    list.mouseDown(mouseAt(list, stripX, 10));
    ASSERT_TRUE(list.thumbDrag);
    // The pointer rides 23 pixels below the thumb's top; 300 of the 433
    // pixels of travel are 4.16 of the 6 rows.
    ASSERT_EQ(travel, 433);
    list.mouseDrag(mouseAt(list, stripX, 23 + 300));
    EXPECT_EQ(list.topIndex, 4);
    // 40 pixels beyond the end of the travel: the position is held at the last one. The drag to y
    // = 0 does the same at the top, where the thumb would be at -23.
    list.mouseDrag(mouseAt(list, stripX, 23 + travel + 40));
    EXPECT_EQ(list.topIndex, 6);
    list.mouseDrag(mouseAt(list, stripX, 0));
    EXPECT_EQ(list.topIndex, 0);
    list.mouseUp(mouseAt(list, stripX, 0));

    // One wheel step of -1 moves down by a single row.
    list.mouseWheelMove(mouseAt(list, 50, 50), wheelStep(-1.0f));
    EXPECT_EQ(list.topIndex, 1);

    // After a refill from the top, asking for the place last asked for moves
    // the list there again.
    list.SuV_Move(4);
    list.Populate();
    list.SuV_Move(4);
    EXPECT_EQ(list.topIndex, 4);

    // The wheel leaves a list that fits alone.
    ZivFile few{file};
    few.Initialize({50, 180, 0, 0});
    few.InitializeProp(0, 34, 2);
    few.setPosition(20, 56, 334, 476);
    few.addItem("One", patternBytes(10));
    few.mouseWheelMove(mouseAt(few, 50, 50), wheelStep(-1.0f));
    EXPECT_EQ(few.scrollPos, 0);
    EXPECT_EQ(few.lastScroll, 0);
}

TEST_F(LibraryList, RowsAreRoundedBoxesWithNumberAndName)
{
    add(3);
    list.mouseDown(mouseAt(list, 100, 34 + 5));
    const auto img = snapshot(list);

    // Sampled six pixels below the top of a row, inside the box but above the name; y = 1 in the
    // check below is still the gap.
    const auto box = [&](int row) { return img.getPixelAt(150, row * 34 + 6); };
    EXPECT_EQ(box(0), juce::Colour(0xff3b3b43));
    // Row 1 is the selected one and has the lighter fill.
    EXPECT_EQ(box(1), juce::Colour(0xff7b7f95));
    EXPECT_EQ(img.getPixelAt(150, 1), juce::Colour(0xff373535)) << "the gap above a box";
    EXPECT_EQ(img.getPixelAt(150, 3 * 34 + 10), juce::Colour(0xff373535)) << "no fourth row";
    const auto text = [](juce::Colour c) { return brightness(c) > 150.0f; };
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_GT(countPixels(img, {5, row * 34 + 6, 30, 16}, text), 5) << row;
        EXPECT_GT(countPixels(img, {44, row * 34 + 8, 120, 18}, text), 15) << row;
    }
    // Three rows fit, so the scroll strip must stay unpainted.
    EXPECT_EQ(countPixels(img, {list.scrollX, 0, 32, list.getHeight()}, text), 0) << "no strip";
}

TEST_F(LibraryList, AnItemMadeBySavingIsThe649ByteFile)
{
    // The sizes add up as 10 for the count, 10 for the length, 300 for the item's head and 329 for
    // the payload. The length is 629, or 0x75 + 4 * 128. The name starts at offset 20 and the
    // payload at 320.
    juce::MemoryBlock payload;
    payload.append("CadraQsPlugSettingsVersion100", 29);
    payload.append(patternBytes(300).getData(), 300);
    list.addItem("Untitled", payload);
    ASSERT_TRUE(list.Save_sFile(file));
    EXPECT_FALSE(list.modified);

    const auto bytes = bytesOf(readAll(file));
    ASSERT_EQ(bytes.size(), 649u);
    EXPECT_EQ(cqstest::Bytes(bytes.begin(), bytes.begin() + 20),
              (cqstest::Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x75, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(readAll(file).getData()) + 20, 8), "Untitled");
    EXPECT_EQ(cqstest::Bytes(bytes.begin() + 320, bytes.end()), bytesOf(payload));
}

TEST_F(LibraryList, LoadingReplacesTheListAndClearsTheChangedFlag)
{
    add(3, "Saved ");
    ASSERT_TRUE(list.Save_sFile(file));
    add(2, "Unsaved ");
    list.mouseDown(mouseAt(list, 100, 5));
    ASSERT_EQ(list.rows, 5);

    // With false the file replaces the list and the unsaved items are lost; with true, further
    // down, its items are added to those present, 3 + 3. Both leave the modified flag clear.
    ASSERT_TRUE(list.Load_File(file, false));
    EXPECT_EQ(names(list), juce::StringArray({"Saved 1", "Saved 2", "Saved 3"}));
    EXPECT_EQ(list.rows, 3);
    EXPECT_EQ(list.selectedItem, -1);
    EXPECT_FALSE(list.modified);

    ASSERT_TRUE(list.Load_File(file, true));
    EXPECT_EQ(list.rows, 6);
    EXPECT_FALSE(list.modified);
}

TEST_F(LibraryList, ADamagedFileGivesWhatItHoldsAndIsKeptAsideFirst)
{
    add(2, "Good ");
    ASSERT_TRUE(list.Save_sFile(file));
    const auto good = readAll(file);
    const auto damaged = [&](size_t keep)
    { return juce::MemoryBlock(good.getData(), std::min(keep, good.getSize())); };
    auto hugeCount = good;
    // Index 9 is the highest digit of the count and index 19 the highest digit of the first
    // length.
    hugeCount[9] = 1; // a count of 128 to the ninth, with two records
    auto hugeLength = good;
    hugeLength[19] = 1;
    auto countTooLarge = good;
    countTooLarge[0] = 3;

    const juce::StringArray unchanged{"Good 1", "Good 2", "Unsaved 3"};
    // An unreadable count still lets the first record be read right after it. An unreadable first
    // length loses both items here: their payloads are plain patterns without the settings tag, so
    // there is no next record to recognise.
    const struct
    {
        const char* what;
        juce::MemoryBlock image;
        juce::StringArray names; // empty: the list stays as it was
    } cases[] = {
        {"cut inside the second item", damaged(good.getSize() - 1), {"Good 1", "Good 2"}},
        {"cut inside the second length", damaged(10 + 10 + 629 + 5), {"Good 1"}},
        {"a count the records do not hold", countTooLarge, {"Good 1", "Good 2"}},
        {"only the count", damaged(10), {}},
        {"a count beyond 32 bits", hugeCount, {"Good 1", "Good 2"}},
        {"a first length beyond 32 bits", hugeLength, {}},
    };
    const auto other = AppFiles::AppDirectory().getChildFile("other.cadraqsarrlib");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        list.items.clear();
        list.Populate();
        add(2, "Good ");
        add(1, "Unsaved ");
        list.mouseDown(mouseAt(list, 100, 34 + 5));
        // Removing the copy of the case before frees the first kept-aside name, so every case
        // finds its copy under number 1.
        AppFiles::KeptAsideName(other, 1).deleteFile();
        ASSERT_TRUE(AppFiles::SaveFileI(other, c.image));

        // The load succeeds when at least one item came out of the file, even if the file was
        // damaged.
        EXPECT_EQ(list.Load_File(other, false), !c.names.isEmpty());
        EXPECT_EQ(readAll(AppFiles::KeptAsideName(other, 1)), c.image) << "kept aside before any save";
        if (c.names.isEmpty())
        {
            // A load that yields nothing must not cost the user the list: the items, the selection
            // and the unsaved mark all stay.
            EXPECT_EQ(names(list), unchanged);
            EXPECT_TRUE(list.modified);
            EXPECT_EQ(list.selectedItem, 1);
            continue;
        }
        EXPECT_EQ(names(list), c.names);
        EXPECT_EQ(list.selectedItem, -1);
        EXPECT_FALSE(list.modified);
        // Saving over the damaged file keeps every item the load gave.
        ASSERT_TRUE(list.Save_sFile(other));
        ZivFile again{other};
        ASSERT_TRUE(again.Load_File(other, false));
        ASSERT_EQ(again.items.size(), list.items.size());
        for (int i = 0; i < list.items.size(); ++i)
            EXPECT_EQ(again.items[i]->get_Item(), list.items[i]->get_Item()) << i;
        // Neither the save over the damaged file nor the second load may touch the copy, which
        // still equals the damaged image.
        EXPECT_EQ(readAll(AppFiles::KeptAsideName(other, 1)), c.image) << "never overwritten";
    }
}

TEST_F(LibraryList, AnEmptyOrMissingFileLeavesTheListAndKeepsNothingAside)
{
    add(2);
    const auto empty = AppFiles::AppDirectory().getChildFile("empty.cadraqsarrlib");
    // A file of zero bytes holds nothing worth keeping, so it fails to load but is not treated as
    // damaged.
    ASSERT_TRUE(AppFiles::SaveFileI(empty, juce::MemoryBlock()));
    EXPECT_FALSE(list.Load_File(empty, false));
    EXPECT_FALSE(list.Load_File(empty.getSiblingFile("missing"), false));
    EXPECT_EQ(list.rows, 2);
    EXPECT_FALSE(AppFiles::KeptAsideName(empty, 1).exists());
}

TEST_F(LibraryList, AWholeFileIsNotKeptAside)
{
    add(2);
    ASSERT_TRUE(list.Save_sFile(file));
    ASSERT_TRUE(list.Load_File(file, false));
    list.items.clear();
    // Clearing the items directly does not go through removeItem, so the flag is set by hand;
    // without it an empty list would not be written.
    list.modified = true;
    ASSERT_TRUE(list.Save_sFile(file));
    EXPECT_FALSE(list.Load_File(file, false)) << "a library of no items";
    EXPECT_FALSE(AppFiles::KeptAsideName(file, 1).exists());
}

TEST_F(LibraryList, SavingAnEmptyListWritesOnlyWhenItWasEmptied)
{
    // Saving an empty, unchanged list succeeds without creating a file. Once the last item has
    // been removed the flag is set, and the save writes a bare count of 0 over the old contents.
    ASSERT_TRUE(list.Save_sFile(file));
    EXPECT_FALSE(file.exists()) << "nothing to keep";

    add(1);
    ASSERT_TRUE(list.Save_sFile(file));
    list.mouseDown(mouseAt(list, 100, 5));
    list.removeItem();
    ASSERT_TRUE(list.Save_sFile(file));
    EXPECT_EQ(bytesOf(readAll(file)), cqstest::Bytes(10, 0)) << "a library of no items";
    EXPECT_FALSE(list.modified);
}

TEST_F(LibraryList, AFailedSaveKeepsTheOldFileAndTheChangedFlag)
{
    add(2);
    ASSERT_TRUE(list.Save_sFile(file));
    const auto before = readAll(file);
    add(30);
    {
        // The old file is 1288 bytes, a count and two records of 639. The limit leaves room for
        // 100 more, while 32 items need over 20000. The inner block lifts the limit again before
        // the file is read.
        const cqstest::FileSizeLimit limit(before.getSize() + 100);
        EXPECT_FALSE(list.Save_sFile(file));
    }
    EXPECT_TRUE(list.modified);
    EXPECT_EQ(readAll(file), before);
}

TEST_F(LibraryList, TheDialogsChooseTheFiles)
{
    std::vector<FileMan::DialogRequest> requests;
    std::optional<juce::File> answer;
    FileMan::SetDialogAnswererForTests(
        [&](const FileMan::DialogRequest& r)
        {
            requests.push_back(r);
            return answer;
        });

    // Whether the dialog's file was saved or loaded, once it answered.
    std::optional<bool> done;
    const auto hear = [&](bool d) { done = d; };
    const auto outcome = [&]
    {
        EXPECT_TRUE(cqstest::pumpUntil([&] { return done.has_value(); }));
        // Taking the value also empties done, so the next call waits for its own answer and cannot
        // see an old one. A dialog that never answers fails the expectation and reads as false.
        return std::exchange(done, std::nullopt).value_or(false);
    };

    add(2);
    list.SaveFileAs(list, hear);
    EXPECT_FALSE(outcome()) << "cancelled";
    EXPECT_TRUE(list.modified);
    answer = AppFiles::AppDirectory().getChildFile("Set list");
    list.SaveFileAs(list, hear);
    EXPECT_TRUE(outcome());
    EXPECT_FALSE(list.modified);
    // The dialog's answer had no extension; the save adds it.
    const auto saved = AppFiles::AppDirectory().getChildFile("Set list.cadraqsarrlib");
    EXPECT_TRUE(saved.existsAsFile());

    // The unsaved third item shows that the load replaces the list: two rows are left afterwards.
    add(1);
    answer = saved;
    list.LoadFileAs(false, list, hear);
    EXPECT_TRUE(outcome());
    EXPECT_EQ(list.rows, 2);
    answer.reset();
    list.LoadFileAs(false, list, hear);
    EXPECT_FALSE(outcome());
    EXPECT_EQ(list.rows, 2);
    EXPECT_EQ(list.libraryFile, file) << "the list's own file stays";

    // Cancelled dialogs are requests too: save cancelled, save, load, load cancelled.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].mode, FileMan::saveDialog);
    EXPECT_EQ(requests[0].title, "Save Arrangements");
    EXPECT_EQ(requests[2].mode, FileMan::openDialog);
    EXPECT_EQ(requests[2].title, "Load Arrangements");
    // The answerer refers to local variables of this test, so it has to be taken out before they
    // go.
    FileMan::SetDialogAnswererForTests({});
}
} // namespace
