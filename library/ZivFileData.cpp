/*
 * Moves a ZivFile's items between memory and disk. A read passes from LibraryStore or a kept
 * failed save through parsing into LibObj items. Saving splits on the target: the library file is
 * merged through LibraryStore::Write with libraryItems as the base, while any other file is
 * replaced by WriteItems. Both record their outcome in modified, inOtherFile and saveError.
 */
#include "LibraryFile.h"
#include "LibraryStore.h"
#include "ZivFile.h"
#include "base/Notices.h"

namespace
{
std::vector<juce::MemoryBlock> bytesOf(const juce::OwnedArray<LibObj>& items)
{
    std::vector<juce::MemoryBlock> bytes;
    for (const auto* item : items) bytes.push_back(item->get_Item());
    return bytes;
}
} // namespace

// Appends the new row by itself instead of calling Populate: with five items present, the new one
// gets index 5 in rowItems.
void ZivFile::addItem(const juce::String& name, const juce::MemoryBlock& payload)
{
    auto* item = items.add(new LibObj());
    item->set_Item(payload, name, 0, 0, 0);
    modified = true;
    rowItems.add(items.size() - 1);
    rows = rowItems.size();
    repaint();
}

juce::MemoryBlock ZivFile::CollectData() const
{
    return LibraryFile::CollectData(items);
}

bool ZivFile::DistributeData(const juce::MemoryBlock& data, bool append)
{
    // Parsing comes before the clear, so data that cannot be parsed leaves the present list
    // untouched even when it was to be replaced.
    auto parsed = LibraryFile::Parse(data);
    if (!parsed) return false;
    if (!append) items.clear();
    for (const auto& bytes : *parsed) items.add(new LibObj(bytes));
    modified = true;
    Populate();
    return true;
}

bool ZivFile::Load_File(const juce::File& file, bool append)
{
    // A list of the library file whose save failed is shown as it was left.
    if (const auto kept = file == libraryFile && !append ? LibraryStore::Kept(file) : std::nullopt)
    {
        items.clear();
        for (const auto& bytes : kept->mine) items.add(new LibObj(bytes));
        libraryItems = kept->read;
        // Still unsaved. The flag also lets an empty kept list get past the early return in
        // Save_sFile.
        modified = true;
        inOtherFile = false;
        Populate();
        return true;
    }
    juce::MemoryBlock data;
    if (!LibraryStore::Read(file, data) || !DistributeData(data, append)) return false;
    // DistributeData has just set the flag, so it can be cleared only after that call.
    modified = false;
    inOtherFile = !append && file != libraryFile;
    if (file == libraryFile) libraryItems = bytesOf(items);
    return true;
}

bool ZivFile::Save_sFile(const juce::File& file)
{
    saveError.clear();
    if (items.isEmpty() && !modified) return true;
    if (file != libraryFile) return WriteItems(file, bytesOf(items));

    const auto mine = bytesOf(items);
    const auto merged = LibraryStore::Write(file, libraryItems, mine, saveError);
    if (!merged)
    {
        // Kept for the run: saved once it can be, and shown by the next window.
        LibraryStore::Keep(file, {libraryItems, mine});
        return false;
    }
    LibraryStore::Saved(file);
    modified = false;
    inOtherFile = false;
    libraryItems = *merged;
    // The merge brought in something this list lacks or orders differently, so the items are
    // rebuilt; the old LibObj objects are deleted here.
    if (*merged != mine)
    {
        items.clear();
        for (const auto& bytes : *merged) items.add(new LibObj(bytes));
        Populate();
    }
    return true;
}

bool ZivFile::WriteItems(const juce::File& file, const std::vector<juce::MemoryBlock>& list)
{
    const auto image = LibraryFile::CollectData(list);
    if (const auto written = AppFiles::WriteWhole(file, image.getData(), image.getSize()); written.failed())
    {
        saveError = AppFiles::IsHeld(file) ? AppFiles::HeldNotice(file)
                                           : Notices::NotWritten(file, written.getErrorMessage());
        return false;
    }
    modified = false;
    inOtherFile = true;
    return true;
}

void ZivFile::LoadFileAs(bool append, juce::Component& over, std::function<void(bool)> done)
{
    // Without a chosen file, Load_File is not run and done receives false.
    dialog.ShowMeOpen(FileMan::openDialog, FileMan::loadLibraryDialog, {}, over,
                      [this, append, done = std::move(done)](std::optional<juce::File> file)
                      { done(file && Load_File(*file, append)); });
}

void ZivFile::SaveFileAs(juce::Component& over, std::function<void(bool)> done)
{
    dialog.ShowMeOpen(FileMan::saveDialog, FileMan::saveLibraryDialog, "Untitled", over,
                      [this, done = std::move(done)](std::optional<juce::File> file)
                      {
                          // Save_sFile clears this too, but does not run without a file; an older
                          // message would then accompany the false result.
                          saveError.clear();
                          done(file && Save_sFile(*file));
                      });
}
