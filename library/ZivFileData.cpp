#include "LibraryFile.h"
#include "ZivFile.h"
#include "base/Notices.h"
#include "base/SharedLock.h"

namespace
{
// The file's bytes; a file the list cannot take whole is first kept beside
// itself, before a save can replace it. False when the file is missing or
// cannot be read.
bool readLibrary(const juce::File& file, juce::MemoryBlock& data)
{
    if (!file.exists() || !AppFiles::ReadWhole(file, data)) return false;
    if (!LibraryFile::ReadsWhole(data)) AppFiles::KeepAside(file);
    return true;
}

std::vector<juce::MemoryBlock> bytesOf(const juce::OwnedArray<LibObj>& items)
{
    std::vector<juce::MemoryBlock> bytes;
    for (const auto* item : items) bytes.push_back(item->get_Item());
    return bytes;
}
} // namespace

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
    juce::MemoryBlock data;
    if (!readLibrary(file, data) || !DistributeData(data, append)) return false;
    modified = false;
    if (file == libraryFile) libraryItems = bytesOf(items);
    return true;
}

bool ZivFile::Save_sFile(const juce::File& file)
{
    saveError.clear();
    if (items.isEmpty() && !modified) return true;
    if (file != libraryFile) return WriteItems(file, bytesOf(items));

    // No other instance writes the library between this reading and writing.
    const UserFilesLock lock;
    juce::MemoryBlock data;
    // Instances write the file whole: one that cannot be read, or not whole,
    // tells nothing of another instance's work.
    const auto onDisk = readLibrary(file, data) && LibraryFile::ReadsWhole(data)
                            ? LibraryFile::Parse(data).value_or(std::vector<juce::MemoryBlock>())
                            : libraryItems;
    const auto mine = bytesOf(items);
    const auto merged = LibraryFile::Merge(libraryItems, mine, onDisk);
    if (!WriteItems(file, merged)) return false;
    libraryItems = merged;
    if (merged != mine)
    {
        items.clear();
        for (const auto& bytes : merged) items.add(new LibObj(bytes));
        Populate();
    }
    return true;
}

bool ZivFile::WriteItems(const juce::File& file, const std::vector<juce::MemoryBlock>& list)
{
    const auto image = LibraryFile::CollectData(list);
    if (const auto written = AppFiles::WriteWhole(file, image.getData(), image.getSize()); written.failed())
    {
        saveError = AppFiles::IsHeld(file) ? Notices::LeftAsItIs(file, "could not be read")
                                           : Notices::NotWritten(file, written.getErrorMessage());
        return false;
    }
    modified = false;
    return true;
}

void ZivFile::LoadFileAs(bool append, juce::Component& over, std::function<void(bool)> done)
{
    dialog.ShowMeOpen(FileMan::openDialog, FileMan::loadLibraryDialog, {}, over,
                      [this, append, done = std::move(done)](std::optional<juce::File> file)
                      { done(file && Load_File(*file, append)); });
}

void ZivFile::SaveFileAs(juce::Component& over, std::function<void(bool)> done)
{
    dialog.ShowMeOpen(FileMan::saveDialog, FileMan::saveLibraryDialog, "Untitled", over,
                      [this, done = std::move(done)](std::optional<juce::File> file)
                      {
                          saveError.clear();
                          done(file && Save_sFile(*file));
                      });
}
